#include "battle/enemies/emitters/DuoGeBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"

using namespace engine;

DuoGeBulletEmitter* DuoGeBulletEmitter::create() {
    return engine::create<DuoGeBulletEmitter>();
}

void DuoGeBulletEmitter::startPattern() {
    angle = 0;
    if (shootCountMax <= 0) shootCountMax = 5;  // nor can a negative count divide the ring
    const int n = shootCountMax;
    const int step = 360 / n;  // whole degrees: 7 bullets are 51 degrees apart
    for (int i = 0; i < n; ++i) {
        float theta = static_cast<float>(i * step) * 0.017453292f;
        angle = theta;
        Vec2 from = muzzle + Vec2{std::sin(theta), std::cos(theta)} * kRingRadius;
        fireBullet(from, velocity * kBulletSpeed, "1.png");
    }
}
