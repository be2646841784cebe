#pragma once
#include <functional>
#include <optional>
#include <string>

// A battle chosen before launch, skipping the menus: by the desktop's flags, a test or a
// simulation. Negative values keep the profile's own series and level.
struct BattleChoice {
    int series = -1;
    int level = -1;
    bool pilot = false;           // flown by the autopilot rather than by the player's finger
    unsigned pilotSeed = 1;       // drawn at launch from the run's random source
    std::string reportFile = {};  // where the battle's report goes when it ends (none when empty)
    unsigned runSeed = 0;         // the run's seed, as the report gives it
};

// What the command line asks of the game for one run. Nothing here is stored in the profile.
struct LaunchOptions {
    std::string lang;     // "en" or "zh" for this run only; empty keeps the profile's
    bool silent = false;  // play on the silent audio device (a muted or headless run)
    std::optional<BattleChoice> battle;
};

// Starts a chosen battle. The battle lives above the application frame, so whoever builds
// the application (the game's top layer) hands this in.
using BattleStarter = std::function<void(const BattleChoice&)>;
