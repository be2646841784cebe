/*
 * Sets up a regular enemy with a fixed volley, leaving flight, timing and collision to NormalFly.
 */
#include "battle/enemies/normal/NormalFlyFive.h"

#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 20;
constexpr int kPoints = 40;
constexpr NormalFly::Look kLook{"dl_enemy_05_", 0.2f, 0.2f, true};

}  // namespace

NormalFlyFive* NormalFlyFive::create() {
    return engine::create<NormalFlyFive>();
}

bool NormalFlyFive::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyFive::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float, bool isElite) {
    // The script's interval is dropped. NormalFly::SpawnAt raises 2 to 3, which is above the
    // single-shot limit; the timer fires at 3 and restarts from 1, hence 2 s between volleys.
    NormalFly::SpawnAt(point, moveType, drop, kFixedShotInterval, isElite);
    dressAndFly(kLook);
}

void NormalFlyFive::shoot() {
    BulletCache* pool = enemyShots();
    if (!pool) return;
    const Vec2 p = getPosition();
    pool->ShootOneBulletDown({p.x - 8, p.y + 8}, "1.png");
    pool->ShootOneBulletDown(p, "1.png");
    pool->ShootOneBulletDown({p.x + 8, p.y + 8}, "1.png");
}
