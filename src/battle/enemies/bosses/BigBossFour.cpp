/*
 * Fires the fourth boss's guns by a table. loadEmitter mounts a child emitter for each gun and
 * keeps plain pointers to them; shoot passes kCycle to the base class, and the table's steps lead
 * back to the short attack methods here. Those start their emitters at fixed offsets, with the
 * craft as target or null for fire that is not aimed. The pointers are null until loadEmitter has
 * run, so it must come before the first shoot.
 */
#include "battle/enemies/bosses/BigBossFour.h"

#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {
// The laser cannons from left to right.
constexpr Vec2 kLaserCannons[4] = {{-75.5f, -20.5f}, {-37, -43}, {41, -43}, {79.5f, -20.5f}};
constexpr int kLaserDelay = 2;  // seconds from the call to the bolt
// The pairs are not mirrored about x = 0: the roots centre on (57 - 53) / 2 = 2, the tips on 4 and
// the belly guns on 6, so flipping a sign does not give the other side.
constexpr Vec2 kRightRoot{57, 10};
constexpr Vec2 kLeftRoot{-53, 10};
constexpr Vec2 kRightTip{100, -10};
constexpr Vec2 kLeftTip{-92, -10};
constexpr Vec2 kChin{6, -44};
constexpr Vec2 kRightBelly{33, -36};
constexpr Vec2 kLeftBelly{-21, -36};
}  // namespace

using Four = BigBossFour;
// The first four calls come at 0, 1, 2 and 3 s. With the 2 s laser delay their bolts leave at 2,
// 3, 4 and 5 s, the last one just as the burst step begins.
const std::array<BigBoss::AttackStep<BigBossFour>, 14> BigBossFour::kCycle = {{
    {&Four::JiGuangOne, nullptr, false, 1.0f},
    {&Four::JiGuangTwo, nullptr, false, 1.0f},
    {&Four::JiGuangThree, nullptr, false, 1.0f},
    {&Four::JiGuangFour, nullptr, false, 2.0f},
    {&Four::DuoGeBullet, nullptr, false, 4.0f},
    {&Four::JiaoChaDanMu, nullptr, false, 3.0f},
    {&Four::QianFangDuodiafalsene, nullptr, false, 3.0f},
    {&Four::QianFangDuodianTwo, nullptr, false, 3.0f},
    {&Four::JiQiangShaoShe, nullptr, false, 2.0f},
    {&Four::JiaoChaDanMu, nullptr, false, 2.0f},
    {&Four::JiQiangShaoShe, nullptr, false, 3.0f},
    {&Four::QianFangDuodiafalsene, &Four::QianFangDuodianTwo, false, 5.0f},
    {&Four::JiGuangOne, &Four::JiGuangFour, false, 2.0f},
    {&Four::JiGuangTwo, &Four::JiGuangThree, false, 2.0f},
}};

BigBossFour* BigBossFour::create() {
    return engine::create<BigBossFour>();
}

// The wing, and the hull under it (a strip between them is not hit).
BigBossFour::BigBossFour()
    : BigBoss({.framePrefix = "dl_enemy_bigboss04_",
               .lifeBase = kLifeBase,
               .shape = {{Rect{-98, 0, 187, 23}, Rect{-40, -29, 80, 20}}, 2}}) {}

void BigBossFour::loadEmitter() {
    // The loop variable is a reference so that the array itself is filled; laser i must stay
    // paired with kLaserCannons[i].
    for (JiGuangBulletEmitter*& laser : lasers)
        laser = mountEmitter<JiGuangBulletEmitter>(0, kLaserDelay);
    // Eight shots start 360 / 8 = 45 degrees apart on a ring round the muzzle and share one
    // velocity, so they stay parallel.
    burstRight = mountEmitter<DuoGeBulletEmitter>(8);
    burstLeft = mountEmitter<DuoGeBulletEmitter>(8);
    streamRight = mountEmitter<LianXuBulletEmitter>(10);
    streamLeft = mountEmitter<LianXuBulletEmitter>(10);
    sweepChin = mountEmitter<ShaoSheBulletEmitter>();
    fanRight = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    fanLeft = mountEmitter<QianFangDuoDianBulletEmitter>(6);
}

void BigBossFour::shoot() {
    runAttackStep(kCycle);
}

void BigBossFour::JiGuangOne() {
    fire(lasers[0], kLaserCannons[0], nullptr);
}

void BigBossFour::JiGuangTwo() {
    fire(lasers[1], kLaserCannons[1], nullptr);
}

void BigBossFour::JiGuangThree() {
    fire(lasers[2], kLaserCannons[2], nullptr);
}

void BigBossFour::JiGuangFour() {
    fire(lasers[3], kLaserCannons[3], nullptr);
}

void BigBossFour::DuoGeBullet() {
    fire(burstRight, kRightRoot, player());
    fire(burstLeft, kLeftRoot, player());
}

void BigBossFour::JiaoChaDanMu() {
    fire(streamRight, kRightTip, player());
    fire(streamLeft, kLeftTip, player());
}

void BigBossFour::JiQiangShaoShe() {
    fire(sweepChin, kChin, player());
}

void BigBossFour::QianFangDuodiafalsene() {
    fire(fanRight, kRightBelly, nullptr);
}

void BigBossFour::QianFangDuodianTwo() {
    fire(fanLeft, kLeftBelly, nullptr);
}
