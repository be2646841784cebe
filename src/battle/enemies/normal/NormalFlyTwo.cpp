/*
 * Sets up an enemy that drops single bullets from the shared enemy pool, at the interval given to
 * SpawnAt. It mounts no emitter, so a respawn has nothing to guard against mounting twice.
 */
#include "battle/enemies/normal/NormalFlyTwo.h"

#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 15;
constexpr int kPoints = 30;
constexpr NormalFly::Look kLook{"dl_enemy_02_", 0.2f, 0.2f, true};

}  // namespace

NormalFlyTwo* NormalFlyTwo::create() {
    return engine::create<NormalFlyTwo>();
}

bool NormalFlyTwo::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyTwo::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    dressAndFly(kLook);
}

void NormalFlyTwo::shoot() {
    // A null pool skips this shot only; the next call asks again.
    if (BulletCache* pool = enemyShots()) pool->ShootOneBulletDown(getPosition(), "1.png");
}
