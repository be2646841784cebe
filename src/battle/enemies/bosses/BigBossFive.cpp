/*
 * Gives a boss its body, a turning turret and a ten-step attack cycle, one step per call of shoot.
 * The main laser is a chain over time: JiGuangMain holds the boss and turns the turret, rotateEnd
 * starts the charge and the per-frame timer, EffectEnd allows fire, and JiGuangShoot sends beams
 * until the hold is over, then lets the boss go. canMove, firing and mainLaserTime carry the state
 * between these calls. The other attacks start emitters mounted by loadEmitter or launch spread
 * carriers.
 */
#include "battle/enemies/bosses/BigBossFive.h"

#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {
// The four barrels: wing tips right and left, chin guns right and left.
constexpr Vec2 kBarrels[4] = {{94, 0}, {-86, 0}, {47, -54}, {-41, -54}};
constexpr Vec2 kRightChin{47, -54};
constexpr Vec2 kLeftChin{-41, -54};
constexpr Vec2 kRightTip{94, 0};
constexpr Vec2 kLeftTip{-86, 0};
constexpr Vec2 kLeftLauncher{-70, -20};
constexpr Vec2 kRightLauncher{78, -20};
// The turret turns about its pivot, this far from the boss's position.
constexpr Vec2 kTurretPivot{5, -21};
constexpr Vec2 kTurretTip{20, 0};  // in the turret's frame: the end of the barrel
constexpr int kSweepTimes = 15;
constexpr float kChargeFrameTime = 0.2f;
}  // namespace

using Five = BigBossFive;
// Each interval is the wait after its step, so a full pass takes about 45 s (7 + 3 + 5 + 3 + 5 + 5
// + 5 + 5 + 4 + 3). The laser steps leave `stop` false because JiGuangMain sets canMove itself and
// must not hold the boss when there is no craft to aim at.
const std::array<BigBoss::AttackStep<BigBossFive>, 10> BigBossFive::kCycle = {{
    {&Five::JiGuangMain, nullptr, false, 7.0f},  // the main laser holds the boss itself
    {&Five::JiaoChaDanMu, nullptr, false, 3.0f},
    {&Five::ShuangXuanZhuanDanMu, nullptr, false, 5.0f},
    {&Five::ShuangTongDaoDanMu, nullptr, true, 3.0f},
    {&Five::FaSheHouKuoSanZero, nullptr, false, 5.0f},
    {&Five::JiGuangMain, nullptr, false, 5.0f},
    {&Five::JiQiangShaoShe, nullptr, false, 5.0f},
    {&Five::FaSheHouKuoSafalsene, &Five::FaSheHouKuoSanTwo, false, 5.0f},
    {&Five::JiaoChaDanMu, nullptr, false, 4.0f},
    {&Five::QianFangDuoDian, &Five::ShuangTongDaoDanMu, true, 3.0f},
}};

BigBossFive* BigBossFive::create() {
    return engine::create<BigBossFive>();
}

// The wing, and the hull under it.
BigBossFive::BigBossFive()
    : BigBoss({.framePrefix = "dl_enemy_bigboss05_",
               .lifeBase = kLifeBase,
               .shape = {{Rect{-91, 0, 186, 35}, Rect{-78, -32, 158, 20}}, 2}}) {}

void BigBossFive::loadEmitter() {
    turret = Sprite::createWithSpriteFrameName("dl_enemy_bigboss05_3.png");
    if (turret) {
        turret->setAnchorPoint({0.5f, 0.7f});
        // Child positions count from the body's corner, hence bodyCentre() here, while aiming adds
        // the same pivot to getPosition().
        turret->setPosition(bodyCentre() + kTurretPivot);
        addChild(turret);
        // An empty sprite that marks the muzzle; as the turret's child it turns with it.
        turretTip = Sprite::create();
        turretTip->setPosition(kTurretTip);
        turret->addChild(turretTip);
        chargeGlow = Sprite::create();
        chargeGlow->setPosition(kTurretTip);
        chargeGlow->setVisible(false);
        turret->addChild(chargeGlow);
    }
    for (LianXuBulletEmitter*& stream : crossStreams)
        stream = mountEmitter<LianXuBulletEmitter>(10);
    for (TongDaoBulletEmitter*& channel : channels)
        channel = mountEmitter<TongDaoBulletEmitter>(10);
    for (ShaoSheBulletEmitter*& sweep : sweeps)
        sweep = mountEmitter<ShaoSheBulletEmitter>(0, kSweepTimes);
    for (QianFangDuoDianBulletEmitter*& fan : fans)
        fan = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    sprayRight = mountEmitter<XuanZhuanBulletEmitter>(60);
    if (sprayRight) sprayRight->setleftOrRight(false);
    sprayLeft = mountEmitter<XuanZhuanBulletEmitter>(60);
    if (sprayLeft) sprayLeft->setleftOrRight(true);
    effect_Action = Sequence::create({LoadAnimationActionEndFrame(4, 1, kChargeFrameTime, "01000"),
                                      CallFunc::create([this] { EffectEnd(); })});
}

void BigBossFive::shoot() {
    runAttackStep(kCycle);
}

