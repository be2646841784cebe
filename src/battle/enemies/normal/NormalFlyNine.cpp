/*
 * Runs an enemy that picks one of two emitters by chance on each shot and hurts the craft by
 * touch. SpawnAt lets NormalFly take the spawn settings first, then mounts the emitters that shoot
 * needs and applies the look. Both shoot and the collision test ask craft() afresh for their
 * target.
 */
#include "battle/enemies/normal/NormalFlyNine.h"

#include "battle/craft/Player.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 50;
constexpr int kPoints = 100;
constexpr NormalFly::Look kLook{"dl_bigenemy_02_", 0.05f, 0.3f, false};
constexpr float kRamHalfSide = 10;
constexpr float kRamDamage = 5.0f;

}  // namespace

NormalFlyNine* NormalFlyNine::create() {
    return engine::create<NormalFlyNine>();
}

bool NormalFlyNine::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyNine::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    // Guarded by emitterOne, so another spawn of the same object keeps its emitters instead of
    // mounting a second pair.
    if (!emitterOne) {
        mountEmitter(emitterOne, QianFangDuoDianBulletEmitter::create());
        mountEmitter(emitterTwo, QianFangDuoDianSingleBulletEmitter::create());
    }
    dressAndFly(kLook);
}

void NormalFlyNine::shoot() {
    if (Random::shared().uniform() > 0.5) {
        if (emitterOne) emitterOne->ShootAt({0, 0}, nullptr);
    } else {
        if (emitterTwo) emitterTwo->ShootAt({0, 0}, craft());
    }
}

void NormalFlyNine::checkCollisionWithPlayer() {
    Player* target = craft();
    if (!target || target->getShield() || !target->isHittable()) return;
    const Vec2 p = getPosition();
    // Rect takes a corner and a size, so a centre at (100, 200) gives a corner at (90, 190) and
    // sides of 20.
    const Rect square{p.x - kRamHalfSide, p.y - kRamHalfSide, 2 * kRamHalfSide, 2 * kRamHalfSide};
    if (square.intersectsRect(target->GetDamageRect())) target->takeDamage(kRamDamage);
}
