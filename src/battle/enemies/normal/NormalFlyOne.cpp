/*
 * Sets up an enemy with no attack code of its own: init gives it life and points, and SpawnAt
 * hands its arguments to NormalFly unchanged before applying the look.
 */
#include "battle/enemies/normal/NormalFlyOne.h"

#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 15;
constexpr int kPoints = 30;
constexpr NormalFly::Look kLook{"dl_enemy_01_1.png", 0, 0.2f, true};

}  // namespace

NormalFlyOne* NormalFlyOne::create() {
    return engine::create<NormalFlyOne>();
}

bool NormalFlyOne::init() {
    if (!NormalFly::init()) return false;
    // Both fields get the same value, so the enemy starts at full life.
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyOne::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    dressAndFly(kLook);
}
