/*
 * Sets up an enemy that fires single shots from the shared enemy bullet pool at its own position,
 * at a fixed pace whatever interval the spawn call asks for.
 */
#include "battle/enemies/normal/NormalFlySeven.h"

#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 20;
constexpr int kPoints = 40;
constexpr NormalFly::Look kLook{"dl_enemy_07_1.png", 0, 0.2f, true};

}  // namespace

NormalFlySeven* NormalFlySeven::create() {
    return engine::create<NormalFlySeven>();
}

bool NormalFlySeven::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlySeven::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float, bool isElite) {
    // The caller's interval is left unnamed and dropped; kFixedShotInterval takes its place.
    NormalFly::SpawnAt(point, moveType, drop, kFixedShotInterval, isElite);
    dressAndFly(kLook);
}

void NormalFlySeven::shoot() {
    // Without a pool the shot is skipped.
    if (BulletCache* pool = enemyShots()) pool->ShootOneBulletAndRotateTo(getPosition(), "dl_pe_b_071.png");
}
