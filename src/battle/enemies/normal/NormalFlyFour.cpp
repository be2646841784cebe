/*
 * Sets up a regular enemy that fires one bullet from its own position through the battle's pool,
 * and holds fire when there is no battle.
 */
#include "battle/enemies/normal/NormalFlyFour.h"

#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 20;
constexpr int kPoints = 40;
constexpr NormalFly::Look kLook{"dl_enemy_04_", 0.2f, 0.2f, true};

}  // namespace

NormalFlyFour* NormalFlyFour::create() {
    return engine::create<NormalFlyFour>();
}

bool NormalFlyFour::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyFour::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, kFixedShotInterval, isElite);
    // Comes last: it doubles life for an elite, relying on the spawn data set above, and starts
    // the per-frame update.
    dressAndFly(kLook);
}

void NormalFlyFour::shoot() {
    if (BulletCache* pool = enemyShots()) pool->ShootOneBullet(getPosition(), "5.png");
}
