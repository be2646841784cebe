/*
 * Runs a boss from its entrance to its explosion; a derived boss supplies the body, the guns and
 * the attack steps. init sets size, life and timers, and SpawnAt sets the course, mounts the guns
 * and starts the per-frame update. Each update picks a new goal when near the old one, moves,
 * tests contact with the craft and calls shoot when the wait is over. Hit tests and contact use
 * the body's rectangles at the current position, not the sprite's box. The hit that destroys the
 * boss also reports the end of the level.
 */
#include "battle/enemies/bosses/BigBoss.h"

#include <algorithm>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/bullets/KuoSanDanMu.h"
#include "battle/craft/Player.h"
#include "battle/enemies/emitters/EnemyBulletEmitter.h"
#include "data/QoUserAppInfo.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "frame/AudioManager.h"
#include "kit/BaseProgress.h"

using namespace engine;

namespace {

constexpr float kHealthBarScaleX = 0.8f;
constexpr float kHealthBarScaleY = 0.3f;
constexpr float kGoalReached = 5;  // points from the goal at which the next one is drawn
constexpr float kFlashTime = 0.08f;
constexpr float kExplosionFrameTime = 0.15f;
constexpr int kExplosionFrames = 15;
constexpr float kCarrierFall = 1;  // points per frame

}  // namespace

// Base 100 gives 100 at series 0 and 900 at series 2 (100 + 4 * 100 * 2).
int BigBoss::getTheHealth(int base) {
    return base + 4 * base * QoUserAppInfo::ShareUserAppInfo()->nowSeries;
}

bool BigBoss::init() {
    if (!Enemy::init()) return false;
    points = kPoints;
    flashReady = true;
    shootTimer = 0;
    if (!addHealthBar(kHealthBarScaleY)) return false;
    // The first frame from the set-up on, so that the boss's size is known before it enters.
    setSpriteFrame(std::string(body_.framePrefix) + "1.png");
    // Kept from the first frame, so guns mounted later do not shift with whichever idle frame is
    // showing.
    bodyCentre_ = {getContentSize().width / 2, getContentSize().height / 2};
    life = maxLife = static_cast<float>(getTheHealth(body_.lifeBase));
    shootInterval = kFirstShootInterval;
    patternStep = 0;
    return true;
}

void BigBoss::SpawnAt(Vec2 point) {
    Enemy::SpawnAt(point);
    AudioManager::playBgMusic("gameboss2");
    // The course is straight down and is not corrected on the way, so the spawn point has to lie
    // near mid-width for the boss to come within kGoalReached of this first goal.
    velocity = {0, -1};
    life = maxLife;
    const Size win = Director::instance().getWinSize();
    targetPoint = {win.width * 0.5f, win.height / 5 * 3};
    // Under the body, centred whatever the body's width.
    healthBar->setScaleX(kHealthBarScaleX);
    healthBar->setPosition(bodyCentre_.x, 0);
    // A second entrance must not mount the guns twice.
    if (!emittersLoaded_) {
        emittersLoaded_ = true;
        loadEmitter();
    }
    scheduleUpdate();
    runIdleAction();
}

void BigBoss::runIdleAction() {
    runAction(RepeatForever::create(LoadAnimationActionEndFrame(2, 1, 0.05f, body_.framePrefix)));
}

void BigBoss::update(float dt) {
    if (death) return;
    // The heading changes only here, on arrival. A frame moves the boss 0.4 points, far less than
    // the 5-point reach, so it cannot step over a goal.
    if (getPosition().distance(targetPoint) <= kGoalReached) velocity = GetNextMoveToVeloc();
    if (canMove) setPosition(getPosition() + velocity * kWanderSpeed);
    isInScreenRect();
    if (death) return;
    checkCollisionWithPlayer();
    shootTimer += dt;
    if (shootTimer > shootInterval) {
        // shoot may set a new shootInterval, so the wait that follows belongs to the step just
        // run.
        shoot();
        shootTimer = 0;
    }
}

