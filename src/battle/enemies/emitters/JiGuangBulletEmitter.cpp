/*
 * Times a charge by summing the dt of volleys booked every frame, and fires a bolt on the first
 * one past `times` seconds, from where the muzzle is by then but along the aim taken at the start.
 */
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

JiGuangBulletEmitter* JiGuangBulletEmitter::create() {
    return engine::create<JiGuangBulletEmitter>();
}

bool JiGuangBulletEmitter::init() {
    if (!EnemyBulletEmitter::init()) return false;
    chargeSprite = Sprite::create();
    chargeSprite->setVisible(false);
    addChild(chargeSprite);
    // The charge-up animation is kept ready; the gun's own charge is its flashing muzzle.
    shootEffect_Action = Sequence::create(
        {LoadAnimationActionEndFrame(4, 1, 0.2f, "01000"), CallFunc::create([this] { EffectEnd(); })});
    return true;
}

void JiGuangBulletEmitter::EffectEnd() {
    firing = true;
    chargeSprite->setVisible(false);
}

void JiGuangBulletEmitter::startPattern() {
    if (times <= 0) times = 5;
    laserTime = 0;
    chargeSprite->setPosition(shootOffset);
    chargeSprite->setVisible(true);
    // A finished pattern leaves this true; kept so, it would send a bolt on every frame of the new
    // charge.
    firing = false;
    fireEvery(0);
}

void JiGuangBulletEmitter::volley(float dt) {
    laserTime += dt;
    if (laserTime > static_cast<float>(times)) {
        // Stopping the timer does not cut the current call short, so the bolt below still leaves.
        stopFiring();
        firing = true;
    }
    if (firing) fireBullet(muzzle, velocity * kBeamSpeed, "dl_pe_b_081.png");
}
