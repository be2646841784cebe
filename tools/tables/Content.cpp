/*
 * Loads the game's content tables from CSV and refuses the whole set at the first bad value. Each
 * reader checks its header, then turns cells into fields by column number, so the header list and
 * the column numbers must change together. Order checks make an entry's position in its vector
 * agree with the number written in the file, which lets later code index directly. loadContent
 * runs the readers and then compares the tables with each other.
 */
#include "tools/tables/Content.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tools/tables/Csv.h"

namespace tables {

namespace {

// A checked whole-number cell.
int intIn(const CsvTable& t, const CsvRow& row, size_t column, int low, int high) {
    // cellInt has already refused text that is not a whole number; both bounds here are inclusive.
    const int value = cellInt(t, row, column);
    if (value < low || value > high)
        throw ContentError(t.where(row) + ": " + t.header()[column] + " " + std::to_string(value) +
                           " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

// Returns a reference into the row, so it must be copied before the table goes away; the readers
// do so by assigning it to a string field.
const std::string& textCell(const CsvTable& t, const CsvRow& row, size_t column) {
    const std::string& text = row.cells.at(column);
    if (text.empty()) throw ContentError(t.where(row) + ": " + t.header()[column] + " is empty");
    return text;
}

// Never returns, so code after a failed check can rely on the condition that was tested.
void fail(const CsvTable& t, const CsvRow& row, const std::string& message) {
    throw ContentError(t.where(row) + ": " + message);
}

// Fits a 32-bit int, whose largest value is 2147483647.
constexpr int kMaxPrice = 1000000000;

std::vector<Craft> readCrafts(const std::string& path) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"craft", "life", "attack", "speed", "gems", "coins", "display", "shot", "missile"});
    std::vector<Craft> crafts;
    for (const auto& row : t.rows()) {
        Craft c;
        c.index = intIn(t, row, 0, 0, 1000);
        // The third row must hold 2, so a gap, a repeat or a swapped pair fails here. Upgrades
        // refer to crafts by this number.
        if (c.index != static_cast<int>(crafts.size()))
            fail(t, row, "crafts must be numbered 0, 1, 2 ... in order");
        // Ceilings above 100 would draw the craft screen's stat bars past their frame.
        c.maxLife = intIn(t, row, 1, 1, 100);
        c.maxAttack = intIn(t, row, 2, 1, 100);
        c.maxSpeed = intIn(t, row, 3, 1, 100);
        c.priceGems = intIn(t, row, 4, 0, kMaxPrice);
        c.priceCoins = intIn(t, row, 5, 0, kMaxPrice);
        c.display = textCell(t, row, 6);
        c.shot = textCell(t, row, 7);
        c.missile = textCell(t, row, 8);
        crafts.push_back(std::move(c));
    }
    if (crafts.empty()) throw ContentError(path + ": no crafts");
    return crafts;
}

// craftCount must be at least 1, or the range for the craft column would be empty; readCrafts
// ensures that by refusing an empty table.
std::vector<std::vector<Upgrade>> readUpgrades(const std::string& path, size_t craftCount) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"craft", "level", "life", "attack", "speed", "weapon", "gun", "missiles", "price"});
    std::vector<std::vector<Upgrade>> upgrades(craftCount);
    for (const auto& row : t.rows()) {
        Upgrade u;
        // This range check is what keeps the index into upgrades below within bounds.
        u.craft = intIn(t, row, 0, 0, static_cast<int>(craftCount) - 1);
        u.level = intIn(t, row, 1, 0, kUpgradeLevels - 1);
        auto& ladder = upgrades[static_cast<size_t>(u.craft)];
        // Only the order within one craft counts, so rows of different crafts may be mixed: (0,0),
        // (1,0), (0,1) as craft and level is accepted. A repeated level fails, because the ladder
        // has already grown past it.
        if (u.level != static_cast<int>(ladder.size()))
            fail(t, row, "the levels of craft " + std::to_string(u.craft) + " must run 0..9 in order");
        u.life = intIn(t, row, 2, 1, 100);
        u.attack = intIn(t, row, 3, 1, 100);
        u.speed = intIn(t, row, 4, 1, 100);
        u.weapon = intIn(t, row, 5, 0, 2);
        // The gun starts every life at this level; level 0 would fire nothing (and the laser
        // divides by it).
        u.gun = intIn(t, row, 6, 1, 9);
        u.missiles = intIn(t, row, 7, 0, 3);
        u.price = intIn(t, row, 8, 0, kMaxPrice);
        ladder.push_back(u);
    }
    // The order check above cannot notice a ladder that stops early, such as one with levels 0 to
    // 7 only, or a craft with no rows at all.
    for (size_t craft = 0; craft < craftCount; ++craft)
        if (upgrades[craft].size() != kUpgradeLevels)
            throw ContentError(path + ": craft " + std::to_string(craft) + " has " +
                               std::to_string(upgrades[craft].size()) + " upgrade levels, not 10");
    return upgrades;
}

