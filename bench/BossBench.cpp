// The game's busiest moment: the last boss in series 1 (the highest boss lives) with every
// one of its guns going at once (the four crossing streams, four channel streams, two sweeps,
// two forward fans, twin rotating sprays, the three spread carriers and the turret's main
// laser with its beam) and four elite escorts of the boss phase alive beside it, the craft's
// gun firing into them. A seeded battle on the null renderer, frames stepped as the game
// steps them; each iteration starts the whole barrage again, tops the escorts up and plays
// two seconds (120 frames). The baseline is the same battle, empty: its script stopped, only
// the craft flying and firing. The figure is the time of one frame: 16.7 µs a frame is 60,000
// game frames per wall second, a thousand times real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/enemies/normal/NormalFly.h"
#include "bench/BenchBattle.h"
#include "bench/Results.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kBossLevel = 4;  // boss five's level
constexpr int kSeries = 1;
constexpr int kFramesPerIteration = 120;
constexpr int kEscorts = 4;

void step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::instance().mainLoopStep();
}

class BossFight {
public:
    BossFight() : stage_(kBossLevel, kSeries) {
        Random::shared().seed(2024);
        PlayingScene& battle = stage_.battle();
        // The craft keeps its shield up: it lives through every iteration, and its gun goes on.
        battle.getPlayer()->setShield(true);
        battle.getLevelController()->spawnBigBoss();  // the warning; the boss 6 s later
        for (int frame = 0; frame < 60 * 8 && !boss_; ++frame) {
            step(1);
            for (Enemy* e : battle.getEnemyCache()->getEnemies())
                if (auto* five = dynamic_cast<BigBossFive*>(e)) boss_ = five;
        }
        step(60 * 3);  // down into the screen
    }

    // Every gun of the boss at once, and the escorts back to full strength.
    void startBarrage() {
        if (!boss_ || boss_->getDeath()) return;
        boss_->JiaoChaDanMu();
        boss_->ShuangTongDaoDanMu();
        boss_->JiQiangShaoShe();
        boss_->QianFangDuoDian();
        boss_->ShuangXuanZhuanDanMu();
        boss_->FaSheHouKuoSanZero();
        boss_->FaSheHouKuoSafalsene();
        boss_->FaSheHouKuoSanTwo();
        boss_->JiGuangMain();
        int alive = 0;
        for (Enemy* e : stage_.battle().getEnemyCache()->getEnemies())
            alive += dynamic_cast<NormalFly*>(e) && !e->getDeath();
        for (; alive < kEscorts; ++alive)
            stage_.battle().getLevelController()->SpawnElFlySelector(0);
    }

    BigBossFive* boss() const { return boss_; }
    size_t enemyShots() { return stage_.battle().getBulletCache()->getBulletCount(); }
    size_t playerShots() { return stage_.battle().getPlayerBulletCache()->getBulletCount(); }
    size_t enemies() { return stage_.battle().getEnemyCache()->getEnemies().size(); }

private:
    BenchBattle stage_;
    BigBossFive* boss_ = nullptr;
};

void BossFightFrame(benchmark::State& state) {
    BossFight fight;
    if (!fight.boss()) {
        state.SkipWithError("boss five never came");
        return;
    }
    size_t mostShots = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        fight.startBarrage();
        for (int i = 0; i < kFramesPerIteration; ++i) {
            Director::instance().mainLoopStep();
            if (fight.enemyShots() > mostShots) mostShots = fight.enemyShots();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() /
                               kFramesPerIteration);
        frames += kFramesPerIteration;
    }
    if (fight.boss()->getDeath()) state.SkipWithError("the boss fell during the run");
    state.counters["most_enemy_shots"] = static_cast<double>(mostShots);
    state.counters["enemies"] = static_cast<double>(fight.enemies());
    state.counters["player_shots"] = static_cast<double>(fight.playerShots());
    state.counters["boss_life"] = fight.boss()->getlife();
    state.counters["frames"] = static_cast<double>(frames);
}

void EmptyBattleFrame(benchmark::State& state) {
    BenchBattle stage(kBossLevel, kSeries);
    stage.battle().getLevelController()->CurrentLevelEnd();
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        step(kFramesPerIteration);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() /
                               kFramesPerIteration);
    }
}

BENCHMARK(BossFightFrame)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyBattleFrame)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_FIGURE(
    "boss five in series 1, every gun firing, 4 escorts: one headless frame (1,000x real time = 16.7 µs)",
    "BossFightFrame", "EmptyBattleFrame", "the same battle, empty", 16.7)
