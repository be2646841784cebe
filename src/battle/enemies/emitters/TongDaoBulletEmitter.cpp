/*
 * Streams bullets along the fixed aim; the call that reaches shootCountMax frees the owner and
 * stops the timer, then still fires its own bullet.
 */
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"

#include "engine/core/Create.h"

TongDaoBulletEmitter* TongDaoBulletEmitter::create() {
    return engine::create<TongDaoBulletEmitter>();
}

void TongDaoBulletEmitter::startPattern() {
    fireEvery(0.1f);
}

void TongDaoBulletEmitter::volley(float) {
    if (++shotCount >= shootCountMax) {
        letOwnerMove();
        stopFiring();
    }
    fireBullet(muzzle, velocity * kBulletSpeed, "2.png");
}
