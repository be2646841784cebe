#include "battle/enemies/emitters/KuoSanBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"

KuoSanBulletEmitter* KuoSanBulletEmitter::create() {
    return engine::create<KuoSanBulletEmitter>();
}

void KuoSanBulletEmitter::startPattern() {
    if (times <= 0) times = 3;  // a negative count would ring for ever
    fireEvery(0.15f, times);
}

void KuoSanBulletEmitter::volley(float) {
    for (int i = 0; i < kBulletsPerRing; ++i) {
        // Clockwise from straight up; the angle runs on from ring to ring.
        fireBullet(muzzle, engine::Vec2{std::sin(angle), std::cos(angle)} * kBulletSpeed, "4.png");
        angle = static_cast<float>(angle + 0.26166666666666666);
    }
}
