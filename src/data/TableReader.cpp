/*
 * Builds records from parsed configuration tables. The four list readers share one path: listRows
 * hands over the root's rows, a Row checks the shape of one of them, and its cells are decoded
 * column by column into a new record that joins the returned array. roleConfig does the same for a
 * single row found by its key. A damaged row still yields a record, because levels, coin packs and
 * store packs are numbered by position and a dropped row would shift those after it.
 */
#include "data/TableReader.h"

#include <charconv>

#include "data/Base64.h"
#include "data/DecimalText.h"
#include "engine/core/Log.h"

using engine::PlistValue;

namespace {

// The key holds the file and the kind of problem but not the row: if rows 3 and 7 are both short,
// one warning appears and names row 3. A different kind of problem in that file still gets its
// own.
void reportOnce(const std::string& file, const std::string& problem, const std::string& message) {
    engine::Log::warnOnce("tables:" + file + ":" + problem, "table " + file + ": " + message);
}

// One row of a table, read cell by cell; missing cells read as the empty text.
class Row {
public:
    // `where` names the row in reports ("row 3", "key 13").
    Row(const PlistValue& row, const std::string& where, size_t columns, const std::string& file)
        : row_(row) {
        if (!row.isArray()) {
            reportOnce(file, "row", where + " is not a list; its record keeps zeros");
        } else if (row.size() < columns) {
            reportOnce(file, "short",
                       engine::format("%s has %zu cells, %zu expected; the missing ones read as 0",
                                      where.c_str(), row.size(), columns));
        }
    }

    // Every cell read here is decoded from Base64, numbers included: the cell "MTI=" becomes "12"
    // and then 12. A plain 12 in the content would be decoded too, not taken as the number.
    std::string text(size_t column) const { return Base64::Parse64Data(plain(column)); }
    int number(size_t column) const { return readLeadingInt(text(column)); }
    std::string plain(size_t column) const { return TableReader::cellText(row_[column]); }

private:
    // A reference, not a copy, so a Row must not outlive the parsed table it was made from.
    const PlistValue& row_;
};

// Rows count from 0, as orderid does, so "row 0" in a report is the first one.
std::string rowName(size_t index) {
    return "row " + std::to_string(index);
}

// The rows of a list table: the root array, or nothing (reported) when the root is not one.
const PlistValue::Array& listRows(const PlistValue& root, const std::string& file) {
    // A Null root was reported where the file was read.
    if (!root.isArray() && !root.isNull())
        reportOnce(file, "root", "the table is not a list of rows; it reads as empty");
    return root.asArray();
}

}  // namespace

std::string TableReader::cellText(const PlistValue& cell) {
    switch (cell.type()) {
        case PlistValue::Type::String:
            return cell.asString();
        case PlistValue::Type::Integer:
            return std::to_string(cell.asInt());
        case PlistValue::Type::Real: {
            char digits[32];
            // to_chars writes the shortest text that reads back as the same value, with a point in
            // any locale (0.5 gives "0.5"). It adds no terminating zero, so the length comes from
            // result.ptr. A double needs at most 24 characters in this form, so the buffer cannot
            // run out.
            const auto result = std::to_chars(digits, digits + sizeof digits, cell.asReal());
            return std::string(digits, result.ptr);
        }
        default:
            return {};
    }
}

RecordArray<LevelObject> TableReader::levels(const PlistValue& root, const std::string& file) {
    RecordArray<LevelObject> records;
    const auto& rows = listRows(root, file);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Column 0 holds the level's number in the content, but the row position is what counts.
        const Row row(rows[i], rowName(i), 5, file);
        // The new record is auto-released; the reference taken by the array is what keeps it once
        // the pool is drained.
        LevelObject* level = LevelObject::create();
        level->setTitle(row.text(1));
        level->setIntro(row.text(2));
        level->setTitle_en(row.text(3));
        level->setIntro_en(row.text(4));
        // Both ids are the position: the third row gets 2 in each, whatever its column 0 says.
        // Reordering the content therefore renumbers the levels.
        level->setorderid(static_cast<int>(i));
        level->setlevelid(static_cast<int>(i));
        level->setSelected(false);
        records.emplace_back(level);
    }
    return records;
}

