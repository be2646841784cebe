/*
 * Works out the gun's damage, shot speed and firing intervals from the chosen craft's figures and
 * the current kind and level. setShootType stores the kind and passes through setBulletLevel,
 * which derives the figures that depend on both. The side missiles keep a separate level, which a
 * timed boost replaces and later restores.
 */
#include "battle/PlayerShootComponent.h"

#include "engine/core/Create.h"

#include "battle/ChosenCraft.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/core/Log.h"

namespace {

// How fast the chosen craft shoots (x) and how hard it hits (y), from its ceilings and its
// upgrade level, each as a fraction.
double speedFactor() {
    // A ceiling of 80 and an upgrade figure of 50 give 0.8 * 0.5 = 0.4.
    return (chosen_craft::role()->getMaxSpeed() / 100.0) * (chosen_craft::config()->getSpeed() / 100.0);
}

double attackFactor() {
    return (chosen_craft::role()->getMaxAttack() / 100.0) * (chosen_craft::config()->getAttack() / 100.0);
}

}  // namespace

PlayerShootComponent* PlayerShootComponent::create() {
    return engine::create<PlayerShootComponent>();
}

bool PlayerShootComponent::init() {
    if (!Node::init()) return false;
    setIsShoot(false);
    setShootType(ShootPellet);
    return true;
}

void PlayerShootComponent::setShootType(int kind) {
    // Compared before bulletType changes: the same kind again raises the level, while a new kind
    // keeps it, or starts at 1 from 0.
    if (kind == bulletType)
        setBulletLevel(bulletLevel + 1);
    else if (bulletLevel == 0)
        setBulletLevel(1);
    bulletType = kind;
    setbulletName(engine::format("%s_%d.png", chosen_craft::config()->getAttackImg().c_str(), kind));
    double x = speedFactor();
    // A factor of 0.4 gives an interval of 0.16 s and a speed of 16. The laser's interval depends
    // on its level instead.
    if (kind == ShootNormal || kind == ShootPellet)
        shootInterval = static_cast<float>(0.2 - x * static_cast<double>(0.1f));
    if (kind == ShootNormal || kind == ShootPellet || kind == ShootLaser)
        bulletSpeed = static_cast<float>(20 - x * 10);
    // Repeated because damage depends on the kind, which has only now been stored.
    setBulletLevel(bulletLevel);
}

void PlayerShootComponent::setBulletLevel(int level) {
    bulletLevel = level > 8 ? 9 : level;
    bulletCount = bulletLevel;
    double y = attackFactor();
    if (bulletType == ShootNormal || bulletType == ShootPellet) {
        bulletDamage = static_cast<int>(y * 10);
    } else if (bulletType == ShootLaser) {
        // Whole-number division: level 2 gives 4 steps and 0.09 s, levels 5 to 9 give 1 step and
        // 0.06 s. The test avoids dividing by zero.
        int steps = bulletLevel > 0 ? 9 / bulletLevel : 9;
        shootInterval = static_cast<float>(steps * 0.01 + 0.05);
        bulletDamage = static_cast<int>(y * 20);
    }
}

void PlayerShootComponent::setAddWeaponLevel(int level) {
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
    // Set directly, since setAddWeaponLevel would cap it at 3.
    addWeaponLevel = 6;
    scheduleOnce(
        "endTemporaryAddWeapon", [this](float) { endTemporaryAddWeapon(); }, 1.0f);
}

void PlayerShootComponent::endTemporaryAddWeapon() {
    if (!boostActive) return;
    boostActive = false;
    missileInterval = 0.8f;
    addWeaponLevel = savedAddWeaponLevel;
}

void PlayerShootComponent::resetShootComponent() {
    boostActive = false;
    savedAddWeaponLevel = 0;
    // A timer left pending could cut short a boost started after the reset.
    unschedule("endTemporaryAddWeapon");
    IsShoot = false;
    addWeaponLevel = chosen_craft::config()->getAddAttackLevel();
    setShootType(ShootNormal);
}
