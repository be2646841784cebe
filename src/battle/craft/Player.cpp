/*
 * Takes the player's craft through entry, flight, damage and loss. init builds the effects and the
 * move and shoot components but leaves the craft hidden; spawn shows it and starts its updates. A
 * fatal takeDamage spends a life and plays the explosion, whose end calls Death to spawn again or
 * end the game. isdeath covers both the explosion and the blinking entry, so it also means the
 * craft cannot be hit. The battle and the shoot component may be absent and are tested before use.
 */
#include "battle/craft/Player.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/PlayerMoveComponent.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/craft/ShieldEffect.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Player::init() {
    if (!Base::init()) return false;
    setPositionConstrained(true);
    setVisible(false);
    isdeath = false;
    shield = false;
    velocity = {0, 0};
    // 2 is neither the resting 0 nor the sideways 1, so stateDe starts no idle animation until
    // this changes.
    moving = 2;

    double maxLife = chosen_craft::role()->getMaxLife();
    double life = chosen_craft::config()->getLife();
    // Both records count in percent of a base of 5: a maximum life of 200 and a life of 150 give 2
    // * 1.5 * 5 = 15.
    health = healthMax = static_cast<float>((maxLife / 100.0) * (life / 100.0) * 5);

    death_Action = LoadAnimationActionEndFrame(8, 1, 0.1f, "dl_pe_a_01");

    shootEffect = Sprite::create();
    shootEffect->setVisible(false);
    addChild(shootEffect, -1);

    shieldEffect = ShieldEffect::create();
    if (shieldEffect) {
        shieldEffect->setVisible(false);
        addChild(shieldEffect, -1);
    }

    moveComponent = PlayerMoveComponent::create();
    if (moveComponent) {
        moveComponent->setcomponentParent(this);
        addChild(moveComponent);
    }

    setshootComponent(PlayerShootComponent::create());
    return true;
}

// The old component is detached before the new one takes its place, so two never fire together.
// The new one starts silent until spawn opens fire. Null is allowed and leaves the craft without a
// gun.
void Player::setshootComponent(PlayerShootComponent* component) {
    if (shootComponent) shootComponent->removeFromParent();
    shootComponent = component;
    if (!component) return;
    component->setIsShoot(false);
    component->setplayer(this);
    addChild(component);
}

void Player::update(float) {
    setPosition(getPosition() + velocity);
    if (!isdeath) stateDe();
}

void Player::setShield(bool on) {
    shield = on;
    if (shieldEffect) shieldEffect->setVisible(on);
}

void Player::playShootEffect(int) {}

void Player::addPlayerLife() {
    lifeCount += 1;
    // A maximum of 0 stays 0 and only the count grows; after setPlayerLife(3), one more life makes
    // both 4.
    if (lifeMax != 0) lifeMax += 1;
    if (PlayingScene* battle = PlayingScene::current()) battle->drawPlayerlife(lifeCount);
}

void Player::setPlayerLife(int lives) {
    lifeMax = lives;
    lifeCount = lives;
}

void Player::setTemporityAddWeapon() {
    if (shootComponent) shootComponent->temporaryAddAddWeapon();
}

void Player::setAddWeaponLevelAdd(int n) {
    if (shootComponent) shootComponent->setAddWeaponLevelAdd(n);
}

void Player::setWeaponLevelAdd(int n) {
    if (shootComponent) shootComponent->setWeaponLevelAdd(n);
}

void Player::setPlayerWeaponLevel(int level, int kind, int sideLevel) {
    if (!shootComponent) setshootComponent(PlayerShootComponent::create());
    if (!shootComponent) return;
    // A gun the craft does not have would never fire: it flies with the straight gun.
    if (!isPlayerShootType(kind)) {
        engine::Log::warnOnce(
            engine::format("craft-weapon:%d", kind),
            engine::format("the craft's weapon %d is not a gun; it flies with the straight gun", kind));
        kind = ShootNormal;
    }
    shootComponent->setShootType(kind);
    shootComponent->setBulletLevel(level);
    shootComponent->setAddWeaponLevel(sideLevel);
}

void Player::spawn() {
    unscheduleAllCallbacks();
    setVisible(true);
    Size win = Director::instance().getWinSize();
    setPosition(Vec2{win.width / 2, 100});
    moving = 0;
    // Set on entry as well as on loss: GetDamageRect stays empty during the blinking, while
    // canEatArt already lets the craft collect articles.
    isdeath = true;
    canEatArt = true;

    // Two seconds of idle animation and blinking in which nothing can hit the craft.
    auto* idle = idle_Action ? dynamic_cast<FiniteTimeAction*>(idle_Action.get()) : nullptr;
    // A clone is run because idle_fun starts the stored action itself later.
    runAction(Sequence::create({Spawn::create({idle ? idle->clone() : nullptr, Blink::create(2.0f, 5)}),
                                CallFunc::create([this] { BlinkEnd(); })}));
    scheduleUpdate();
    // A revive brings back a craft whose last loss left the bar empty.
    if (PlayingScene* battle = PlayingScene::current()) battle->showPlayerHealth(health / healthMax);
    if (shootComponent) shootComponent->setIsShoot(true);
    RoleConfigObject* config = chosen_craft::config();
    // Every spawn, a revive included, sets the gun back to the config's levels, so levels gained
    // in the last life do not carry over.
    setPlayerWeaponLevel(config->getAttackLevel(), config->getAttackType(), config->getAddAttackLevel());
}

