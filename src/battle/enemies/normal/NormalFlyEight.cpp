/*
 * Builds a heavy enemy whose fire comes from four emitters mounted as its children. The first
 * SpawnAt creates them, the shot timer in NormalFly::update calls shoot to pick among them, and
 * the same update ends with the ramming test.
 */
#include "battle/enemies/normal/NormalFlyEight.h"

#include "battle/craft/Player.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int kLifeBase = 50;
constexpr int kPoints = 100;
constexpr NormalFly::Look kLook{"dl_bigenemy_01_1.png", 0, 0.3f, false};
constexpr float kRamHalfSide = 10;
constexpr float kRamDamage = 5.0f;

}  // namespace

NormalFlyEight* NormalFlyEight::create() {
    return engine::create<NormalFlyEight>();
}

bool NormalFlyEight::init() {
    if (!NormalFly::init()) return false;
    // Base 50 with nowSeries 1 and nowlevel 2 gives 50 + 200 + 50 = 300.
    life = maxLife = static_cast<float>(getTheHealth(kLifeBase));
    points = kPoints;
    return true;
}

void NormalFlyEight::SpawnAt(Vec2 point, EnemyMoveType moveType, int drop, float interval, bool isElite) {
    NormalFly::SpawnAt(point, moveType, drop, interval, isElite);
    // The guns are mounted once; a repeated SpawnAt reuses them instead of adding more children.
    if (!emitterOne) {
        if (auto* spray = mountEmitter(emitterOne, XuanZhuanBulletEmitter::create())) {
            spray->setleftOrRight(true);
            spray->setshootCountMax(36);
        }
        if (auto* left = mountEmitter(emitterTwo, TongDaoBulletEmitter::create())) left->setshootCountMax(5);
        if (auto* right = mountEmitter(emitterThree, TongDaoBulletEmitter::create()))
            right->setshootCountMax(5);
        mountEmitter(emitterFour, DuoGeBulletEmitter::create());
    }
    dressAndFly(kLook);
}

void NormalFlyEight::shoot() {
    // One draw decides the volley: 0.8 sprays, 0.5 fires both side guns, 0.2 aims at the craft. A
    // draw of exactly 0 fires nothing, though the timer still restarts.
    const double r = Random::shared().uniform();
    if (r > 0.66) {
        if (emitterOne) emitterOne->ShootAt({0, 0}, nullptr);
    } else if (r > 0.33) {
        if (emitterTwo) emitterTwo->ShootAt({-10, 0}, nullptr);
        if (emitterThree) emitterThree->ShootAt({10, 0}, nullptr);
    } else if (r > 0) {
        if (emitterFour) emitterFour->ShootAt({0, 0}, craft());
    }
}

void NormalFlyEight::checkCollisionWithPlayer() {
    Player* target = craft();
    if (!target || target->getShield() || !target->isHittable()) return;
    const Vec2 p = getPosition();
    // An enemy at (100, 200) covers x 90 to 110 and y 190 to 210, whatever the size of its art.
    const Rect square{p.x - kRamHalfSide, p.y - kRamHalfSide, 2 * kRamHalfSide, 2 * kRamHalfSide};
    if (square.intersectsRect(target->GetDamageRect())) target->takeDamage(kRamDamage);
}
