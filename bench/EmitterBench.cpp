// What one frame of each enemy gun costs at its densest: in a real battle on the null
// renderer, an enemy fires one pattern and the figure is the frame with the most of its
// bullets on the screen (the one that fires the last ring, the last shot of a stream, the
// multiple shot's burst), volley creation and every bullet's step included. Each iteration
// starts the pattern afresh, plays the frames before that one untimed and times that frame
// alone. The baseline is the same battle's frame with the gun silent, measured in the same
// run. The craft holds its own fire and keeps its shield up, so it neither adds shots nor
// dies between iterations; an enemy shot's test then stops at the shield.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "bench/BenchBattle.h"
#include "bench/Results.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kIterations = 300;
constexpr int kLongestPattern = 600;  // frames; every gun below is done well before

using MakeGun = std::function<EnemyBulletEmitter*()>;

template <typename T>
MakeGun gun(int shootCountMax, int times) {
    return [=]() -> EnemyBulletEmitter* {
        T* emitter = T::create();
        emitter->setshootCountMax(shootCountMax);
        emitter->settimes(times);
        return emitter;
    };
}

// A battle with one enemy near the top carrying one gun.
class GunStage {
public:
    explicit GunStage(const MakeGun& make) {
        PlayingScene& battle = stage_.battle();
        Player* craft = battle.getPlayer();
        craft->getshootComponent()->setIsShoot(false);
        craft->setShield(true);
        battle.getPlayerBulletCache()->cleanUpAllBullet();
        Enemy* owner = Enemy::create();
        owner->setContentSize({60, 60});
        owner->setlife(1e9f);
        battle.getEnemyCache()->spawnEnemy(owner, {160, 430});
        gun_ = make();
        owner->addChild(gun_);
    }

    // From a clean screen: the pattern starts over, aimed at the craft.
    void startPattern() {
        pool().cleanUpAllBullet();
        AutoreleasePool::instance().drain();
        gun_->ShootAt({0, -20}, stage_.battle().getPlayer());
    }
    void step() { Director::instance().mainLoopStep(); }
    bool firing() const { return gun_->isFiring(); }
    BulletCache& pool() { return *stage_.battle().getBulletCache(); }

    // The frame (counted from 1 after ShootAt) with the most of the pattern's bullets on the
    // screen, the first of equals: a burst fired by ShootAt itself counts for frame 1.
    int densestFrame() {
        startPattern();
        int densest = 1;
        size_t most = 0;
        for (int frame = 1; frame <= kLongestPattern; ++frame) {
            step();
            if (pool().getBulletCount() > most) most = pool().getBulletCount(), densest = frame;
            if (!firing() && frame > 1) break;
        }
        return densest;
    }

private:
    BenchBattle stage_;
    EnemyBulletEmitter* gun_ = nullptr;
};

void EmitterDensestFrame(benchmark::State& state, const MakeGun& make) {
    GunStage stage(make);
    const int densest = stage.densestFrame();
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point start;
        if (densest > 1) {
            stage.startPattern();
            for (int frame = 1; frame < densest; ++frame)
                stage.step();
            start = Clock::now();
        } else {
            start = Clock::now();  // a burst fired by ShootAt itself belongs to its frame
            stage.startPattern();
        }
        stage.step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["bullets"] = static_cast<double>(stage.pool().getBulletCount());
    state.counters["frame"] = densest;
}

void SilentGunFrame(benchmark::State& state) {
    GunStage stage(gun<LianXuBulletEmitter>(0, 0));
    for (auto _ : state)
        stage.step();
}

#define GUN_BENCHMARK(name, make)                      \
    BENCHMARK_CAPTURE(EmitterDensestFrame, name, make) \
        ->UseManualTime()                              \
        ->Iterations(kIterations)                      \
        ->Unit(benchmark::kMicrosecond)

GUN_BENCHMARK(ContinuousStream, gun<LianXuBulletEmitter>(30, 0));
GUN_BENCHMARK(ChannelStream, gun<TongDaoBulletEmitter>(30, 0));
GUN_BENCHMARK(Rings, gun<KuoSanBulletEmitter>(0, 7));
GUN_BENCHMARK(ForwardFan, gun<QianFangDuoDianBulletEmitter>(7, 0));
GUN_BENCHMARK(FourWayFan, gun<QianFangDuoDianSingleBulletEmitter>(0, 0));
GUN_BENCHMARK(RotatingSpray, gun<XuanZhuanBulletEmitter>(72, 0));
GUN_BENCHMARK(MultipleShot, gun<DuoGeBulletEmitter>(24, 0));
GUN_BENCHMARK(Sweep, gun<ShaoSheBulletEmitter>(0, 30));
GUN_BENCHMARK(Laser, gun<JiGuangBulletEmitter>(0, 1));
BENCHMARK(SilentGunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Goal for each: a twentieth of the 16.67 ms frame, so that a screen of several guns still
// leaves the frame to the rest of the battle.
#define GUN_FIGURE(title, name)                                                                      \
    BENCH_FIGURE(title " (frame budget 16.67 ms)", "EmitterDensestFrame/" name "", "SilentGunFrame", \
                 "the same battle, gun silent", 833)
GUN_FIGURE("continuous stream of 30: its busiest frame", "ContinuousStream")
GUN_FIGURE("channel stream of 30: its busiest frame", "ChannelStream")
GUN_FIGURE("rings, times 7: the eighth ring of 24 with 168 in flight", "Rings")
GUN_FIGURE("forward fan: the second volley of 6", "ForwardFan")
GUN_FIGURE("four-way fan: the fourth volley of 4", "FourWayFan")
GUN_FIGURE("rotating spray of 72: its busiest frame", "RotatingSpray")
GUN_FIGURE("multiple shot of 24 at once", "MultipleShot")
GUN_FIGURE("sweep, times 30: its busiest frame", "Sweep")
GUN_FIGURE("laser shot: the frame it fires", "Laser")