std::vector<std::vector<LevelEntry>> readLevels(const std::string& path) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"series", "level", "title_zh", "intro_zh", "title_en", "intro_en"});
    std::vector<std::vector<LevelEntry>> series;
    for (const auto& row : t.rows()) {
        LevelEntry e;
        e.series = intIn(t, row, 0, 0, 100);
        // A number equal to the current count opens a new series. With one series read, 1 opens
        // the second; 0 stays in the first; 3 opens nothing and fails the next check. Going back
        // to 0 once series 1 is open fails too.
        if (e.series == static_cast<int>(series.size())) series.emplace_back();
        // Must come before series.back() is used: if the first row says 1, no series exists yet
        // and this check stops it.
        if (e.series != static_cast<int>(series.size()) - 1)
            fail(t, row, "series must be listed 0, 1, 2 ... one after another");
        e.level = intIn(t, row, 1, 1, 1000);
        // Levels count from 1, so a series holding two levels expects 3 next.
        if (e.level != static_cast<int>(series.back().size()) + 1)
            fail(t, row, "the levels of a series must be numbered 1, 2, 3 ... in order");
        e.titleZh = textCell(t, row, 2);
        e.introZh = textCell(t, row, 3);
        e.titleEn = textCell(t, row, 4);
        e.introEn = textCell(t, row, 5);
        series.back().push_back(std::move(e));
    }
    if (series.empty()) throw ContentError(path + ": no levels");
    return series;
}

std::vector<CoinPack> readCoinPacks(const std::string& path) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"coins", "gems"});
    std::vector<CoinPack> packs;
    // Both sides of the exchange must be at least 1, so no pack is free or empty.
    for (const auto& row : t.rows())
        packs.push_back({intIn(t, row, 0, 1, kMaxPrice), intIn(t, row, 1, 1, kMaxPrice)});
    if (packs.empty()) throw ContentError(path + ": no coin packs");
    return packs;
}

std::vector<StorePack> readStorePacks(const std::string& path) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"title_zh", "title_en", "intro_zh", "intro_en", "life", "magnet", "shield", "bomb",
                    "coins", "icon", "weapon"});
    std::vector<StorePack> packs;
    for (const auto& row : t.rows()) {
        StorePack p;
        p.titleZh = textCell(t, row, 0);
        p.titleEn = textCell(t, row, 1);
        p.introZh = textCell(t, row, 2);
        p.introEn = textCell(t, row, 3);
        p.life = intIn(t, row, 4, 0, 99);
        p.magnet = intIn(t, row, 5, 0, 99);
        p.shield = intIn(t, row, 6, 0, 99);
        p.bomb = intIn(t, row, 7, 0, 99);
        // The column headed coins is what the pack costs, not something it contains.
        p.price = intIn(t, row, 8, 1, kMaxPrice);
        p.icon = textCell(t, row, 9);
        p.weapon = intIn(t, row, 10, 0, 99);
        // None of the counts can be negative, so a sum of 0 means that each of them is 0.
        if (p.life + p.magnet + p.shield + p.bomb + p.weapon == 0) fail(t, row, "the pack holds nothing");
        packs.push_back(std::move(p));
    }
    if (packs.empty()) throw ContentError(path + ": no store packs");
    return packs;
}

