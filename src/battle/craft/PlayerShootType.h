#pragma once

// The player's main gun: a row of straight shots, a fan of pellets, or a laser.
enum PlayerShootType { ShootNormal = 0, ShootPellet = 1, ShootLaser = 2 };
