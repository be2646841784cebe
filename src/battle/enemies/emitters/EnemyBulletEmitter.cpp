/*
 * Gives the guns their common run: ShootAt drops a running pattern, fixes the aim and hands over
 * to startPattern, which can book volleys with fireEvery; each tick then goes through Shoot to the
 * subclass's volley, and bullets leave by fireBullet. The aim in velocity is a unit vector set
 * once per pattern, while muzzle is worked out again from the owner's position for each volley. A
 * dead owner stops either path before the pattern's own part runs.
 */
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr int kFlashZOrder = 500;
}  // namespace

bool EnemyBulletEmitter::init() {
    if (!Base::init()) return false;
    // Before the first aim the gun points down, so a degenerate first aim keeps that.
    velocity = {0, -1};
    effectSprite = Sprite::createWithSpriteFrameName("010005.png");
    if (!effectSprite) return false;
    effectSprite->setAnchorPoint({0.5f, 1.0f});
    effectSprite->setVisible(false);
    addChild(effectSprite, kFlashZOrder);
    normalEffectAction =
        Sequence::create({Blink::create(0.1f, 2), CallFunc::create([this] { NormalEffectEnd(); })});
    return true;
}

Enemy* EnemyBulletEmitter::owner() const {
    return dynamic_cast<Enemy*>(getParent());
}

// A gun whose parent is missing or not an Enemy counts as having a live owner, so it still fires.
bool EnemyBulletEmitter::ownerIsDead() const {
    Enemy* enemy = owner();
    return enemy && enemy->getDeath();
}

void EnemyBulletEmitter::letOwnerMove() {
    if (Enemy* enemy = owner()) enemy->setCanMove(true);
}

void EnemyBulletEmitter::ShootAt(Vec2 offset, Player* aimAt) {
    unscheduleAllCallbacks();
    ++patternsStarted;
    effectSprite->setPosition(offset);
    shotCount = 0;
    target = aimAt;
    shootOffset = offset;
    if (Node* parent = getParent()) muzzle = parent->getPosition() + offset;
    muzzle.x += 4;
    // A craft that is not on the stage (exploded, between lives) is no target: shoot down.
    // A craft right on the muzzle gives no direction, so the gun keeps the one it had.
    if (aimAt && aimAt->isRunning()) {
        Vec2 toTarget = aimAt->getPosition() - muzzle;
        if (toTarget.lengthSquared() > 0) velocity = toTarget.normalized();
    } else {
        velocity = {0, -1};
    }
    startPoint = muzzle;
    // Tested after the aim and counters are set, so a dead owner's call still adds to
    // patternsStarted but schedules nothing.
    if (ownerIsDead()) return;
    startPattern();
}

void EnemyBulletEmitter::Shoot(float dt) {
    if (ownerIsDead()) {
        fallSilent();
        return;
    }
    // With the owner at (100, 300) and offset (0, -20), ShootAt aims from (104, 280) and a volley
    // leaves from (96, 270).
    if (Node* parent = getParent()) muzzle = parent->getPosition() + shootOffset;
    muzzle.y -= 10;
    muzzle.x -= 4;
    // Volleys can come faster than the 0.1 s blink; one still running is left to finish rather
    // than started twice.
    if (canPlayNormalEffect && effectSprite->getNumberOfRunningActions() == 0) {
        effectSprite->setVisible(true);
        effectSprite->runAction(normalEffectAction);
    }
    volley(dt);
}

void EnemyBulletEmitter::NormalEffectEnd() {
    effectSprite->setVisible(false);
}

void EnemyBulletEmitter::fallSilent() {
    unscheduleAllCallbacks();
    // This also drops the pending NormalEffectEnd, so the flash has to be hidden by hand.
    effectSprite->stopAllActions();
    effectSprite->setVisible(false);
}

void EnemyBulletEmitter::fireEvery(float interval, int repeat) {
    schedule(kVolleyKey, [this](float dt) { Shoot(dt); }, {.interval = interval, .repeat = repeat});
}

void EnemyBulletEmitter::fireBullet(Vec2 from, Vec2 heading, const std::string& frame) {
    PlayingScene* battle = PlayingScene::current();
    BulletCache* pool = battle ? battle->getBulletCache() : nullptr;
    if (!pool) return;
    if (Bullet* bullet = Bullet::create()) pool->shootBulletAt(from, heading, frame, false, bullet, 1.0f);
}
