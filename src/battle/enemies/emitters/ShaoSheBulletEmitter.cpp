/*
 * Sprays bullets one at a time, each drawing a fresh random turn to the counter-clockwise side of
 * the fixed aim.
 */
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"
#include "engine/core/Random.h"

using namespace engine;

ShaoSheBulletEmitter* ShaoSheBulletEmitter::create() {
    return engine::create<ShaoSheBulletEmitter>();
}

void ShaoSheBulletEmitter::startPattern() {
    if (times <= 0) times = 15;  // a negative count would sweep for ever
    fireEvery(0.1f, times);
}

void ShaoSheBulletEmitter::volley(float) {
    double r = Random::shared().uniform();
    // The factor is 10 degrees in radians, so a draw of 0.5 turns the shot 5 degrees.
    float phi = static_cast<float>(velocity.angle() + r * 0.17453292);
    fireBullet(muzzle, Vec2{std::cos(phi), std::sin(phi)} * kSweepSpeed, "dl_pe_b_061.png");
}
