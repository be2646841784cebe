/*
 * Sets up an enemy that fires through one emitter at a fixed pace, ignoring the interval passed to
 * SpawnAt. The emitter is mounted on the first spawn, and shoot does nothing while there is none.
 */
#include "battle/enemies/normal/NormalFlySix.h"

#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 20;
constexpr int kPoints = 40;
constexpr NormalFly::Look kLook{"dl_enemy_06_1.png", 0, 0.2f, true};

}  // namespace

NormalFlySix* NormalFlySix::create() {
    return engine::create<NormalFlySix>();
}

bool NormalFlySix::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlySix::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, kFixedShotInterval, isElite);
    if (!emitterOne) {
        // The count is set only on an emitter that was really mounted, and a later spawn keeps it
        // because the outer test skips this step.
        if (auto* burst = mountEmitter(emitterOne, DuoGeBulletEmitter::create())) burst->setshootCountMax(8);
    }
    dressAndFly(kLook);
}

void NormalFlySix::shoot() {
    if (emitterOne) emitterOne->ShootAt({0, 0}, nullptr);
}
