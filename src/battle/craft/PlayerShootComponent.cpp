/*
 * Fires the craft's weapons on two clocks: update times the main gun, targetShoot the side
 * missiles. setShootType and setBulletLevel turn the chosen craft's figures into interval, shot
 * speed, count and damage, which the spawning methods then read. Shots go into the current
 * battle's pool, so without a battle nothing is fired. Neither weapon fires before setplayer has
 * named the craft and IsShoot is on.
 */
#include "battle/craft/PlayerShootComponent.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/bullets/JiGuangBullet.h"
#include "battle/bullets/TargetBullet.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/Player.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/AudioManager.h"

using namespace engine;

namespace {

// How fast the chosen craft shoots (x) and how hard it hits (y), from its ceilings and its
// upgrade level, each as a fraction.
double speedFactor() {
    // A ceiling of 80 at an upgrade of 50 gives 0.8 * 0.5 = 0.4.
    return (chosen_craft::role()->getMaxSpeed() / 100.0) * (chosen_craft::config()->getSpeed() / 100.0);
}

double attackFactor() {
    return (chosen_craft::role()->getMaxAttack() / 100.0) * (chosen_craft::config()->getAttack() / 100.0);
}

// Also catches a figure that is not a number.
float atLeast(float value, float least) {
    return value >= least ? value : least;
}

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 9;
constexpr float kMissileDamage = 2.0f;

}  // namespace

PlayerShootComponent* PlayerShootComponent::create() {
    return engine::create<PlayerShootComponent>();
}

bool PlayerShootComponent::init() {
    if (!Node::init()) return false;
    setIsShoot(false);
    // The gun starts as ShootNormal at level 2, so this counts as a change of kind and leaves the
    // level at 2.
    setShootType(ShootPellet);
    return true;
}

void PlayerShootComponent::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    // Time left over from an earlier stay on stage must not count towards the next salvo.
    sinceTargetShoot = 0;
    schedule("targetShoot",
             [this](float) {
                 float dt = sinceTargetShoot;
                 sinceTargetShoot = 0;
                 targetShoot(dt);
             },
             {.interval = kMissileCheckInterval});
}

void PlayerShootComponent::onExit() {
    unscheduleUpdate();
    unschedule("targetShoot");
    Node::onExit();
}

BulletCache* PlayerShootComponent::pool() const {
    PlayingScene* battle = PlayingScene::current();
    return battle ? battle->getPlayerBulletCache() : nullptr;
}

// Choosing the kind already in use raises the level by one; another kind keeps the level reached.
// The comparison therefore has to come before bulletType is overwritten.
void PlayerShootComponent::setShootType(int kind) {
    if (kind == bulletType)
        setBulletLevel(bulletLevel + 1);
    else if (bulletLevel == 0)
        setBulletLevel(1);
    bulletType = kind;
    setbulletName(engine::format("%s_%d.png", chosen_craft::config()->getAttackImg().c_str(), kind));
    double x = speedFactor();
    // With a speed factor of 0.4 the interval is 0.2 - 0.04 = 0.16 seconds; a factor of 1.6 would
    // give 0.04 and is held at 0.05. The laser's interval depends on its level and is set in
    // setBulletLevel.
    if (kind == ShootNormal || kind == ShootPellet)
        // The 0.1 is a float constant widened to double: 0.10000000149011612.
        shootInterval = atLeast(static_cast<float>(0.2 - x * static_cast<double>(0.1f)), kMinShootInterval);
    // A factor of 0.4 gives 20 - 4 = 16; from 1.5 up the minimum of 5 holds.
    if (kind == ShootNormal || kind == ShootPellet || kind == ShootLaser)
        bulletSpeed = atLeast(static_cast<float>(20 - x * 10), kMinBulletSpeed);
    // The call further up still worked with the old kind. This one works out the damage, and the
    // laser's interval, for the new kind.
    setBulletLevel(bulletLevel);
}

void PlayerShootComponent::setBulletLevel(int level) {
    bulletLevel = std::clamp(level, kMinLevel, kMaxLevel);
    bulletCount = bulletLevel;
    double y = attackFactor();
    if (bulletType == ShootNormal || bulletType == ShootPellet) {
        // The cast drops the fraction: an attack factor of 0.48 gives 4.8 and so 4 damage.
        bulletDamage = static_cast<int>(y * 10);
    } else if (bulletType == ShootLaser) {
        // The division is between integers: level 1 gives 9 and 0.14 seconds, level 4 gives 2 and
        // 0.07, levels 5 to 9 all give 1 and 0.06. The clamp above keeps the divisor from being 0.
        shootInterval = static_cast<float>((kMaxLevel / bulletLevel) * 0.01 + 0.05);
        bulletDamage = static_cast<int>(y * 20);
    }
}

void PlayerShootComponent::setAddWeaponLevel(int level) {
    // Three missiles a wing is the most an upgrade gives: level 2 plus 2 makes 4 and ends as 3.
    addWeaponLevel = level > 2 ? 3 : level;
    missileInterval = 1.5f;
}

void PlayerShootComponent::setAddWeaponLevelAdd(int n) {
    addWeaponLevel += n;
    setAddWeaponLevel(addWeaponLevel);
}

void PlayerShootComponent::temporaryAddAddWeapon() {
    boostActive = true;
    savedAddWeaponLevel = addWeaponLevel;
    missileInterval = 0.2f;
    // Written directly, because setAddWeaponLevel would cut the 6 to 3 and slow the missiles to
    // 1.5 seconds.
    addWeaponLevel = 6;
    scheduleOnce(
        "endTemporaryAddWeapon", [this](float) { endTemporaryAddWeapon(); }, 1.0f);
}

