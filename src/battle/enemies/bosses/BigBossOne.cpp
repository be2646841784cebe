/*
 * Runs the first boss's attacks from a fixed table of steps. loadEmitter mounts the emitters once,
 * shoot lets the base class work through kCycle, and each step calls one or two of the methods
 * here, which restart the same emitters at the pods or the top turret. All of them aim at the
 * craft except the forward fan, which gets no target. loadEmitter has to run first, because it
 * fills the pointers those methods use.
 */
#include "battle/enemies/bosses/BigBossOne.h"

#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {
constexpr Vec2 kLeftPod{-48, 0};
constexpr Vec2 kRightPod{50, 0};
constexpr Vec2 kTopTurret{2, 20};
}  // namespace

// The true flag makes the boss stand still. It is set for both channel steps and also for the
// fifth, where a spray and the fan fire together. Rows four, five and six all start the right
// pod's spray, 3 s and then 2 s apart.
const std::array<BigBoss::AttackStep<BigBossOne>, 7> BigBossOne::kCycle = {{
    {&BigBossOne::shootTongDaoEmitter, &BigBossOne::ShootDuoDianOnBehandEmitter, true, 2.0f},
    {&BigBossOne::shootXuanZhuanOnTopEmitter, &BigBossOne::shootLianXuOnTopEmitter, false, 3.0f},
    {&BigBossOne::shootXuanZhuanAtLeft, nullptr, false, 3.0f},
    {&BigBossOne::shootXuanZhuanAtRight, nullptr, false, 3.0f},
    {&BigBossOne::shootXuanZhuanAtRight, &BigBossOne::ShootDuoDianOnBehandEmitter, true, 2.0f},
    {&BigBossOne::shootXuanZhuanAtLeft, &BigBossOne::shootXuanZhuanAtRight, false, 3.0f},
    {&BigBossOne::shootTongDaoEmitterTwo, &BigBossOne::ShootDuoDianOnBehandEmitter, true, 1.0f},
}};

BigBossOne* BigBossOne::create() {
    return engine::create<BigBossOne>();
}

// The broad wing, and the hull under it.
BigBossOne::BigBossOne()
    : BigBoss({.framePrefix = "dl_enemy_bigboss01_",
               .lifeBase = kLifeBase,
               .shape = {{Rect{-49, 12, 98, 20}, Rect{-7, -30, 22, 37}}, 2}}) {}

void BigBossOne::loadEmitter() {
    tongDaoLeft = mountEmitter<TongDaoBulletEmitter>(7);
    tongDaoRight = mountEmitter<TongDaoBulletEmitter>(7);
    xuanZhuanTop = mountEmitter<XuanZhuanBulletEmitter>(60);
    xuanZhuanLeft = mountEmitter<XuanZhuanBulletEmitter>(60);
    // Set once at mounting, as no attack method here changes it; the top and right sprays keep the
    // emitter's own setting.
    if (xuanZhuanLeft) xuanZhuanLeft->setleftOrRight(true);
    xuanZhuanRight = mountEmitter<XuanZhuanBulletEmitter>(60);
    lianXuTop = mountEmitter<LianXuBulletEmitter>(10);
    duoDianTop = mountEmitter<QianFangDuoDianBulletEmitter>(6);
}

void BigBossOne::shoot() {
    runAttackStep(kCycle);
}

void BigBossOne::shootTongDaoEmitter() {
    fire(tongDaoLeft, kLeftPod, player());
    fire(tongDaoRight, kRightPod, player());
}

void BigBossOne::shootTongDaoEmitterTwo() {
    // The last step uses the same two emitters as the first, so a change to shootTongDaoEmitter
    // alters both.
    shootTongDaoEmitter();
}

void BigBossOne::shootXuanZhuanOnTopEmitter() {
    fire(xuanZhuanTop, kTopTurret, player());
}

void BigBossOne::shootXuanZhuanAtLeft() {
    fire(xuanZhuanLeft, kLeftPod, player());
}

void BigBossOne::shootXuanZhuanAtRight() {
    fire(xuanZhuanRight, kRightPod, player());
}

void BigBossOne::shootLianXuOnTopEmitter() {
    fire(lianXuTop, kTopTurret, player());
}

void BigBossOne::ShootDuoDianOnBehandEmitter() {
    fire(duoDianTop, kTopTurret, nullptr);
}