void BigBossFive::takeDamage(float amount) {
    if (death) return;
    BigBoss::takeDamage(amount);
    if (!turret) return;
    // The hit just passed on may have destroyed the boss. BigBoss hides only the bar, so the beam
    // and the turret are ended here.
    if (death) {
        stopMainLaser();
        turret->setVisible(false);
    } else if (turret->getNumberOfRunningActions() == 0) {
        // Skipped while the turret is turning or already flashing, so a flash does not run on top
        // of another action.
        turret->runAction(redFlash());
    }
}

void BigBossFive::JiGuangMain() {
    // The target is kept from one laser to the next and may have left the stage since, which the
    // isRunning test below catches.
    if (!laserTarget) laserTarget = player();
    Player* target = laserTarget.get();
    // No craft on the stage: nothing to aim at, and nothing to hold the boss for.
    if (!turret || !target || !target->isRunning()) {
        canMove = true;
        return;
    }
    stopMainLaser();
    firing = false;
    canMove = false;
    mainLaserTime = 0;
    const Vec2 d = target->getPosition() - (getPosition() + kTurretPivot);
    const double heading = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x));
    // 4.71 is about three quarters of a turn in radians, so a craft straight below gives nearly
    // 360 degrees, the turret's rest. For a craft at (100, -100) from the pivot the heading is
    // -0.785 and the angle (4.71 + 0.785) * 57.3, about 314.9: 45 degrees toward the right.
    const auto angle = static_cast<float>((4.71 - heading) * 57.295780181884766);
    turret->runAction(
        Sequence::create({RotateTo::create(kAimTime, angle), CallFunc::create([this] { rotateEnd(); })}));
}

void BigBossFive::rotateEnd() {
    unschedule(kLaserKey);
    // The clock starts with the charge, not with the first beam, so charging uses up part of
    // kLaserHold.
    schedule(kLaserKey, [this](float dt) { JiGuangShoot(dt); });
    if (chargeGlow && effect_Action) {
        chargeGlow->stopAllActions();
        chargeGlow->setVisible(true);
        chargeGlow->runAction(effect_Action);
    }
}

void BigBossFive::EffectEnd() {
    firing = true;
    if (chargeGlow) chargeGlow->setVisible(false);
}

void BigBossFive::JiGuangShoot(float dt) {
    mainLaserTime += dt;
    // Tested before `firing` and the pool, so the boss is released even if no beam was sent.
    if (mainLaserTime > kLaserHold) {
        stopMainLaser();
        if (turret) turret->runAction(RotateTo::create(kAimTime, 0));
        canMove = true;
        return;
    }
    if (!firing || !turret) return;
    PlayingScene* battle = PlayingScene::current();
    BulletCache* pool = battle ? battle->getBulletCache() : nullptr;
    if (!pool) return;
    // Along the turret, whose art points down at rotation 0.
    const double a = (static_cast<double>(turret->getRotation()) - 180) * 0.017453292;
    const Vec2 heading{static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
    if (Bullet* beam = Bullet::create())
        pool->shootBulletAt(getJiGuangShootLocation(), heading * kBeamSpeed, "dl_pe_b_081.png", false, beam,
                            1.0f);
}

// The beam and the charge end together; the turret stays where it is.
void BigBossFive::stopMainLaser() {
    // canMove is left alone here: JiGuangMain goes on to hold the boss, and JiGuangShoot releases
    // it.
    unschedule(kLaserKey);
    firing = false;
    if (chargeGlow) {
        chargeGlow->stopAllActions();
        chargeGlow->setVisible(false);
    }
}

Vec2 BigBossFive::getJiGuangShootLocation() {
    if (!turret || !turretTip) return getPosition() + kTurretPivot;
    // The tip follows the turret's rotation, but the 4 points are added after the conversion and
    // stay horizontal.
    return turret->convertToWorldSpace(turretTip->getPosition()) + Vec2{4, 0};
}

void BigBossFive::JiaoChaDanMu() {
    // Stream i fires from barrel i, so there can be no more streams than the four barrels.
    for (size_t i = 0; i < crossStreams.size(); ++i)
        fire(crossStreams[i], kBarrels[i], player());
}

void BigBossFive::ShuangTongDaoDanMu() {
    for (size_t i = 0; i < channels.size(); ++i)
        fire(channels[i], kBarrels[i], nullptr);
}

void BigBossFive::JiQiangShaoShe() {
    fire(sweeps[0], kRightChin, player());
    fire(sweeps[1], kLeftChin, player());
}

void BigBossFive::QianFangDuoDian() {
    fire(fans[0], kRightChin, nullptr);
    fire(fans[1], kLeftChin, nullptr);
}

void BigBossFive::ShuangXuanZhuanDanMu() {
    fire(sprayRight, kRightTip, nullptr);
    fire(sprayLeft, kLeftTip, nullptr);
}

void BigBossFive::FaSheHouKuoSanZero() {
    launchSpreadCarrier(getJiGuangShootLocation());
}

void BigBossFive::FaSheHouKuoSafalsene() {
    // With the boss at (160, 300) this carrier starts at (90, 280), and its partner in the same
    // step at (238, 280).
    launchSpreadCarrier(getPosition() + kLeftLauncher);
}

void BigBossFive::FaSheHouKuoSanTwo() {
    launchSpreadCarrier(getPosition() + kRightLauncher);
}