// One level script, checked against what the level controller and the enemies accept.
LevelScript readScript(const std::string& path, int level) {
    const CsvTable t = CsvTable::load(path);
    t.expectHeader({"time", "kind", "move", "x", "y", "shot", "spawn", "count", "drop", "elite"});
    LevelScript script;
    script.level = level;
    // Starting from 0 also refuses a negative time in the first row.
    double lastTime = 0;
    for (const auto& row : t.rows()) {
        const double time = cellDecimal(t, row, 0);
        // Equal times are allowed, so several waves can start together.
        if (time < lastTime) fail(t, row, "times must not go down");
        lastTime = time;
        // The results of these intIn calls are dropped: they are made only for the exception they
        // throw on a bad cell.
        intIn(t, row, 1, 1, 10);  // the regular enemy kinds
        intIn(t, row, 2, 1, 12);  // the flight patterns
        const double x = cellDecimal(t, row, 3);
        // Comparing with -1 exactly works because -1 has an exact double value, so "-1" and "-1.0"
        // both pass, while -0.5 is refused.
        if (x != -1 && (x < 0 || x > 1)) fail(t, row, "x must be -1 (random) or within 0..1");
        const double y = cellDecimal(t, row, 4);
        // An enemy placed above the top edge is outside the screen and removed at once.
        if (y <= 0 || y > 1) fail(t, row, "y must be within 0..1 (1 is the top edge)");
        if (cellDecimal(t, row, 5) < 0) fail(t, row, "shot must not be negative");
        intIn(t, row, 6, 1, 5);
        intIn(t, row, 7, 1, 100);
        intIn(t, row, 8, -1, 3);  // the pickup kinds, or none
        intIn(t, row, 9, 0, 1);
        const auto& c = row.cells;
        // Stores the cells as written, so "0.50" stays "0.50". The cells are placed by position,
        // so the header above and the fields of ScriptRow must keep the same order.
        script.rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]});
    }
    if (script.rows.empty()) throw ContentError(path + ": a level needs at least one wave");
    return script;
}

std::vector<LevelScript> readScripts(const std::string& dir) {
    namespace fs = std::filesystem;
    // The digits after "level-1" are the level: level-10.csv is 0 and level-112.csv is 12. The
    // whole name must match, so level-1.csv and backup copies with another ending are passed over.
    const std::regex name("level-1([0-9]+)\\.csv");
    std::vector<std::pair<int, std::string>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            files.emplace_back(std::stoi(match[1].str()), entry.path().string());
    }
    // Directory order is unspecified, and sorting by number puts level 2 before level 10, which
    // sorting by name would not.
    std::sort(files.begin(), files.end());
    std::vector<LevelScript> scripts;
    for (const auto& [level, path] : files) {
        // Catches gaps and repeats alike: level-10.csv and level-100.csv both give 0, and the
        // second is refused because 1 is expected.
        if (level != static_cast<int>(scripts.size()))
            throw ContentError(path + ": level scripts must be numbered level-10, level-11 ... without gaps");
        scripts.push_back(readScript(path, level));
    }
    if (scripts.empty()) throw ContentError(dir + ": no level scripts");
    return scripts;
}

}  // namespace

// The crafts are read first because their count sizes and bounds the upgrade table. The last check
// needs both the level lists and the scripts, and since every series is compared with the same
// scripts, all series must have equal length; a series with fewer levels than scripts is refused
// as well.
Content loadContent(const std::string& dir) {
    Content content;
    content.crafts = readCrafts(dir + "/crafts.csv");
    content.upgrades = readUpgrades(dir + "/upgrades.csv", content.crafts.size());
    content.series = readLevels(dir + "/levels.csv");
    content.coinPacks = readCoinPacks(dir + "/coins.csv");
    content.storePacks = readStorePacks(dir + "/store.csv");
    content.scripts = readScripts(dir + "/scripts");
    // A level beyond the last script would have no waves and no boss, and so no end.
    for (size_t s = 0; s < content.series.size(); ++s)
        if (content.series[s].size() != content.scripts.size())
            throw ContentError(dir + "/levels.csv: series " + std::to_string(s) + " lists " +
                               std::to_string(content.series[s].size()) + " levels but there are " +
                               std::to_string(content.scripts.size()) + " level scripts");
    return content;
}

}  // namespace tables
