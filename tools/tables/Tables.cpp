/*
 * Turns loaded content into the packaged tables, held in memory as property lists keyed by
 * resource name; writing them out is left to the caller. buildTables runs one builder per kind of
 * table and stores its result under a fixed or numbered name. Rows are plain arrays without column
 * names, so the order of cells in each builder is the format itself. Most cells pass through the
 * base64 helpers, while level scripts go in as plain text.
 */
#include "tools/tables/Tables.h"

#include <cstdio>

#include "data/Base64.h"

using engine::PlistValue;

namespace tables {

namespace {

PlistValue base64(const std::string& text) {
    return PlistValue(Base64::SaveDataTo64(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<unsigned int>(text.size())));
}

// Encodes the decimal digits, not the binary value: 120 becomes "120", then "MTIw".
PlistValue base64(int value) {
    return base64(std::to_string(value));
}

// The pattern must hold exactly one %d. Results longer than 63 characters are cut off.
std::string format(const char* pattern, int a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

PlistValue rolesTable(const Content& content) {
    PlistValue rows(PlistValue::Array{});
    for (const Craft& c : content.crafts) {
        rows.push(PlistValue::Array{base64(c.index), base64(c.maxLife), base64(c.maxAttack),
                                    base64(c.maxSpeed), base64(c.priceGems), base64(c.priceCoins),
                                    base64(c.display)});
    }
    return rows;
}

// Shot and missile come from the craft and repeat in each row; the other cells come from the
// upgrade.
PlistValue roleLevelsTable(const Craft& craft, const std::vector<Upgrade>& ladder) {
    PlistValue rows(PlistValue::Dict{});
    for (const Upgrade& u : ladder) {
        char key[32];
        // No separator is needed: craft index 0 at level 11 gives "111", as would index 10 at
        // level 1, but each dictionary holds a single craft.
        std::snprintf(key, sizeof key, "%d%d", craft.index + 1, u.level);
        rows.set(key, PlistValue::Array{base64(u.craft), base64(u.level), base64(u.life), base64(u.attack),
                                        base64(u.speed), base64(u.weapon), base64(u.gun), base64(u.price),
                                        base64(craft.shot), base64(u.missiles), base64(craft.missile)});
    }
    return rows;
}

PlistValue levelsTable(const std::vector<LevelEntry>& levels) {
    PlistValue rows(PlistValue::Array{});
    for (const LevelEntry& e : levels) {
        rows.push(PlistValue::Array{PlistValue(std::to_string(e.level)), base64(e.titleZh), base64(e.introZh),
                                    base64(e.titleEn), base64(e.introEn)});
    }
    return rows;
}

PlistValue coinsTable(const Content& content) {
    PlistValue rows(PlistValue::Array{});
    for (const CoinPack& p : content.coinPacks)
        rows.push(PlistValue::Array{base64(p.coins), base64(p.gems)});
    return rows;
}

// Both titles precede both intros here, unlike levelsTable, which pairs title and intro by
// language.
PlistValue storeTable(const Content& content) {
    PlistValue rows(PlistValue::Array{});
    for (const StorePack& p : content.storePacks) {
        rows.push(PlistValue::Array{base64(p.titleZh), base64(p.titleEn), base64(p.introZh),
                                    base64(p.introEn), base64(p.life), base64(p.magnet), base64(p.shield),
                                    base64(p.bomb), base64(p.price), base64(p.icon), base64(p.weapon)});
    }
    return rows;
}

PlistValue scriptRow(const ScriptRow& r) {
    return PlistValue::Array{r.kind, r.move, r.x, r.y, r.shot, r.spawn, r.count, r.drop, r.elite};
}

PlistValue levelFile(const LevelScript& script) {
    PlistValue times(PlistValue::Array{});
    PlistValue waves(PlistValue::Array{});
    // The two arrays run in parallel: entry i of times belongs to entry i of waves, so both must
    // grow together.
    for (const ScriptRow& row : script.rows) {
        times.push(row.time);
        waves.push(scriptRow(row));
    }
    const ScriptRow end = scriptEndRow(script);
    times.push(end.time);
    waves.push(scriptRow(end));
    PlistValue file(PlistValue::Dict{});
    file.set("TimeArray", std::move(times));
    file.set("EnemyProperty", std::move(waves));
    return file;
}

}  // namespace

// Needs at least one row in the script, since it reuses the last row's time.
ScriptRow scriptEndRow(const LevelScript& script) {
    return {script.rows.back().time, "1", "7", "0.5", "1.0", "0", "1", "1", "3", "0"};
}

std::map<std::string, PlistValue> buildTables(const Content& content) {
    std::map<std::string, PlistValue> files;
    files["config/roles.plist"] = rolesTable(content);
    // The ladder is picked by the craft's own index, not its position in the list, so that index
    // must lie within upgrades.
    for (const Craft& craft : content.crafts)
        files[format("config/role-%d.plist", craft.index)] =
            roleLevelsTable(craft, content.upgrades[static_cast<size_t>(craft.index)]);
    for (size_t s = 0; s < content.series.size(); ++s)
        files[format("config/levels-%d.plist", static_cast<int>(s))] = levelsTable(content.series[s]);
    files["config/Coins.plist"] = coinsTable(content);
    files["config/Store.plist"] = storeTable(content);
    // The 1 before %d is literal: level 3 becomes "config/level-13.plist". A repeated level number
    // would replace the earlier table.
    for (const LevelScript& script : content.scripts)
        files[format("config/level-1%d.plist", script.level)] = levelFile(script);
    return files;
}

}  // namespace tables
