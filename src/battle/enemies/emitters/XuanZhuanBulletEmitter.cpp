/*
 * Fires one bullet a frame while turning angle, which is in radians clockwise from up.
 */
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"

XuanZhuanBulletEmitter* XuanZhuanBulletEmitter::create() {
    return engine::create<XuanZhuanBulletEmitter>();
}

void XuanZhuanBulletEmitter::startPattern() {
    angle = 0;
    fireEvery(0);
}

void XuanZhuanBulletEmitter::volley(float) {
    if (++shotCount >= shootCountMax) stopFiring();
    fireBullet(muzzle, engine::Vec2{std::sin(angle), std::cos(angle)} * kBulletSpeed, "4.png");
    // Twelve turns add up to 6.28, just under a full circle, so each round of twelve drifts
    // slightly.
    constexpr double kTurn = 0.5233333333333333;
    angle = static_cast<float>(leftOrRight ? angle + kTurn : angle - kTurn);
}
