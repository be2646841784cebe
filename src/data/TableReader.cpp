#include "data/TableReader.h"

#include <charconv>
#include <optional>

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

// The values a number column can take, and the one it reads as when neither the table's
// cell nor the packaged table's is among them.
struct Range {
    const char* field;  // the column's name in reports
    int least;
    int most;
    int fallback;
};

bool inRange(int value, const Range& range) {
    return value >= range.least && value <= range.most;
}

// One row of a table, read cell by cell; missing cells read as the empty text. A number
// outside its column's range is reported once and replaced by the packaged table's cell
// for the same row when that one is in range, else by the column's fallback.
class Row {
public:
    // `where` names the row in reports ("row 3", "key 13"). `packaged` is the same row of
    // the packaged table, or null when there is none to fall back on.
    Row(const PlistValue& row, const std::string& where, size_t columns, const std::string& file,
        const PlistValue* packaged = nullptr)
        : row_(row), packaged_(packaged), where_(where), file_(file) {
        if (!row.isArray()) {
            reportOnce(file, "row", where + " is not a list; its cells read as missing");
        } else if (row.size() < columns) {
            reportOnce(
                file, "short",
                engine::format(
                    "%s has %zu cells, %zu expected; the missing ones read as the packaged ones, else 0",
                    where.c_str(), row.size(), columns));
        }
    }

    std::string text(size_t column) const { return Base64::Parse64Data(plain(column)); }
    std::string plain(size_t column) const { return TableReader::cellText(row_[column]); }

    int number(size_t column, const Range& range) const {
        const int value = readLeadingInt(text(column));
        const std::optional<int> packaged = packagedNumber(column, range);
        // A cell the row lacks (reported with the row) takes the packaged one when there is
        // one, else reads as 0 when that is in range.
        if (column >= row_.size()) return packaged.value_or(inRange(value, range) ? value : range.fallback);
        if (inRange(value, range)) return value;
        const int used = packaged.value_or(range.fallback);
        // Once per file, cell and bad value: the tables are read again whenever a screen opens.
        reportOnce(
            file_, engine::format("cell:%s:%s:%d", where_.c_str(), range.field, value),
            engine::format("%s, %s %d is outside %d..%d; %s %d is used", where_.c_str(), range.field, value,
                           range.least, range.most, packaged ? "the packaged value" : "the default", used));
        return used;
    }

private:
    // The same cell of the packaged row, when there is one and it is in range.
    std::optional<int> packagedNumber(size_t column, const Range& range) const {
        if (!packaged_ || column >= packaged_->size()) return std::nullopt;
        const int value = readLeadingInt(Base64::Parse64Data(TableReader::cellText((*packaged_)[column])));
        return inRange(value, range) ? std::optional<int>(value) : std::nullopt;
    }

    const PlistValue& row_;
    const PlistValue* packaged_;
    std::string where_;
    std::string file_;
};

// The same row of the packaged table: by position in a list table, by key in a dictionary.
const PlistValue* packagedRow(const PlistValue* packaged, size_t index) {
    if (!packaged || !packaged->isArray() || index >= packaged->size()) return nullptr;
    return &(*packaged)[index];
}

const PlistValue* packagedRow(const PlistValue* packaged, const std::string& key) {
    if (!packaged || !packaged->isDict() || !packaged->contains(key)) return nullptr;
    return &(*packaged)[key];
}

// The ranges of every number column, by table. Prices are at least 1 where a price of 0 or
// less would give goods (or coins) away on every tap; the fallbacks are the starter craft's
// values and prices in the middle of the real ones, so a broken row neither sells for
// nothing nor locks the player out.
namespace crafts {  // config/roles.plist
// The craft screen draws each ceiling as a bar of ceiling / 100 of its length, and multiplies
// it by the upgrade percentage: both stay within 0..100, so the product fits easily.
constexpr Range kId{"id", 0, 1000, 0};
constexpr Range kMaxLife{"max life", 1, 100, 60};
constexpr Range kMaxAttack{"max attack", 1, 100, 40};
constexpr Range kMaxSpeed{"max speed", 1, 100, 40};
constexpr Range kGems{"gems", 0, 10000, 0};
constexpr Range kCoins{"coins", 0, 1000000, 5000};
}  // namespace crafts

namespace upgrades {  // config/role-N.plist
constexpr Range kRoleId{"craft", 0, 1000, 0};
constexpr Range kLevelId{"level", 0, 9, 0};
constexpr Range kLife{"life", 0, 100, 70};
constexpr Range kAttack{"attack", 0, 100, 50};
constexpr Range kSpeed{"speed", 0, 100, 45};
constexpr Range kWeapon{"weapon", 0, 2, 0};  // straight, spread, laser
constexpr Range kGunLevel{"gun", 1, 9, 1};
constexpr Range kMissiles{"missiles", 0, 3, 0};
constexpr Range kPrice{"price", 0, 1000000, 500};  // level 0 is the craft itself: 0
}  // namespace upgrades

namespace coin_packs {  // config/Coins.plist
constexpr Range kCoins{"coins", 1, 1000000, 600};
constexpr Range kGems{"gems", 1, 10000, 5};
}  // namespace coin_packs

