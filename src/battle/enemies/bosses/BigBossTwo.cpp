/*
 * Plays the second boss's attacks, one table step at a time. loadEmitter mounts the emitters,
 * shoot gives kCycle to the base class, and the steps call the attack methods, which pick the
 * emitter, the muzzle offset and the target. Arm sweeps and crossing streams aim at the craft; the
 * fans, rings, channels and core spray get no target. Some emitters serve several muzzles or
 * steps, so changing one can alter more than one attack. The pointers stay null until loadEmitter
 * has run.
 */
#include "battle/enemies/bosses/BigBossTwo.h"

#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
// The four-way shot, the rings and the spray all start here, so moving this point shifts all
// three.
constexpr Vec2 kHead{4, 28};
constexpr Vec2 kLeftShoulder{-18, 51};
constexpr Vec2 kRightShoulder{18, 51};
constexpr Vec2 kLeftArm{-66, -45};
constexpr Vec2 kRightArm{74, -45};
// The four barrels under the legs: left outer, right outer, left inner, right inner.
constexpr Vec2 kLeftOuter{-36, -90};
// Legs and arms are centred on x = 4, like the head: (44 - 36) / 2 = 4 here and (28 - 20) / 2 = 4
// for the inner barrels. The shoulders alone are centred on 0.
constexpr Vec2 kRightOuter{44, -90};
constexpr Vec2 kLeftInner{-20, -86};
constexpr Vec2 kRightInner{28, -86};
}  // namespace

using Two = BigBossTwo;
// Only rows one and five hold the boss still, and they are the two that fire the channel streams.
// The array size is fixed in the header: an extra row does not compile, but a missing one does and
// leaves a default step at the end.
const std::array<BigBoss::AttackStep<BigBossTwo>, 14> BigBossTwo::kCycle = {{
    {&Two::ShuangTongDaoEmitterAtMidPos, nullptr, true, 1.0f},
    {&Two::QianFangDuoDianEmitterAtLefftPos, &Two::QianFangDuoDianEmitterAtRightPos, false, 2.0f},
    {&Two::QuanFangWeiKuoSanAtCenterPos, nullptr, false, 3.0f},
    {&Two::JiQiangShaoSheAtLeftArmPos, &Two::JiQiangShaoSheAtRightArmPos, false, 3.0f},
    {&Two::QianFangDuoDianEmitterAtTopPos, &Two::ShuangTongDaoEmitterAtMidPos, true, 3.0f},
    {&Two::JiaoChaDanEmitterAtOutSidePos, nullptr, false, 1.0f},
    {&Two::JiaoChaDanEmitterAtInSidePos, nullptr, false, 2.0f},
    {&Two::JiQiangShaoSheAtLeftArmPos, &Two::QianFangDuoDianEmitterAtTopPos, false, 1.0f},
    {&Two::QianFangDuoDianEmitterAtTopPos, nullptr, false, 1.0f},
    {&Two::JiQiangShaoSheAtRightArmPos, &Two::QianFangDuoDianEmitterAtTopPos, false, 3.0f},
    {&Two::JiQiangShaoSheAtRightArmPos, &Two::JiQiangShaoSheAtLeftArmPos, false, 3.0f},
    {&Two::XuanZhuanDanEmitterArCenterPos, nullptr, false, 1.0f},
    {&Two::XuanZhuanDanEmitterArCenterPos, nullptr, false, 1.0f},
    {&Two::XuanZhuanDanEmitterArCenterPos, nullptr, false, 3.0f},
}};

BigBossTwo* BigBossTwo::create() {
    return engine::create<BigBossTwo>();
}

// The body, then the left and the right leg.
BigBossTwo::BigBossTwo()
    : BigBoss({.framePrefix = "dl_enemy_bigboss02_",
               .lifeBase = kLifeBase,
               .shape = {{Rect{-70, -36, 140, 60}, Rect{-44, -86, 28, 65}, Rect{20, -85, 28, 65}}, 3},
               .contactDamage = 5.0f}) {}

void BigBossTwo::loadEmitter() {
    fourWayTop = mountEmitter<QianFangDuoDianSingleBulletEmitter>();
    fanLeft = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    fanRight = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    sweepLeftArm = mountEmitter<ShaoSheBulletEmitter>();
    sweepRightArm = mountEmitter<ShaoSheBulletEmitter>();
    ringsCore = mountEmitter<KuoSanBulletEmitter>(0, 5);
    crossLeft = mountEmitter<LianXuBulletEmitter>(10);
    crossRight = mountEmitter<LianXuBulletEmitter>(10);
    // Taken by reference so that the mounted emitters land in the array and not in a copy.
    for (TongDaoBulletEmitter*& channel : channels)
        channel = mountEmitter<TongDaoBulletEmitter>(10);
    sprayCore = mountEmitter<XuanZhuanBulletEmitter>(12);
}

void BigBossTwo::shoot() {
    runAttackStep(kCycle);
}

void BigBossTwo::QianFangDuoDianEmitterAtTopPos() {
    fire(fourWayTop, kHead, nullptr);
}

void BigBossTwo::QianFangDuoDianEmitterAtLefftPos() {
    fire(fanLeft, kLeftShoulder, nullptr);
}

void BigBossTwo::QianFangDuoDianEmitterAtRightPos() {
    fire(fanRight, kRightShoulder, nullptr);
}

void BigBossTwo::JiQiangShaoSheAtLeftArmPos() {
    fire(sweepLeftArm, kLeftArm, player());
}

void BigBossTwo::JiQiangShaoSheAtRightArmPos() {
    fire(sweepRightArm, kRightArm, player());
}

void BigBossTwo::QuanFangWeiKuoSanAtCenterPos() {
    fire(ringsCore, kHead, nullptr);
}

void BigBossTwo::JiaoChaDanEmitterAtOutSidePos() {
    // The outer and inner attacks share this one pair of emitters. Row seven starts them again
    // from the inner barrels 1 s after row six started them from the outer ones.
    fire(crossLeft, kLeftOuter, player());
    fire(crossRight, kRightOuter, player());
}

void BigBossTwo::JiaoChaDanEmitterAtInSidePos() {
    fire(crossLeft, kLeftInner, player());
    fire(crossRight, kRightInner, player());
}

void BigBossTwo::ShuangTongDaoEmitterAtMidPos() {
    // The order matches channels index by index. The loop is bounded by channels alone, so a fifth
    // channel would need a fifth barrel here or the read would run past the end.
    const Vec2 barrels[4] = {kLeftOuter, kRightOuter, kLeftInner, kRightInner};
    for (size_t i = 0; i < channels.size(); ++i)
        fire(channels[i], barrels[i], nullptr);
}

void BigBossTwo::XuanZhuanDanEmitterArCenterPos() {
    // Drawn anew on each call, so the three sprays that end the table can turn different ways: 0.7
    // sets the flag, 0.3 clears it. The direction is set before fire so that it applies to the
    // spray about to start.
    const double r = Random::shared().uniform();
    if (sprayCore) sprayCore->setleftOrRight(r > 0.5);
    fire(sprayCore, kHead, nullptr);
}
