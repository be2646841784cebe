/*
 * Runs an enemy with four emitters and three attacks, one drawn by chance on each shot. SpawnAt
 * passes its settings to NormalFly, mounts the emitters once and then applies the look; shoot
 * tests each emitter before using it, so a missing one only silences its part. Touching the craft
 * is handled apart from shooting.
 */
#include "battle/enemies/normal/NormalFlyTen.h"

#include "battle/craft/Player.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 50;
constexpr int kPoints = 100;
constexpr NormalFly::Look kLook{"dl_bigenemy_03_", 0.05f, 0.3f, false};
constexpr float kRamHalfSide = 10;
constexpr float kRamDamage = 5.0f;

}  // namespace

NormalFlyTen* NormalFlyTen::create() {
    return engine::create<NormalFlyTen>();
}

bool NormalFlyTen::init() {
    if (!NormalFly::init()) return false;
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyTen::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    // The first emitter stands for all four: once it is mounted, a repeated spawn adds none.
    if (!emitterOne) {
        mountEmitter(emitterOne, DuoGeBulletEmitter::create());
        mountEmitter(emitterTwo, QianFangDuoDianSingleBulletEmitter::create());
        mountEmitter(emitterThree, QianFangDuoDianSingleBulletEmitter::create());
        if (auto* sweep = mountEmitter(emitterFour, ShaoSheBulletEmitter::create())) sweep->settimes(7);
    }
    dressAndFly(kLook);
}

void NormalFlyTen::shoot() {
    const double r = Random::shared().uniform();
    // One draw splits into three nearly equal bands: 0.8 fires the first emitter, 0.5 the pair 20
    // points apart, 0.2 the fourth. A draw of exactly 0 fires nothing.
    if (r > 0.66) {
        if (emitterOne) emitterOne->ShootAt({0, 0}, craft());
    } else if (r > 0.33) {
        if (emitterTwo) emitterTwo->ShootAt({-10, 0}, nullptr);
        if (emitterThree) emitterThree->ShootAt({10, 0}, nullptr);
    } else if (r > 0) {
        if (emitterFour) emitterFour->ShootAt({0, 0}, craft());
    }
}

void NormalFlyTen::checkCollisionWithPlayer() {
    Player* target = craft();
    // A raised shield or an unhittable craft ends the test before any geometry is worked out.
    if (!target || target->getShield() || !target->isHittable()) return;
    const Vec2 p = getPosition();
    const Rect square{p.x - kRamHalfSide, p.y - kRamHalfSide, 2 * kRamHalfSide, 2 * kRamHalfSide};
    if (square.intersectsRect(target->GetDamageRect())) target->takeDamage(kRamDamage);
}
