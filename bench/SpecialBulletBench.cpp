// What a homing missile costs over a plain shot. A locked missile checks its weak target
// (alive, not destroyed, still in the pool) and turns toward it every frame; the figure is a
// frame of 150 of them steering at 30 enemies in a real battle on the null renderer, set
// against the same battle with 150 plain player's shots in their place. The enemies have no
// size, so no missile ever hits: each one circles its target and every frame is alike.
#include <benchmark/benchmark.h>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/bullets/TargetBullet.h"
#include "battle/craft/Player.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "bench/BenchBattle.h"
#include "bench/Results.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kEnemies = 30;
constexpr int kMissiles = 150;
constexpr int kLockFrames = 20;  // past the 0.2 s launch: every missile has locked

void addTargets(PlayingScene& battle) {
    for (int i = 0; i < kEnemies; ++i) {
        Enemy* enemy = Enemy::create();
        enemy->setlife(1e9f);
        enemy->setmaxLife(1e9f);
        battle.getEnemyCache()->spawnEnemy(
            enemy, {20.f + 56.f * static_cast<float>(i % 6), 330.f + 40.f * static_cast<float>(i / 6)});
    }
}

Vec2 launchPoint(int i) {
    return {10.f + 20.f * static_cast<float>(i % 15), 140.f + 15.f * static_cast<float>(i / 15)};
}

// The battle with the craft's gun silent, the targets placed and `fire` called for each shot.
template <typename Fire>
void runFrames(benchmark::State& state, Fire fire) {
    BenchBattle stage;
    stage.battle().getPlayer()->getshootComponent()->setIsShoot(false);
    stage.battle().getPlayerBulletCache()->cleanUpAllBullet();
    addTargets(stage.battle());
    for (int i = 0; i < kMissiles; ++i)
        fire(*stage.battle().getPlayerBulletCache(), i);
    for (int i = 0; i < kLockFrames; ++i)
        Director::instance().mainLoopStep();
    if (stage.battle().getPlayerBulletCache()->getBulletCount() != kMissiles)
        state.SkipWithError("not every shot is still flying");
    for (auto _ : state)
        Director::instance().mainLoopStep();
    if (stage.battle().getPlayerBulletCache()->getBulletCount() != kMissiles)
        state.SkipWithError("a shot ended during the run");
}

void HomingFrame(benchmark::State& state) {
    runFrames(state, [](BulletCache& pool, int i) {
        TargetBullet* missile = TargetBullet::create();
        missile->setallowedTarget(true);
        pool.shootBulletAt(launchPoint(i), {1, 0}, "dl_missile_01_", true, missile, 2);
    });
}

// Plain shots that barely move, so that they too stay on the screen for the whole run.
void PlainShotsFrame(benchmark::State& state) {
    runFrames(state, [](BulletCache& pool, int i) {
        pool.shootBulletAt(launchPoint(i), {0, 1e-5f}, "dl_shot_01_0.png", true, Bullet::create(), 2);
    });
}

BENCHMARK(HomingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainShotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Goal: a boosted salvo is 12 missiles five times a second, so 150 in flight is far beyond a
// battle; they may cost a hundredth of the frame.
BENCH_FIGURE("battle frame, 150 homing missiles steering at 30 enemies (frame budget 16.67 ms)",
             "HomingFrame", "PlainShotsFrame", "the same battle, 150 plain player's shots", 167)
