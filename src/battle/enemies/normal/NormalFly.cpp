#include "battle/enemies/normal/NormalFly.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/enemies/normal/NormalFlyEight.h"
#include "battle/enemies/normal/NormalFlyFive.h"
#include "battle/enemies/normal/NormalFlyFour.h"
#include "battle/enemies/normal/NormalFlyNine.h"
#include "battle/enemies/normal/NormalFlyOne.h"
#include "battle/enemies/normal/NormalFlySeven.h"
#include "battle/enemies/normal/NormalFlySix.h"
#include "battle/enemies/normal/NormalFlyTen.h"
#include "battle/enemies/normal/NormalFlyThree.h"
#include "battle/enemies/normal/NormalFlyTwo.h"
#include "data/QoUserAppInfo.h"
#include "engine/actions/Actions.h"
#include "kit/BaseProgress.h"

using namespace engine;

namespace {

constexpr float kHealthBarScaleY = 0.2f;
// How far the bar's middle lies beyond the reach of the art (half its longer side) above it.
constexpr float kHealthBarGap = 4.0f;
constexpr float kSingleShotUpTo = 2.0f;  // an enemy whose interval is no longer fires once only
constexpr float kTimerAfterShot = 1.0f;

}  // namespace

NormalFly* NormalFly::initWithEnemyType(int enemyType) {
    switch (enemyType) {
        case EnemyTypeOne:
            return NormalFlyOne::create();
        case EnemyTypeTwo:
            return NormalFlyTwo::create();
        case EnemyTypeThree:
            return NormalFlyThree::create();
        case EnemyTypeFour:
            return NormalFlyFour::create();
        case EnemyTypeFive:
            return NormalFlyFive::create();
        case EnemyTypeSix:
            return NormalFlySix::create();
        case EnemyTypeSeven:
            return NormalFlySeven::create();
        case EnemyTypeEight:
            return NormalFlyEight::create();
        case EnemyTypeNine:
            return NormalFlyNine::create();
        case EnemyTypeTen:
            return NormalFlyTen::create();
        default:
            return nullptr;
    }
}

int NormalFly::getTheHealth(int base) {
    const QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    const double b = base;
    return static_cast<int>(b + 4.0 * b * profile->nowSeries + 0.5 * b * profile->nowlevel);
}

bool NormalFly::init() {
    if (!Enemy::init()) return false;
    setVisible(false);
    shootTimer = 0;
    secondPhase = false;
    death = false;
    hoverTime = 0;
    return addHealthBar(kHealthBarScaleY);
}

void NormalFly::SpawnAt(Vec2 point, EnemyMoveType type, int drop, float interval, bool isElite) {
    Enemy::SpawnAt(point, type, drop, interval, isElite);
    moveFrames = 0;
    setPosition(point);
    spawnPoint = point;
    aliveTime = 0;
    moveType = type;
    dropKind = drop;
    shootInterval = interval;
    setVisible(true);
    shotOnce = false;
    canMove = true;
    shootInterval = shootInterval + 1.0f;
    targetPoint = {screenRect.size.width * 0.5f, screenRect.size.height / 5 * 3};
    if (type == EnemyMoveTypeTwelve) velocity = {0, -1};
}

void NormalFly::dressAndFly(const Look& look) {
    if (look.loopDelay > 0) {
        const std::string prefix = look.frame;
        setSpriteFrame(prefix + "1.png");  // the size is known before the loop's first frame
        runAction(RepeatForever::create(LoadAnimationActionEndFrame(2, 1, look.loopDelay, prefix)));
    } else {
        setSpriteFrame(look.frame);
    }
    healthBar->setScaleX(look.barScaleX);
    keepHealthBarLevel();
    if (elite && look.eliteDoubles) {
        life = life + life;
        maxLife = life;
        runAction(RepeatForever::create(SpawnTintAction()));
    }
    scheduleUpdate();
}

void NormalFly::update(float dt) {
    if (death) return;
    if (secondPhase) hoverTime += dt;
    aliveTime += dt;
    move(moveType);
    if (canMove) setPosition(getPosition() + velocity * kFlySpeed);
    isInScreenRect();
    if (death) return;  // it left the screen: a hidden enemy neither fires nor touches

    shootTimer += dt;
    if (shootTimer >= shootInterval && !shotOnce) {
        if (shootInterval <= kSingleShotUpTo) shotOnce = true;
        shoot();
        shootTimer = kTimerAfterShot;
    }
    checkCollisionWithPlayer();
}

Rect NormalFly::GetDamageRect() {
    if (death) return Rect{0, 0, 0, 0};
    const Rect box = getBoundingBox();
    const Vec2 p = getPosition();
    const float w = box.size.width, h = box.size.height;
    return Rect{p.x - w / 3, p.y - h / 3, w / 3 + w / 3, h / 3 + h / 3};
}

void NormalFly::takeDamage(float amount) {
    if (death) return;
    healthBar->setPercent(life / maxLife);
    Enemy::takeDamage(amount);
}

bool NormalFly::runDeathAction() {
    healthBar->setVisible(false);
    explodeThenDie(5, 0.1f, "dl_pe_b_01");
    return true;
}

void NormalFly::Death() {
    Enemy::Death();
    hideAndLeavePool();
}

FiniteTimeAction* NormalFly::SpawnTintAction() {
    return Sequence::create(
        {TintTo::create(0.1f, Color3B{252, 0, 242}), TintTo::create(0.1f, Color3B{255, 255, 255})});
}

void NormalFly::takeRotate() {
    const double heading = std::atan2(static_cast<double>(velocity.y), static_cast<double>(velocity.x));
    const auto degrees = static_cast<float>((4.71 - heading) * 57.295780181884766);
    if (degrees == getRotation()) return;
    setRotation(degrees);
    keepHealthBarLevel();
}

// The bar stays the enemy's child but turns back by the enemy's turn, and its place is
// worked back from the screen into the enemy's own coordinates: level, centred above the
// art whatever way the art faces. The height above the middle is half the art's longer side,
// so the bar neither bobs as the enemy turns nor floats off over the empty corners of a
// turned frame.
void NormalFly::keepHealthBarLevel() {
    if (!healthBar) return;
    healthBar->setRotation(-getRotation());
    const Size art = getContentSize();
    const Vec2 middle = nodeToParentTransform().apply(Vec2{art.width / 2, art.height / 2});
    const Vec2 above = middle + Vec2{0, std::max(art.width, art.height) / 2 + kHealthBarGap};
    healthBar->setPosition(nodeToParentTransform().inverted().apply(above));
}

Vec2 NormalFly::selfGetLeftShootPos() {
    const Vec2 p = getPosition();
    return {p.x - getBoundingBox().size.width / 2, p.y};
}

Vec2 NormalFly::selfGetRightShootPos() {
    const Vec2 p = getPosition();
    return {p.x + getBoundingBox().size.width / 2, p.y};
}

BulletCache* NormalFly::enemyShots() {
    PlayingScene* battle = PlayingScene::current();
    return battle ? battle->getBulletCache() : nullptr;
}

Player* NormalFly::craft() {
    PlayingScene* battle = PlayingScene::current();
    return battle ? battle->getPlayer() : nullptr;
}
