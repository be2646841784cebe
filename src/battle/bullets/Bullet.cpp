#include "battle/bullets/Bullet.h"

#include <cmath>

#include "battle/DamageEffect.h"
#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

// A hit spark where the shot landed, on the given layer (it runs and removes itself).
void sparkAt(Vec2 point, Node* layer) {
    if (!layer) return;
    if (DamageEffect* spark = DamageEffect::create()) {
        spark->setPosition(point);
        layer->addChild(spark);
    }
}

}  // namespace

Bullet* Bullet::create() {
    return engine::create<Bullet>();
}

bool Bullet::init() {
    if (!Base::init()) return false;
    Size win = Director::instance().getWinSize();
    screenRect = Rect{0, 0, win.width, win.height};
    damage = 1;
    isPlayerBullet = false;
    hitsLeft = 1;
    ended = false;
    setSpriteFrame(kDefaultFrame);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Bullet::shootBulletAt(Vec2 start, Vec2 v, const std::string& frameName, bool playerBullet,
                           int wholeDamage) {
    damage = static_cast<float>(wholeDamage);
    velocity = v;
    RotateToDegree(v);
    setPosition(start);
    setVisible(true);
    isPlayerBullet = playerBullet;
    if (!frameName.empty()) setSpriteFrame(frameName);
    unscheduleAllCallbacks();
    scheduleUpdate();
}

void Bullet::RotateToDegree(Vec2 direction) {
    if (direction.x == 0 && direction.y == 0) return;  // no direction: keep the last turn
    // 1.57 rather than a right angle: a shot flying straight up stands at -0.046 degrees.
    double angle = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x));
    setRotation(static_cast<float>((1.57 - angle) * 57.29578));
}

void Bullet::Move() {
    setPosition(getPosition() + velocity);
}

void Bullet::update(float) {
    if (hitsLeft == 0 || ended) return;
    Move();
    isInScreenRect();
    if (ended) return;  // left the screen: removed, nothing more runs on it
    if (isPlayerBullet)
        checkCollisionWithEnemys();
    else
        checkCollisionWithPlayer();
}

void Bullet::checkCollisionWithEnemys() {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    EnemyCache* pool = battle->getEnemyCache();
    if (!pool) return;
    Vec2 at = getPosition();
    Enemy* enemy = pool->enemyAtPoint(at);
    if (!enemy) return;

    RefPtr<Bullet> keep(this);  // our own end may release us; the enemy still needs the damage
    float dealt = damage;
    hitsLeft -= 1;
    Layer* actors = battle->getPlayerLayer();
    sparkAt(at, actors ? actors->getParent() : nullptr);
    takeDamage(dealt);
    enemy->takeDamage(dealt);
}

void Bullet::checkCollisionWithPlayer() {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    Player* craft = battle->getPlayer();
    if (!craft || craft->getShield() || !craft->isHittable()) return;
    Vec2 at = getPosition();
    if (!craft->GetDamageRect().containsPoint(at)) return;

    RefPtr<Player> keepCraft(craft);
    float dealt = damage;  // read before the bullet ends: an enemy shot goes at once
    hitsLeft -= 1;
    sparkAt(at, craft->getParent());
    takeDamage(dealt);
    craft->takeDamage(dealt);
}

void Bullet::takeDamage(float) {
    if (ended) return;
    if (!isPlayerBullet) {
        Death();
        return;
    }
    // Four hit frames at 0.01 s, standing where it hit, then gone.
    runAction(Sequence::create(
        {LoadAnimationActionEndFrame(4, 1, 0.01f, "dl_pe_b_04"), CallFunc::create([this] { Death(); })}));
}

void Bullet::Death() {
    ended = true;
    removeFromParent(true);
}
