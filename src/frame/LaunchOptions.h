#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

// A battle chosen before launch, skipping the menus: by the desktop's flags, a test or a
// simulation. Negative values keep the profile's own series and level.
struct BattleChoice {
    int series = -1;
    int level = -1;
    bool pilot = false;      // flown by the autopilot rather than by the player's finger
    unsigned pilotSeed = 1;  // drawn at launch from the run's random source
    // A boss practice: the level's boss at once, and nothing paid, unlocked or filed.
    bool practice = false;
    std::string reportFile = {};  // where the battle's report goes when it ends (none when empty)
    unsigned runSeed = 0;         // the run's seed, as the report gives it
    // The run ends once the battle is decided (won or lost), as a run with a report does: a
    // flight nobody watches (headless) has nothing else to wait for.
    bool endsRun = false;
    // Told once whether the report could be written.
    std::function<void(bool written)> reportWritten = {};
    // The craft (0 to 9) and its upgrade level (0 to 9) for this battle only, never saved:
    // negative keeps the profile's chosen craft and that craft's own upgrade level.
    int craft = -1;
    int upgrade = -1;
    // Each of the four tools' stock (0 to 9) for this battle only, never saved: negative keeps
    // the profile's own stocks.
    int tools = -1;
    std::string pilotModel = "perfect";  // how the autopilot plays (autoplay/PilotModel.h)
    // The battle fades in over the half second a battle reached through the menus takes
    // (touches off meanwhile), as a replay of such a battle must; otherwise it is on at once.
    bool fadeIn = false;
};

// What the command line asks of the game for one run. Nothing here is stored in the profile.
struct LaunchOptions {
    std::string lang;          // "en" or "zh" for this run only; empty keeps the profile's
    bool silent = false;       // play on the silent audio device (a muted or headless run)
    std::string updateServer;  // the update server's base URL for this run; empty: the build's
    // False: the profile is read and nothing of this run is saved (the autopilot flies on a
    // copy of the player's profile, or another copy of the game owns the data directory).
    bool saving = true;
    bool dataDirInUse = false;  // another copy of the game owns the data directory
    // The publisher key (Ed25519, hex) this run's updates must be signed with, in place of
    // the build's; empty: the build's.
    std::string updateKey;
    std::optional<BattleChoice> battle;
    // The settings store to play with in place of the data directory's, in memory only and
    // never saved: the profile a replayed battle began with (enciphered names and values, as
    // the store holds them).
    std::optional<std::map<std::string, std::string>> storeInMemory;
};

// How a chosen battle's level fits the level list of the series it would be fought in.
struct ChosenLevelCheck {
    int series = 0;      // the choice's series, or the player's own when it keeps that
    int levelCount = 0;  // the levels in the series' packaged list; 0 when there is no list
    bool fits = true;    // the chosen level is in the list (keeping the player's level fits)
};

// Reads the level list as the battle will (the resource root and search paths must be set).
// A choice that keeps the player's series reads it from the stored profile, or takes the
// first series for a player who has none yet, as a first run does; the writable directory
// must be set for that.
ChosenLevelCheck checkChosenLevel(const BattleChoice& choice);

// Starts a chosen battle. The battle lives above the application frame, so whoever builds
// the application (the game's top layer) hands this in.
using BattleStarter = std::function<void(const BattleChoice&)>;
