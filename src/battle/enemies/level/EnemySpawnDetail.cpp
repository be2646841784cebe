#include "battle/enemies/level/EnemySpawnDetail.h"

#include "data/DecimalText.h"
#include "data/TableReader.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"

using engine::PlistValue;

bool EnemySpawnDetail::fromRow(const PlistValue& row, EnemySpawnDetail& out, std::string& whyNot) {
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
    if (d.enemyType < 1 || d.enemyType > 10) {
        whyNot = engine::format("enemy kind %d is not one of 1..10", d.enemyType);
        return false;
    }
    if (d.spawnKind < 1 || d.spawnKind > 5) {
        whyNot = engine::format("placement rule %d is not one of 1..5", d.spawnKind);
        return false;
    }
    out = d;
    return true;
}
