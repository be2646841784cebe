#pragma once

// The player's main gun: a row of straight shots, a fan of pellets, or a laser.
enum PlayerShootType { ShootNormal = 0, ShootPellet = 1, ShootLaser = 2 };

// Whether a number (a table's weapon cell, a pickup's offer) names one of the guns.
constexpr bool isPlayerShootType(int kind) {
    return kind >= ShootNormal && kind <= ShootLaser;
}
