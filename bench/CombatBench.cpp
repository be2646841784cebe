// What combat costs per frame. Every bullet walks the enemy pool (a player's shot) or tests
// the craft (an enemy's shot) in its own step, so the figure that matters is a busy battle's
// frame: 400 enemy bullets and 150 player bullets against 30 enemies, in a real battle scene
// on the null renderer, set against a plain loop doing the same moves and point-in-rectangle
// tests on plain structs in the same run. Shots are made new per shot and freed when they
// end; the second figure sets that against re-arming bullets kept from an earlier shot, which
// is all a free list would save.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "bench/BenchBattle.h"
#include "bench/Results.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kEnemies = 30;
constexpr int kEnemyBullets = 400;
constexpr int kPlayerBullets = 150;
constexpr int kShots = 100;
constexpr float kCreep = 1e-5f;  // bullets barely move, so every iteration is the same frame

// 30 enemies in the upper half, clear of every shot: each player's shot walks them all.
void addEnemies(PlayingScene& battle) {
    for (int i = 0; i < kEnemies; ++i) {
        Enemy* enemy = Enemy::create();
        enemy->setContentSize({30, 30});
        enemy->setlife(1e9f);
        enemy->setmaxLife(1e9f);
        battle.getEnemyCache()->spawnEnemy(
            enemy, {20.f + 56.f * static_cast<float>(i % 6), 330.f + 40.f * static_cast<float>(i / 6)});
    }
}

// Enemy shots around the middle and top, player shots low on the screen, none on the craft.
void addBullets(PlayingScene& battle) {
    for (int i = 0; i < kEnemyBullets; ++i) {
        Vec2 at{8.f + 15.f * static_cast<float>(i % 20), 130.f + 20.f * static_cast<float>(i / 20)};
        battle.getBulletCache()->shootBulletAt(at, {0, -kCreep}, "3.png", false, Bullet::create(), 1);
    }
    for (int i = 0; i < kPlayerBullets; ++i) {
        Vec2 at{10.f + 20.f * static_cast<float>(i % 15), 140.f + 15.f * static_cast<float>(i / 15)};
        if (at.x > 140 && at.x < 180) at.x += 60;  // not in a straight line over an enemy
        battle.getPlayerBulletCache()->shootBulletAt(at, {0, kCreep}, "dl_shot_01_0.png", true,
                                                     Bullet::create(), 5);
    }
}

void CombatFrame(benchmark::State& state) {
    BenchBattle stage;
    // The craft's own gun holds its fire: the figure is for exactly these bullets.
    stage.battle().getPlayer()->getshootComponent()->setIsShoot(false);
    stage.battle().getPlayerBulletCache()->cleanUpAllBullet();
    addEnemies(stage.battle());
    addBullets(stage.battle());
    Director::instance().mainLoopStep();
    size_t bullets = stage.battle().getBulletCache()->getBulletCount() +
                     stage.battle().getPlayerBulletCache()->getBulletCount();
    if (bullets != kEnemyBullets + kPlayerBullets) state.SkipWithError("the bullets did not all fly");
    for (auto _ : state)
        Director::instance().mainLoopStep();
    benchmark::DoNotOptimize(stage.battle().getPlayer()->gethealth());
}

// The same frame's combat work with no engine around it: each bullet moves, tests the
// screen, and tests the craft's square or every live enemy's rectangle, behind one virtual
// step as each bullet's step is.
void PlainCombatFrame(benchmark::State& state) {
    struct Target {
        Rect box;
        bool dead = false;
    };
    struct Shot {
        virtual ~Shot() = default;
        virtual void step(const std::vector<Target>& enemies, const Rect& craft, const Rect& screen) {
            position += velocity;
            if (!screen.containsPoint(position)) return;
            if (player) {
                for (const Target& t : enemies)
                    if (!t.dead && t.box.containsPoint(position)) {
                        ++hits;
                        return;
                    }
            } else if (craft.containsPoint(position)) {
                ++hits;
            }
        }
        Vec2 position, velocity;
        bool player = false;
        int hits = 0;
    };
    std::vector<Target> enemies;
    for (int i = 0; i < kEnemies; ++i)
        enemies.push_back(
            {{5.f + 56.f * static_cast<float>(i % 6), 315.f + 40.f * static_cast<float>(i / 6), 30, 30}});
    std::vector<std::unique_ptr<Shot>> shots;
    for (int i = 0; i < kEnemyBullets + kPlayerBullets; ++i) {
        auto shot = std::make_unique<Shot>();
        shot->player = i >= kEnemyBullets;
        shot->position = {8.f + 15.f * static_cast<float>(i % 20), 130.f + 10.f * static_cast<float>(i / 40)};
        shot->velocity = {0, shot->player ? kCreep : -kCreep};
        shots.push_back(std::move(shot));
    }
    Rect craft{150, 90, 20, 20}, screen{0, 0, 320, 568.9f};
    for (auto _ : state)
        for (auto& shot : shots)
            shot->step(enemies, craft, screen);
    benchmark::DoNotOptimize(shots.front()->hits);
}

// One round of shots as a busy frame fires them: made new, batched, armed, then ended.
// The rest of the frame, untimed: its sweep recycles the ended shots' timer entries, as a
// battle's every frame does. Without it they pile up by the hundred thousand over the
// benchmark's rounds, and the heap they leave behind slows every benchmark after this one.
void endFrame(benchmark::State& state) {
    state.PauseTiming();
    Director::instance().mainLoopStep();
    state.ResumeTiming();
}

void ShotsMadeNew(benchmark::State& state) {
    BenchBattle stage;
    BulletCache* pool = stage.battle().getBulletCache();
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i)
            pool->shootBulletAt({static_cast<float>(i * 3), 300}, {0, -2.5f}, "4.png", false,
                                Bullet::create(), 1);
        pool->cleanUpAllBullet();
        AutoreleasePool::instance().drain();  // what the end of the frame frees
        endFrame(state);
    }
}

// The same round through the same pool with bullets kept from before: a free list's cost.
void ShotsReArmed(benchmark::State& state) {
    BenchBattle stage;
    BulletCache* pool = stage.battle().getBulletCache();
    std::vector<RefPtr<Bullet>> kept;
    for (int i = 0; i < kShots; ++i)
        kept.emplace_back(Bullet::create());
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i)
            pool->shootBulletAt({static_cast<float>(i * 3), 300}, {0, -2.5f}, "4.png", false,
                                kept[static_cast<size_t>(i)].get(), 1);
        pool->cleanUpAllBullet();
        AutoreleasePool::instance().drain();
        endFrame(state);
    }
}

BENCHMARK(CombatFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCombatFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotsMadeNew)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotsReArmed)->Unit(benchmark::kMicrosecond);

}  // namespace

// Goals: a tenth of the 16.67 ms frame for the busiest combat, and 100 new shots (more than
// a level-9 volley and a boss ring together) in a fiftieth of it.
BENCH_FIGURE("battle frame, 400 enemy + 150 player bullets vs 30 enemies (frame budget 16.67 ms)",
             "CombatFrame", "PlainCombatFrame", "plain loop of the same 550 moves and hit tests", 1667)
BENCH_FIGURE("100 shots made new, fired and ended (frame budget 16.67 ms)", "ShotsMadeNew", "ShotsReArmed",
             "the same 100 shots re-arming kept bullets (a free list)", 333)
