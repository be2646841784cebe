/*
 * Runs a laser shot whose enemy test is paced by a timer.
 */
#include "battle/bullets/JiGuangBullet.h"

#include "engine/core/Create.h"

JiGuangBullet* JiGuangBullet::create() {
    return engine::create<JiGuangBullet>();
}

bool JiGuangBullet::init() {
    if (!Bullet::init()) return false;
    checkInterval = kCheckInterval;
    checkTimer = kCheckInterval;
    return true;
}

void JiGuangBullet::update(float dt) {
    if (hasEnded()) return;
    Move();
    checkTimer += dt;
    // The comparison is strict. At 1/60 s a step, the eighth step after a test reaches 0.133 and
    // tests again.
    if (checkTimer > checkInterval) {
        checkTimer = 0;
        checkCollisionWithEnemys();
    }
    isInScreenRect();
}

void JiGuangBullet::checkCollisionWithEnemys() {
    if (hitsLeft <= 0) return;
    Bullet::checkCollisionWithEnemys();
}