// Five goals, drawn alike: the three top corners and middle with the boss wholly on the
// screen, and two points at three fifths of the height.
Vec2 BigBoss::GetNextMoveToVeloc() {
    const Size win = Director::instance().getWinSize();
    const Rect box = getBoundingBox();
    const float bw = box.size.width, bh = box.size.height;
    // On a screen 480 high a box 100 high gives 430, where the boss's upper edge just meets the
    // screen's.
    const float top = win.height - bh / 2;
    const Vec2 goals[kWanderGoals] = {
        {bw / 2, top},
        {win.width * 0.5f, top},
        {win.width - bw / 2, top},
        {win.width / 5 * 2, win.height / 5 * 3},
        {win.width / 5 * 4, win.height / 5 * 3},
    };
    // A draw is below 1, but held to the last goal all the same.
    const double r = Random::shared().uniform();
    const int index = std::clamp(static_cast<int>(r * kWanderGoals), 0, kWanderGoals - 1);
    targetPoint = goals[index];
    const Vec2 toGoal = targetPoint - getPosition();
    const float distance = toGoal.length();
    // Already there: no heading (the next frame draws again) rather than a division by zero.
    if (!(distance > 0)) return {0, 0};
    return toGoal / distance;
}

Rect BigBoss::hitRect(size_t index) const {
    // getRectTwo may ask for a rectangle the body does not have; it gets an empty one.
    if (index >= body_.shape.count) return {};
    const Rect& shape = body_.shape.rects[index];
    const Vec2 p = getPosition();
    return {p.x + shape.origin.x, p.y + shape.origin.y, shape.size.width, shape.size.height};
}

BigBoss::HitArea BigBoss::hitArea() const {
    HitArea area{{}, body_.shape.count};
    for (size_t i = 0; i < area.count; ++i)
        area.rects[i] = hitRect(i);
    return area;
}

bool BigBoss::checkCollisionWithPoint(Vec2 point) {
    if (death) return false;
    const HitArea area = hitArea();
    for (size_t i = 0; i < area.count; ++i)
        if (area.rects[i].containsPoint(point)) return true;
    return false;
}

bool BigBoss::hitAreaMeets(Rect rect) const {
    const HitArea area = hitArea();
    for (size_t i = 0; i < area.count; ++i)
        if (area.rects[i].intersectsRect(rect)) return true;
    return false;
}

bool BigBoss::checkCollisionWithRect(Rect rect) {
    return !death && hitAreaMeets(rect);
}

void BigBoss::checkCollisionWithPlayer() {
    Player* craft = player();
    if (!craft || !craft->isHittable() || craft->getShield()) return;
    if (hitAreaMeets(craft->GetDamageRect())) craft->takeDamage(contactDamage());
}

void BigBoss::takeDamage(float amount) {
    // A hit on the wreck stops here, so the level's end is reported once.
    if (death) return;
    Enemy::takeDamage(amount);
    healthBar->setPercent(life / maxLife);
    if (death) {
        if (PlayingScene* battle = PlayingScene::current()) battle->currentLevelOver();
        return;
    }
    // Hits that land during a flash still do damage but start no second tint over the first.
    if (!flashReady) return;
    flashReady = false;
    runAction(Sequence::create({redFlash(), CallFunc::create([this] { TintEnd(); })}));
}

FiniteTimeAction* BigBoss::redFlash() {
    // Built new on each call, because BigBossFive runs one on its turret while the body may be
    // running another.
    return Sequence::create(
        {TintTo::create(kFlashTime, Color3B{255, 0, 0}), TintTo::create(kFlashTime, Color3B{255, 255, 255})});
}

void BigBoss::TintEnd() {
    flashReady = true;
}

bool BigBoss::runDeathAction() {
    // The wreck is all explosion: no bar under it.
    healthBar->setVisible(false);
    explodeThenDie(kExplosionFrames, kExplosionFrameTime, "dl_pe_b_03");
    return true;
}

void BigBoss::Death() {
    // The pickups drop where the boss is, so this comes before it is hidden and leaves.
    Enemy::Death();
    hideAndLeavePool();
}

Player* BigBoss::player() {
    PlayingScene* battle = PlayingScene::current();
    return battle ? battle->getPlayer() : nullptr;
}

void BigBoss::fire(EnemyBulletEmitter* gun, Vec2 offset, Player* target) {
    if (gun) gun->ShootAt(offset, target);
}

void BigBoss::launchSpreadCarrier(Vec2 from) {
    PlayingScene* battle = PlayingScene::current();
    BulletCache* pool = battle ? battle->getBulletCache() : nullptr;
    // Checked before the carrier is made, so none is created without a pool to take it.
    if (!pool) return;
    KuoSanDanMu* carrier = KuoSanDanMu::create();
    if (!carrier) return;
    carrier->setVisible(true);
    pool->shootBulletAt(from, {0, -kCarrierFall}, "dl_pe_b_061.png", false, carrier, 1.0f);
}
