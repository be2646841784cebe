/*
 * Carries an enemy through its life: placed, hit, wrecked, turned into pickups and taken off the
 * stage. A fatal hit goes from takeDamage to runDeathAction or straight to Death, which drops the
 * pickups through the battle. The death flag ties the steps together: once set, further damage is
 * ignored and the damage rectangle is empty. Kinds of enemy build on this by overriding the steps.
 */
#include "battle/enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "battle/DamageEffect.h"
#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "kit/BaseProgress.h"

using namespace engine;

namespace {

// The same number as kPointPickup, so a dropKind of 3 means no extra drop; point pickups come from
// the points alone.
constexpr int kNoExtraDrop = 3;
constexpr int kRandomToolDrop = -1;
constexpr int kPointPickup = 3;
constexpr float kContactDamage = 5.0f;
constexpr float kContactHalfSide = 3;
constexpr float kWreckSlowdown = 0.3f;
constexpr float kRemovalDelay = 2.0f;
constexpr const char* kRemovalKey = "removeFromParentxx";

}  // namespace

Enemy* Enemy::create() {
    return engine::create<Enemy>();
}

bool Enemy::init() {
    if (!Base::init()) return false;
    points = 1;
    dropKind = kNoExtraDrop;
    life = 1;
    maxLife = 1;
    shootTimer = 1;
    shootInterval = 1;
    spawnPoint = {0, 0};
    death = false;
    canMove = true;
    elite = false;
    velocity = {0, 0};
    setVisible(false);
    return true;
}

void Enemy::update(float) {}

void Enemy::SpawnAt(Vec2 point) {
    spawnPoint = point;
    setPosition(point);
    setVisible(true);
    death = false;
}

// Only notes the point and the elite flag: unlike the shorter SpawnAt, it neither moves nor shows
// the enemy.
void Enemy::SpawnAt(Vec2 point, EnemyMoveType, int, float, bool isElite) {
    spawnPoint = point;
    elite = isElite;
}

void Enemy::shoot() {}

// False makes takeDamage call Death at once. A kind that returns true must see to Death itself,
// for instance through explodeThenDie.
bool Enemy::runDeathAction() {
    return false;
}

Rect Enemy::GetDamageRect() {
    if (death) return Rect{0, 0, 0, 0};
    return unturnedBoundingBox();
}

// Every player's shot asks every enemy for this each frame. An enemy that is not turned
// (nearly all are) has as its bounding box the content rectangle scaled about the anchor
// and placed at the position, which is a few multiplications, not a matrix over four corners.
Rect Enemy::unturnedBoundingBox() const {
    if (getRotation() != 0 || isIgnoreAnchorPointForPosition()) return getBoundingBox();
    Size size = getContentSize();
    float sx = getScaleX(), sy = getScaleY();
    Vec2 anchor = getAnchorPointInPoints(), at = getPosition();
    float left = at.x - anchor.x * sx, bottom = at.y - anchor.y * sy;
    float width = size.width * sx, height = size.height * sy;
    // A mirrored enemy has a negative width: a left of 100 with a width of -40 becomes 60 and 40.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        bottom += height;
        height = -height;
    }
    return Rect{left, bottom, width, height};
}

bool Enemy::checkCollisionWithPoint(Vec2 point) {
    return isHittable() && GetDamageRect().containsPoint(point);
}

bool Enemy::checkCollisionWithRect(Rect rect) {
    return isHittable() && GetDamageRect().intersectsRect(rect);
}

void Enemy::takeDamage(float amount) {
    if (death) return;
    life -= amount;
    if (life > 0) return;

    RefPtr<Enemy> keep(this);  // a kind's Death may take it off the stage at once
    // Set before anything else runs, so a second hit in the same frame cannot score the points
    // twice.
    death = true;
    velocity = velocity * kWreckSlowdown;
    // Has to come before runDeathAction, or it would stop the explosion just started.
    stopAllActions();
    stopEmitters();
    if (!runDeathAction()) Death();
    if (PlayingScene* battle = PlayingScene::current()) {
        battle->setPoint(points);
        battle->setDamageEnemyCount();
    }
}

void Enemy::Death() {
    Base::Death();
    stopEmitters();
    SpawnArtAt(getPosition());
}

void Enemy::explodeThenDie(int frames, float frameTime, const std::string& prefix) {
    setColor(Color3B{255, 255, 255});
    runAction(Sequence::create(
        {LoadAnimationActionEndFrame(frames, 1, frameTime, prefix), CallFunc::create([this] { Death(); })}));
}

void Enemy::hideAndLeavePool() {
    death = true;
    setVisible(false);
    unscheduleAllCallbacks();
    // Scheduled after the clearing above, which would otherwise cancel the removal too.
    scheduleOnce(
        kRemovalKey, [this](float dt) { removeFromParentxx(dt); }, kRemovalDelay);
}

void Enemy::removeFromParentxx(float) {
    RefPtr<Enemy> keep(this);  // the pool's reference may be the last: this call ends first
    removeFromParent(true);
}

void Enemy::stopEmitters() {
    for (Node* child : getChildren()) {
        child->unscheduleAllCallbacks();
        child->stopAllActions();
    }
}

void Enemy::SpawnArtAt(Vec2 point) {
    if (dropKind == kRandomToolDrop) {
        double r = Random::shared().uniform();
        // 0.7 gives kind 2, 0.5 kind 1 and 0.2 kind 0, about a third each.
        int kind = r > 0.66 ? 2 : r > 0.33 ? 1 : 0;
        dropArticles(point, kind, 1);
    } else if (dropKind != kNoExtraDrop) {
        dropArticles(point, dropKind, 1);
    }
    // Whole tens count: 25 points give 2 medals, 4 for an elite. Under 10 points even an elite
    // gives none, as the doubling comes after the division.
    int medals = points / 10;
    if (elite) medals *= 2;
    if (medals > 0) dropArticles(point, kPointPickup, medals);
}

void Enemy::dropArticles(Vec2 point, int kind, int count) {
    if (PlayingScene* battle = PlayingScene::current()) battle->spawnArticleAt(point, kind, count);
}

void Enemy::checkCollisionWithPlayer() {
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    if (!craft || craft->getShield() || !craft->isHittable()) return;
    Vec2 p = getPosition();
    // Contact is judged by a 6 by 6 square around the enemy's position, not by its picture, so
    // brushing a wing tip costs nothing.
    Rect square{p.x - kContactHalfSide, p.y - kContactHalfSide, 2 * kContactHalfSide, 2 * kContactHalfSide};
    if (!square.intersectsRect(craft->GetDamageRect())) return;
    if (Node* layer = craft->getParent()) {
        if (DamageEffect* spark = DamageEffect::create()) {
            spark->setPosition(p);
            layer->addChild(spark);
        }
    }
    craft->takeDamage(kContactDamage);
}

float Enemy::lifeFraction() const {
    // Written this way round, it also returns 0 for a maxLife that is not a number.
    if (!(maxLife > 0)) return 0;
    // The last hit may take life below 0: -3 of 10 still reads as 0.
    return std::clamp(life / maxLife, 0.0f, 1.0f);
}

bool Enemy::addHealthBar(float scaleY) {
    healthBar = BaseProgress::create();
    if (!healthBar) return false;
    healthBar->setTag(kHealthBarTag);
    healthBar->setPercent(1.0f);
    healthBar->setScaleY(scaleY);
    addChild(healthBar);
    return true;
}
