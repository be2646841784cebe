/*
 * Sets up an enemy that fires from the shared enemy bullet pool at its own position. Unlike the
 * kinds with a fixed pace, it passes the caller's interval on to NormalFly.
 */
#include "battle/enemies/normal/NormalFlyThree.h"

#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 15;
constexpr int kPoints = 30;
constexpr NormalFly::Look kLook{"dl_enemy_03_", 0.2f, 0.2f, true};

}  // namespace

NormalFlyThree* NormalFlyThree::create() {
    return engine::create<NormalFlyThree>();
}

bool NormalFlyThree::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyThree::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    dressAndFly(kLook);
}

void NormalFlyThree::shoot() {
    // The pool is asked for on each shot, and a null one means no shot.
    if (BulletCache* pool = enemyShots()) pool->ShootThreeBullet(getPosition(), "c");
}
