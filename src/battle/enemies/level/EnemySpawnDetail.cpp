/*
 * Turns a row of text cells into a checked EnemySpawnDetail. fromRow parses into a local copy,
 * refuses the row if its length, enemy kind or placement rule is bad, then passes the remaining
 * numbers through keepWithin, which swaps an out-of-range one for its default. The caller's out is
 * written only when the row is accepted, and whyNot only when it is refused.
 */
#include "battle/enemies/level/EnemySpawnDetail.h"

#include "data/DecimalText.h"
#include "data/TableReader.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"

using engine::PlistValue;

namespace {

// A cell outside what its field can take reads as the field's default, reported once.
template <typename Number>
void keepWithin(Number& value, bool fits, Number fallback, const std::string& where, const char* field) {
    if (fits) return;
    const std::string shown = engine::format("%g", static_cast<double>(value));
    // The key joins place, field and value, so the same bad cell read again stays quiet while a
    // different one still gets its own warning.
    engine::Log::warnOnce("level-cell:" + where + ":" + field + ":" + shown,
                          engine::format("%s: %s %s is out of range; %g is used", where.c_str(), field,
                                         shown.c_str(), static_cast<double>(fallback)));
    value = fallback;
}

}  // namespace

bool EnemySpawnDetail::fromRow(const PlistValue& row, EnemySpawnDetail& out, std::string& whyNot,
                               const std::string& where) {
    if (!row.isArray() || row.size() < kCells) {
        whyNot = engine::format("a row needs %zu cells, this one has %zu", kCells, row.size());
        return false;
    }
    auto text = [&](size_t cell) { return TableReader::cellText(row[cell]); };
    EnemySpawnDetail d;
    d.enemyType = readLeadingInt(text(0));
    d.moveType = readLeadingInt(text(1));
    d.posX = readLeadingFloat(text(2));
    d.posY = readLeadingFloat(text(3));
    d.shootInterval = readLeadingFloat(text(4));
    d.spawnKind = readLeadingInt(text(5));
    d.count = readLeadingInt(text(6));
    d.dropKind = readLeadingInt(text(7));
    d.elite = text(8) == "1";
    // This test and the next come before the keepWithin calls, so a refused row logs no cell
    // warnings.
    if (d.enemyType < 1 || d.enemyType > 10) {
        whyNot = engine::format("enemy kind %d is not one of 1..10", d.enemyType);
        return false;
    }
    if (d.spawnKind < 1 || d.spawnKind > 5) {
        whyNot = engine::format("placement rule %d is not one of 1..5", d.spawnKind);
        return false;
    }
    keepWithin(d.moveType, d.moveType >= 1 && d.moveType <= 12, 7, where, "move");
    // Only an exact -1 is taken as random without comment; -0.5 ends up random too, but with a
    // warning.
    keepWithin(d.posX, d.posX == -1 || (d.posX >= 0 && d.posX <= 1), -1.0f, where, "x");
    keepWithin(d.posY, d.posY >= 0 && d.posY <= 1.5f, 1.0f, where, "y");
    keepWithin(d.shootInterval, d.shootInterval >= 0 && d.shootInterval <= 60, 2.0f, where, "shot");
    // The default is used, not the nearest limit: a count of 250 becomes 1, not 100.
    keepWithin(d.count, d.count >= 0 && d.count <= 100, 1, where, "count");
    keepWithin(d.dropKind, d.dropKind >= -1 && d.dropKind <= 3, 3, where, "drop");
    out = d;
    return true;
}
