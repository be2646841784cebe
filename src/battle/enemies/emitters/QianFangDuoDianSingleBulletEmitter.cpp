/*
 * Fans four bullets around the aim, stepping clockwise from 15 degrees on its counter-clockwise
 * side.
 */
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"

using namespace engine;

QianFangDuoDianSingleBulletEmitter* QianFangDuoDianSingleBulletEmitter::create() {
    return engine::create<QianFangDuoDianSingleBulletEmitter>();
}

void QianFangDuoDianSingleBulletEmitter::startPattern() {
    aim = velocity;
    // Three repeats after the first run make four volleys.
    fireEvery(0.15f, 3);
}

void QianFangDuoDianSingleBulletEmitter::volley(float) {
    // Counter-clockwise from +x: aim + 15, + 5, - 5, - 15 degrees.
    float phi = aim.angle() + 0.2617994f;
    // An aim straight down is -90 degrees, giving -75, -85, -95 and -105.
    for (int i = 0; i < kBulletsPerVolley; ++i) {
        fireBullet(muzzle, Vec2{std::cos(phi), std::sin(phi)} * kBulletSpeed, "1.png");
        phi -= 0.17453292f;
    }
}
