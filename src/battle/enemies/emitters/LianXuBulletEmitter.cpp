/*
 * Streams bullets along a fixed aim; the count is tested before the shot, so with shootCountMax 3
 * the third call stops the timer and still fires.
 */
#include "battle/enemies/emitters/LianXuBulletEmitter.h"

#include "engine/core/Create.h"

LianXuBulletEmitter* LianXuBulletEmitter::create() {
    return engine::create<LianXuBulletEmitter>();
}

void LianXuBulletEmitter::startPattern() {
    fireEvery(0.15f);
}

void LianXuBulletEmitter::volley(float) {
    if (++shotCount >= shootCountMax) stopFiring();
    fireBullet(muzzle, velocity * kBulletSpeed, "3.png");
}
