#pragma once
#include <optional>

// A battle without the menus, flown by the pilot: how the desktop shows and measures the game
// without a player. Negative values keep the profile's own series and level.
struct AutoplaySettings {
    int series = -1;
    int level = -1;
    unsigned seed = 1;
};

// Starts the battle of the profile's series and level (or the given ones) with the profile's
// chosen craft, and puts the pilot in charge of it.
void startAutoplayBattle(const AutoplaySettings& settings);