void PlayerShootComponent::endTemporaryAddWeapon() {
    // After resetShootComponent has ended the boost, the saved level must not overwrite the one it
    // set.
    if (!boostActive) return;
    boostActive = false;
    missileInterval = 0.8f;
    addWeaponLevel = savedAddWeaponLevel;
}

void PlayerShootComponent::resetShootComponent() {
    boostActive = false;
    savedAddWeaponLevel = 0;
    unschedule("endTemporaryAddWeapon");
    // The gun stays silent after a lost life until setIsShoot turns it on again.
    IsShoot = false;
    addWeaponLevel = chosen_craft::config()->getAddAttackLevel();
    setShootType(ShootNormal);
}

void PlayerShootComponent::update(float dt) {
    // Time is counted even while firing is barred, so the first volley can leave as soon as firing
    // is allowed.
    shootTimer += dt;
    sinceTargetShoot += dt;
    BulletCache* bullets = pool();
    if (!IsShoot || !player || !bullets || !bullets->getcanShoot()) return;
    if (!(shootTimer > shootInterval)) return;
    AudioManager::playEffectMusic("ef_shoot");
    Vec2 from = player->GetShootPos();
    switch (bulletType) {
        case ShootNormal:
            startSpawnNormalBullet(from);
            break;
        case ShootPellet:
            startSpawnPelletBullet(from);
            break;
        case ShootLaser:
            startSpawnLaserBullet(from);
            break;
        default:
            break;
    }
    player->playShootEffect(bulletType);
    // Set to 0 rather than reduced by the interval: a long frame yields one volley, not several to
    // catch up.
    shootTimer = 0;
}

// A row of straight shots 8 points apart, centred on the gun; the middle ones start highest.
void PlayerShootComponent::startSpawnNormalBullet(Vec2 from) {
    BulletCache* bullets = pool();
    const int n = bulletCount;
    const float level = static_cast<float>(bulletLevel);
    const float count = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float x = from.x - 4 * (count + 1) + 8 * static_cast<float>(i + 1);
        const float d = static_cast<float>(i) - (count - 1) / 2;
        // At level 3 the middle shot starts at 4 * 8 - 24 - 6 = 2 points above the gun and the
        // outer two about 2.3 below it. The root never sees a negative number, since d is at most
        // half of count - 1 either way.
        const float y =
            from.y - 8 * count - 2 * level + 4 * std::sqrt(16 * (count - 1) * (count - 1) - 16 * d * d);
        if (Bullet* shot = Bullet::create())
            bullets->shootBulletAt({x, y}, {0, bulletSpeed}, bulletName, true, shot,
                                   static_cast<float>(bulletDamage));
    }
}

// Pairs of pellets 4.2 points apart, the outer pairs fanning out at a growing angle.
void PlayerShootComponent::startSpawnPelletBullet(Vec2 from) {
    BulletCache* bullets = pool();
    const int n = bulletCount;
    const float level = static_cast<float>(bulletLevel);
    const float count = static_cast<float>(n);
    float x = from.x - 4 * (count + 1);
    for (int i = 0; i < n; ++i) {
        const float d = static_cast<float>(i) - (count - 1) / 2;
        const float y =
            from.y - 8 * count - 3 * level + 4 * std::sqrt(16 * (count - 1) * (count - 1) - 16 * d * d);
        // Normalizing first gives inner and outer pellets the same speed. With three pairs and a
        // speed of 16, the left pair's (-1, 32) becomes about (-0.5, 16).
        const Vec2 velocity = Vec2{d, 2 * bulletSpeed}.normalized() * bulletSpeed;
        for (int shot = 0; shot < 2; ++shot) {
            // x runs on from pair to pair, so neighbouring pairs are also 4.2 points apart.
            x += 4.2f;
            if (Bullet* pellet = Bullet::create())
                bullets->shootBulletAt({x, y}, velocity, bulletName, true, pellet,
                                       static_cast<float>(bulletDamage));
        }
    }
}

// One segment a volley at any level; a higher level only shortens the interval. The pool is used
// unchecked because update has already tested it.
void PlayerShootComponent::startSpawnLaserBullet(Vec2 from) {
    if (JiGuangBullet* segment = JiGuangBullet::create())
        pool()->shootBulletAt({from.x, from.y + 25}, {0, bulletSpeed}, bulletName, true, segment,
                              static_cast<float>(bulletDamage));
}

void PlayerShootComponent::targetShoot(float dt) {
    missileTimer += dt;
    if (!(missileTimer > missileInterval)) return;
    // Cleared before the tests below, so time spent unable to fire is not saved up for an
    // immediate salvo.
    missileTimer = 0;
    if (!IsShoot || addWeaponLevel == 0 || !player || !pool()) return;
    if (boostActive) AudioManager::playEffectMusic("pet_bullet_fire");
    targetBulletshoot(player->GetLeftShootPosition(), -1);
    targetBulletshoot(player->GetRightShootPosition(), 1);
}

// One wing's salvo: the first missile leaves sideways, the later ones sideways and down.
void PlayerShootComponent::targetBulletshoot(Vec2 from, float side) {
    BulletCache* bullets = pool();
    const std::string& frame = chosen_craft::config()->getAddAttackImg();
    for (int i = 0; i < addWeaponLevel; ++i) {
        // On the left wing (side -1) the missiles leave with (-1, 0), (-2, -1), (-3, -2) and so
        // on.
        Vec2 velocity{static_cast<float>(i + 1) * side, -static_cast<float>(i)};
        if (TargetBullet* missile = TargetBullet::create()) {
            missile->setallowedTarget(true);  // it may seek an enemy
            // The name is the prefix of the missile's two flapping frames.
            bullets->shootBulletAt(from, velocity, frame, true, missile, kMissileDamage);
        }
    }
}
