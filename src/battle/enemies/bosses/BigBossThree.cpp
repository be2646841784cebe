/*
 * Drives the third boss's guns and launchers. shoot works through kCycle by way of the base class;
 * most steps start an emitter mounted by loadEmitter, while the two launcher steps flash a sprite
 * and send off a spread carrier without an emitter. Both launch flashes share a single action, so
 * flashLauncher clears the old flash before it starts a new one. loadEmitter must run before any
 * attack, since it makes the emitters, the flashes and that action.
 */
#include "battle/enemies/bosses/BigBossThree.h"

#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {
constexpr Vec2 kLens{0, -30};
constexpr Vec2 kTopLeftTurret{-16, 11};
constexpr Vec2 kTopRightTurret{22, 11};
constexpr Vec2 kLeftPort{-36, -36};
constexpr Vec2 kRightPort{36, -36};
// The launchers: the carrier's start from the boss, the flash in the boss's own frame.
constexpr Vec2 kLeftLauncher{-69, -61};
constexpr Vec2 kRightLauncher{69, -61};
// The two frames have different origins: a flash position is its launcher offset plus about (90,
// 73). On the left, -69 + 89 = 20 and -61 + 73 = 12; on the right, 69 + 91 = 160. Move a launcher
// and its flash together.
constexpr Vec2 kLeftFlash{20, 12};
constexpr Vec2 kRightFlash{160, 12};
}  // namespace

using Three = BigBossThree;
// The lens step lasts 7 s because its bolt leaves 5 s after the call, which keeps 2 s before the
// next step.
const std::array<BigBoss::AttackStep<BigBossThree>, 7> BigBossThree::kCycle = {{
    {&Three::QianFangDuodiafalsene, &Three::QianFangDuodianTwo, false, 5.0f},
    {&Three::topLeftShoot, nullptr, false, 3.0f},
    {&Three::topRightShoot, nullptr, false, 3.0f},
    {&Three::MainShoot, nullptr, false, 7.0f},
    {&Three::FaSheHouKuoSafalsene, nullptr, false, 5.0f},
    {&Three::FaSheHouKuoSanTwo, nullptr, false, 6.0f},
    {&Three::topLeftShoot, &Three::topRightShoot, false, 3.0f},
}};

BigBossThree* BigBossThree::create() {
    return engine::create<BigBossThree>();
}

// The citadel, then the left and the right launcher pylon.
BigBossThree::BigBossThree()
    : BigBoss({.framePrefix = "dl_enemy_bigboss03_",
               .lifeBase = kLifeBase,
               .shape = {{Rect{-70, -37, 130, 75}, Rect{-75, -60, 11, 60}, Rect{65, -60, 11, 60}}, 3}}) {}

void BigBossThree::loadEmitter() {
    lens = mountEmitter<JiGuangBulletEmitter>();
    sweepTopLeft = mountEmitter<ShaoSheBulletEmitter>();
    sweepTopRight = mountEmitter<ShaoSheBulletEmitter>();
    fanLeft = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    fanRight = mountEmitter<QianFangDuoDianBulletEmitter>(6);
    launchFlashLeft = Sprite::createWithSpriteFrameName("010007.png");
    launchFlashRight = Sprite::createWithSpriteFrameName("010007.png");
    for (Sprite* flash : {launchFlashLeft, launchFlashRight}) {
        if (!flash) continue;
        flash->setVisible(false);
        addChild(flash);
    }
    // Kept in a RefPtr so that it outlives each run and can be used again. The closing call hides
    // both sprites, which is right only because one flash runs at a time.
    launchFlashAction =
        Sequence::create({Blink::create(0.1f, 2), CallFunc::create([this] { NormalEffectEnd(); })});
}

void BigBossThree::shoot() {
    runAttackStep(kCycle);
}

void BigBossThree::MainShoot() {
    fire(lens, kLens, nullptr);
}

void BigBossThree::topLeftShoot() {
    fire(sweepTopLeft, kTopLeftTurret, player());
}

void BigBossThree::topRightShoot() {
    fire(sweepTopRight, kTopRightTurret, player());
}

void BigBossThree::QianFangDuodiafalsene() {
    fire(fanLeft, kLeftPort, nullptr);
}

void BigBossThree::QianFangDuodianTwo() {
    fire(fanRight, kRightPort, nullptr);
}

void BigBossThree::FaSheHouKuoSafalsene() {
    flashLauncher(launchFlashLeft, kLeftFlash);
    // The start is worked out at launch, so it follows the moving boss: at (240, 600) the carrier
    // starts at (171, 539). The flash is a child and needs no such sum.
    launchSpreadCarrier(getPosition() + kLeftLauncher);
}

void BigBossThree::FaSheHouKuoSanTwo() {
    flashLauncher(launchFlashRight, kRightFlash);
    launchSpreadCarrier(getPosition() + kRightLauncher);
}

// One flash action serves both launchers, so a flash still running on the other one ends
// (hidden) before this one starts.
void BigBossThree::flashLauncher(Sprite* flash, Vec2 at) {
    // Without a sprite only the flash is skipped; the caller still launches its carrier.
    if (!flash) return;
    for (Sprite* either : {launchFlashLeft, launchFlashRight})
        if (either) either->stopAllActions();
    // This hides both sprites, so it has to come before setVisible(true) below.
    NormalEffectEnd();
    flash->setPosition(at);
    flash->setVisible(true);
    flash->runAction(launchFlashAction);
}

void BigBossThree::NormalEffectEnd() {
    if (launchFlashLeft) launchFlashLeft->setVisible(false);
    if (launchFlashRight) launchFlashRight->setVisible(false);
}
