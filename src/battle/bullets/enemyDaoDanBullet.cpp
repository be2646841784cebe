#include "battle/bullets/enemyDaoDanBullet.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

enemyDaoDanBullet* enemyDaoDanBullet::create() {
    return engine::create<enemyDaoDanBullet>();
}

void enemyDaoDanBullet::shootBulletAt(Vec2 start, Vec2 v, const std::string& frameName, bool playerBullet,
                                      int wholeDamage) {
    // Armed as any bullet but keeping its frame: the name is the prefix of its two frames.
    Bullet::shootBulletAt(start, v, std::string(), playerBullet, wholeDamage);
    runAction(RepeatForever::create(LoadAnimationActionEndFrame(2, 1, 0.2f, frameName)));
    // Its frames are drawn nose down: fired straight down the plain turn of 179.95 becomes
    // -359.95, so the picture stays almost as drawn.
    setRotation(-(getRotation() + 180));
}

void enemyDaoDanBullet::Death() {
    stopAllActions();
    Bullet::Death();
}