namespace store_packs {  // config/Store.plist
// Lives and tools of each kind in a pack: up to 99 of each, none from a broken cell.
constexpr Range inPack(const char* field) {
    return {field, 0, 99, 0};
}
constexpr Range kLife = inPack("life");
constexpr Range kMagnet = inPack("magnet");
constexpr Range kShield = inPack("shield");
constexpr Range kBomb = inPack("bomb");
constexpr Range kBoost = inPack("weapon");
constexpr Range kPrice{"price", 1, 1000000, 100};
}  // namespace store_packs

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

// The records of a list table, one a row in file order: each row (`columns` cells, its bad
// numbers falling back on the same row of `packaged`) is read by `fill` into a new record,
// along with its position.
template <typename Record, typename Fill>
RecordArray<Record> readRows(const PlistValue& root, const std::string& file, size_t columns,
                             const PlistValue* packaged, Fill fill) {
    RecordArray<Record> records;
    const auto& rows = listRows(root, file);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row row(rows[i], rowName(i), columns, file, packagedRow(packaged, i));
        Record* record = Record::create();
        fill(row, static_cast<int>(i), *record);
        records.emplace_back(record);
    }
    return records;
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
    // Column 0 holds the level's number in the content, but the row position is what counts.
    return readRows<LevelObject>(root, file, 5, nullptr, [](const Row& row, int index, LevelObject& level) {
        level.setTitle(row.text(1));
        level.setIntro(row.text(2));
        level.setTitle_en(row.text(3));
        level.setIntro_en(row.text(4));
        level.setorderid(index);
        level.setlevelid(index);
        level.setSelected(false);
    });
}

RecordArray<RoleObject> TableReader::roles(const PlistValue& root, const std::string& file,
                                           const PlistValue* packaged) {
    return readRows<RoleObject>(root, file, 7, packaged, [](const Row& row, int, RoleObject& role) {
        role.setID(row.number(0, crafts::kId));
        role.setMaxLife(row.number(1, crafts::kMaxLife));
        role.setMaxAttack(row.number(2, crafts::kMaxAttack));
        role.setMaxSpeed(row.number(3, crafts::kMaxSpeed));
        role.setCoastGems(row.number(4, crafts::kGems));
        role.setCoastPoints(row.number(5, crafts::kCoins));
        role.setDisplayImg(row.text(6));
    });
}

RecordArray<CoinsObject> TableReader::coins(const PlistValue& root, const std::string& file,
                                            const PlistValue* packaged) {
    return readRows<CoinsObject>(root, file, 2, packaged, [](const Row& row, int index, CoinsObject& pack) {
        pack.setorderid(index);
        pack.setcoins(row.number(0, coin_packs::kCoins));
        pack.setgems(row.number(1, coin_packs::kGems));
    });
}

RecordArray<StoreObject> TableReader::store(const PlistValue& root, const std::string& file,
                                            const PlistValue* packaged) {
    return readRows<StoreObject>(root, file, 11, packaged, [](const Row& row, int index, StoreObject& pack) {
        pack.setorderid(index);
        pack.setTitle(row.text(0));
        pack.setTitle_en(row.text(1));
        pack.setIntro(row.text(2));
        pack.setIntro_en(row.text(3));
        pack.setlife(row.number(4, store_packs::kLife));
        pack.setmagnet(row.number(5, store_packs::kMagnet));
        pack.setshield(row.number(6, store_packs::kShield));
        pack.setbomb(row.number(7, store_packs::kBomb));
        pack.setcoins(row.number(8, store_packs::kPrice));
        pack.setIcon(row.text(9));
        pack.setaddweapon(row.number(10, store_packs::kBoost));
        pack.setSelected(false);
    });
}

RoleConfigObject* TableReader::roleConfig(const PlistValue& root, const std::string& key,
                                          const std::string& file, const PlistValue* packaged) {
    RoleConfigObject* config = RoleConfigObject::create();
    if (!root.isDict()) {
        if (!root.isNull())
            reportOnce(file, "root", "the table is not a dictionary of levels; it reads as zeros");
        return config;
    }
    if (!root.contains(key)) {
        reportOnce(file, "key", "no upgrade level under the key " + key + "; it reads as zeros");
        return config;
    }
    const Row row(root[key], "key " + key, 11, file, packagedRow(packaged, key));
    config->setRoleID(row.number(0, upgrades::kRoleId));
    config->setLevelID(row.number(1, upgrades::kLevelId));
    config->setLife(row.number(2, upgrades::kLife));
    config->setAttack(row.number(3, upgrades::kAttack));
    config->setSpeed(row.number(4, upgrades::kSpeed));
    config->setAttackType(row.number(5, upgrades::kWeapon));
    config->setAttackLevel(row.number(6, upgrades::kGunLevel));
    config->setCoast(row.number(7, upgrades::kPrice));
    config->setAttackImg(row.text(8));
    config->setAddAttackLevel(row.number(9, upgrades::kMissiles));
    config->setAddAttackImg(row.text(10));
    return config;
}
