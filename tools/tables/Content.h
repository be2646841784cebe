#pragma once
#include <string>
#include <vector>

namespace tables {

// The game data of content/, read and checked. Field names follow the content files; the
// table each one becomes is said in Tables.h.

struct Craft {
    int index = 0;  // unlock order, 0 first
    int maxLife = 0, maxAttack = 0, maxSpeed = 0;
    int priceGems = 0, priceCoins = 0;
    std::string display, shot, missile;  // frame-name prefixes
};

struct Upgrade {
    int craft = 0, level = 0;
    int life = 0, attack = 0, speed = 0;  // percentages of the craft's ceilings
    int weapon = 0, gun = 0, missiles = 0;
    int price = 0;  // coins for the step up from the level below
};

struct LevelEntry {
    int series = 0, level = 0;  // level counts from 1 within its series
    std::string titleZh, introZh, titleEn, introEn;
};

struct CoinPack {
    int coins = 0, gems = 0;
};

struct StorePack {
    std::string titleZh, titleEn, introZh, introEn;
    int life = 0, magnet = 0, shield = 0, bomb = 0, weapon = 0;
    int price = 0;
    std::string icon;
};

// One wave of a level script. The cells keep the text written in the content file (after
// checking it), since the level file stores plain decimal text.
struct ScriptRow {
    std::string time, kind, move, x, y, shot, spawn, count, drop, elite;
};

struct LevelScript {
    int level = 0;  // 0-based: "level-10.csv" is level 0
    std::vector<ScriptRow> rows;
};

struct Content {
    std::vector<Craft> crafts;
    std::vector<std::vector<Upgrade>> upgrades;   // [craft][level 0..9]
    std::vector<std::vector<LevelEntry>> series;  // [series][level]
    std::vector<CoinPack> coinPacks;
    std::vector<StorePack> storePacks;
    std::vector<LevelScript> scripts;  // by level
};

constexpr int kUpgradeLevels = 10;

// Reads every content file under `dir` (crafts.csv, upgrades.csv, levels.csv, coins.csv,
// store.csv, scripts/level-1N.csv) and checks each value against what the game accepts.
// Throws ContentError with the file and line of the first problem.
Content loadContent(const std::string& dir);

}  // namespace tables