Vec2 Player::GetShootPos() {
    return getPosition() + Vec2{0, 5};
}

int Player::GetWeaponLevel() {
    return shootComponent ? shootComponent->getBulletLevel() : 1;
}
int Player::GetWeaponType() {
    return shootComponent ? shootComponent->getBulletType() : 0;
}
int Player::GetShootComponentAddWeaponLevel() {
    return shootComponent ? shootComponent->getAddBulletLevel() : 0;
}

// A 20 by 20 square centred on the craft, whatever its picture's size: at (100, 200) it spans 90
// to 110 and 190 to 210.
Rect Player::GetDamageRect() {
    if (isdeath) return Rect{0, 0, 0, 0};
    Vec2 p = getPosition();
    return Rect{p.x - 10, p.y - 10, 20, 20};
}

Rect Player::GetEatArtRect() {
    // Tests canEatArt rather than isdeath, which is why pickups work during the entry when hits do
    // not.
    if (!canEatArt) return Rect{0, 0, 0, 0};
    Vec2 p = getPosition();
    return Rect{p.x - 10, p.y - 10, 20, 20};
}

void Player::stateDe() {
    if (moving == 0) idle_fun();
}

void Player::idle_fun() {
    // This is reached on every update at rest; the count check keeps the animation from being
    // started again while any action runs.
    if (idle_Action && getNumberOfRunningActions() == 0) runAction(idle_Action);
}

void Player::move_fun() {
    if (move_Action && getNumberOfRunningActions() == 0) runAction(move_Action);
}

bool Player::isOutsideScreenArea() {
    return getBoundingBox().intersectsRect(screenRect);
}

Vec2 Player::constrainPosition(Vec2 p) {
    // Only sideways speed counts: a craft flying straight up or down is still at rest for the
    // animation.
    moving = std::fabs(velocity.x) > 0.1f ? 1 : 0;
    if (isOutsideScreenArea()) {
        Size win = Director::instance().getWinSize();
        Size size = getContentSize();
        // Keeps half the picture inside each edge: a craft 60 wide on a screen 320 wide stays
        // between x = 30 and x = 290.
        if (p.x < size.width / 2)
            p.x = size.width / 2;
        else if (p.x > win.width - size.width / 2)
            p.x = win.width - size.width / 2;
        if (p.y < size.height / 2)
            p.y = size.height / 2;
        else if (p.y > win.height - size.height / 2)
            p.y = win.height - size.height / 2;
    }
    return p;
}

void Player::takeDamage(float amount) {
    if (shield) return;
    // The boss is down: what is still flying as the level ends cannot cost the won level.
    if (PlayingScene* battle = PlayingScene::current(); battle && battle->isLevelWon()) return;
    health -= amount;
    if (PlayingScene* battle = PlayingScene::current()) battle->showPlayerHealth(health / healthMax);
    if (health > 0) return;
    health = 0;
    // A craft already lost or still entering stops at zero health here, so one loss cannot spend
    // two lives.
    if (isdeath) return;

    // Stops the craft drifting on its velocity while it explodes; spawn schedules the updates
    // again.
    unscheduleUpdate();
    lifeCount = std::max(0, lifeCount - 1);
    // The profile's lives are the player's stock across battles: one is spent.
    QoUserAppInfo::ShareUserAppInfo()->spendLife();

    // Refilled here because spawn only reads health to draw the bar.
    health = healthMax;
    isdeath = true;
    canEatArt = false;
    // The bar shows the health of the life to come: full, or empty when none is left.
    if (PlayingScene* battle = PlayingScene::current()) battle->showPlayerHealth(lifeCount > 0 ? 1.0f : 0.0f);
    if (shootEffect) shootEffect->setVisible(false);
    if (shootComponent) shootComponent->setIsShoot(false);
    // Must come before resetShootComponent, since the drops depend on the gun levels held at the
    // moment of loss.
    OTArticle();
    if (shootComponent) shootComponent->resetShootComponent();
    if (PlayingScene* battle = PlayingScene::current()) battle->showWeaponReset();
    if (PlayingScene* battle = PlayingScene::current()) battle->drawPlayerlife(lifeCount);

    // Ends idle or other running actions first, so only the explosion plays and its end leads to
    // Death.
    stopAllActions();
    auto* explosion = death_Action ? dynamic_cast<FiniteTimeAction*>(death_Action.get()) : nullptr;
    runAction(
        Sequence::create({explosion ? explosion->clone() : nullptr, CallFunc::create([this] { Death(); })}));
}

void Player::Death() {
    if (lifeCount > 0) {
        spawn();
    } else if (PlayingScene* battle = PlayingScene::current()) {
        battle->gameOver();
    }
}

void Player::OTArticle() {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !shootComponent) return;
    Vec2 p = getPosition();
    // The two thresholds differ: the main gun drops two articles from level 4, the side gun one
    // from level 3. The second article is set 15 points off on both axes so that the pair does not
    // overlap exactly.
    if (shootComponent->getBulletLevel() > 3) {
        battle->spawnArticleAt(p, 1, 1);
        battle->spawnArticleAt(p + Vec2{15, 15}, 1, 1);
    }
    if (shootComponent->getAddBulletLevel() >= 3) battle->spawnArticleAt(p, 0, 1);
}
