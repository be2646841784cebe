/*
 * Steers a missile at an enemy it holds only weakly. Each update takes the plain bullet step
 * first, then picks or checks the target and sets the velocity for the next step. hasLocked
 * records that steering has begun, and it decides what losing the target means.
 */
#include "battle/bullets/TargetBullet.h"

#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

EnemyCache* enemyPool() {
    PlayingScene* battle = PlayingScene::current();
    return battle ? battle->getEnemyCache() : nullptr;
}

}  // namespace

TargetBullet* TargetBullet::create() {
    return engine::create<TargetBullet>();
}

bool TargetBullet::init() {
    if (!Bullet::init()) return false;
    flightTime = 0;
    hasLocked = false;
    targetEnemy.reset();
    return true;
}

void TargetBullet::shootBulletAt(Vec2 start, Vec2 v, const std::string& frameName, bool playerBullet,
                                 int wholeDamage) {
    Bullet::shootBulletAt(start, v, std::string(), playerBullet, wholeDamage);
    runAction(RepeatForever::create(LoadAnimationActionEndFrame(2, 1, kFlapDelay, frameName)));
}

void TargetBullet::RotateToDegree(Vec2) {}

Enemy* TargetBullet::gettargetEnemy() {
    return targetEnemy.get();
}

void TargetBullet::settargetEnemy(Enemy* enemy) {
    targetEnemy = enemy;
}

Enemy* TargetBullet::liveTarget() {
    Enemy* enemy = targetEnemy.get();
    if (!enemy) return nullptr;
    // Destroyed enemies linger in the pool a while; ones that left it may still be held
    // elsewhere. Neither is a target any more.
    EnemyCache* pool = enemyPool();
    // The parent check comes on top of the death flag because a removed enemy can still exist
    // without being marked dead.
    if (enemy->getDeath() || !pool || enemy->getParent() != pool) return nullptr;
    return enemy;
}

void TargetBullet::update(float dt) {
    flightTime += dt;
    Bullet::update(dt);
    if (hasEnded() || hitsLeft == 0) return;  // gone, or standing in its hit frames
    if (!(flightTime > kLaunchTime)) return;
    if (!allowedTarget) {
        velocity = {0, kHomingSpeed};
        return;
    }
    // After the first lock this search stays shut, so a lost target is not replaced.
    if (!targetEnemy.get() && !hasLocked)
        if (EnemyCache* pool = enemyPool()) targetEnemy = pool->TargetBulletGetTarget();
    Enemy* target = liveTarget();
    if (!target) targetEnemy.reset();
    if (target) {
        const Vec2 d = target->getPosition() - getPosition();
        if (d.x != 0 || d.y != 0) {  // on top of it: keep the course, the hit test decides
            // Turns the angle from the x axis into clockwise degrees from straight up: a target to
            // the right, d = (1, 0), gives about 89.95, and one straight above gives about 0.
            setRotation((1.57f - std::atan2(d.y, d.x)) * 57.29578f);
            velocity = d.normalized() * kHomingSpeed;
        }
        hasLocked = true;
        return;
    }
    // Once locked, the velocity is left alone and the last course holds.
    if (!hasLocked) velocity = {0, kHomingSpeed};
}

void TargetBullet::Death() {
    stopAllActions();
    Bullet::Death();
}