RecordArray<RoleObject> TableReader::roles(const PlistValue& root, const std::string& file) {
    RecordArray<RoleObject> records;
    const auto& rows = listRows(root, file);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row row(rows[i], rowName(i), 7, file);
        RoleObject* role = RoleObject::create();
        // Unlike a level, a craft takes its ID from its own cell, so the ID and the place in the
        // array are independent.
        role->setID(row.number(0));
        role->setMaxLife(row.number(1));
        role->setMaxAttack(row.number(2));
        role->setMaxSpeed(row.number(3));
        // A gem price that is missing reads as 0, which means the craft is priced in coins from
        // the next column.
        role->setCoastGems(row.number(4));
        role->setCoastPoints(row.number(5));
        role->setDisplayImg(row.text(6));
        records.emplace_back(role);
    }
    return records;
}

RecordArray<CoinsObject> TableReader::coins(const PlistValue& root, const std::string& file) {
    RecordArray<CoinsObject> records;
    const auto& rows = listRows(root, file);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row row(rows[i], rowName(i), 2, file);
        CoinsObject* pack = CoinsObject::create();
        pack->setorderid(static_cast<int>(i));
        pack->setcoins(row.number(0));
        pack->setgems(row.number(1));
        records.emplace_back(pack);
    }
    return records;
}

RecordArray<StoreObject> TableReader::store(const PlistValue& root, const std::string& file) {
    RecordArray<StoreObject> records;
    const auto& rows = listRows(root, file);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row row(rows[i], rowName(i), 11, file);
        StoreObject* pack = StoreObject::create();
        pack->setorderid(static_cast<int>(i));
        // Here both titles come before both intros, while a level row pairs each title with its
        // intro. The column numbers cannot be carried over from one reader to the other.
        pack->setTitle(row.text(0));
        pack->setTitle_en(row.text(1));
        pack->setIntro(row.text(2));
        pack->setIntro_en(row.text(3));
        pack->setlife(row.number(4));
        pack->setmagnet(row.number(5));
        pack->setshield(row.number(6));
        pack->setbomb(row.number(7));
        pack->setcoins(row.number(8));
        pack->setIcon(row.text(9));
        // The last number sits after the icon, in column 10, apart from the other stocks in
        // columns 4 to 7.
        pack->setaddweapon(row.number(10));
        pack->setSelected(false);
        records.emplace_back(pack);
    }
    return records;
}

RoleConfigObject* TableReader::roleConfig(const PlistValue& root, const std::string& key,
                                          const std::string& file) {
    // Made before the checks, so that each early return also hands back a record instead of null.
    RoleConfigObject* config = RoleConfigObject::create();
    if (!root.isDict()) {
        if (!root.isNull())
            reportOnce(file, "root", "the table is not a dictionary of levels; it reads as zeros");
        return config;
    }
    // Tested before the lookup so that an absent key is reported as such and not as a badly shaped
    // row. Missing keys share one report per file: after "13", a missing "24" is silent.
    if (!root.contains(key)) {
        reportOnce(file, "key", "no upgrade level under the key " + key + "; it reads as zeros");
        return config;
    }
    const Row row(root[key], "key " + key, 11, file);
    // Both ids come from the row's cells and are not compared with the key it was found under.
    config->setRoleID(row.number(0));
    config->setLevelID(row.number(1));
    config->setLife(row.number(2));
    config->setAttack(row.number(3));
    config->setSpeed(row.number(4));
    config->setAttackType(row.number(5));
    config->setAttackLevel(row.number(6));
    config->setCoast(row.number(7));
    config->setAttackImg(row.text(8));
    config->setAddAttackLevel(row.number(9));
    config->setAddAttackImg(row.text(10));
    return config;
}
