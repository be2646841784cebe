// Table cells outside the range of their column: a table in the downloads folder (the
// updater's, or one written there by hand) falls back on the packaged table's cell, and a
// bad packaged cell on the column's default.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "data/Base64.h"
#include "data/DataHandle.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PlistValue;

std::string encoded(const std::string& text) {
    return Base64::SaveDataTo64(reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<unsigned int>(text.size()));
}

class CheckedTables : public DataTest {
protected:
    // The packaged fixture table `name` (under config/) with one cell changed, written to the
    // downloads folder, where it is read before the packaged one.
    static void downloadWithCell(const std::string& name, const std::string& row, size_t column,
                                 const std::string& text) {
        PlistValue table = engine::PropertyList::load(std::string(ZEPHRAK_DATA_FIXTURES) + "/config/" + name);
        PlistValue& cells = table.isDict() ? table.dict()[row] : table.array()[std::stoul(row)];
        cells.array()[column] = PlistValue(encoded(text));
        const fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
        fs::create_directories(config);
        ASSERT_TRUE(engine::PropertyList::save(table, (config / name).string()));
    }
};

struct BadCell {
    const char* table;
    const char* row;  // the row's position, or its key in an upgrade-level table
    size_t column;
    const char* text;
    int packaged;  // what the packaged fixture holds there
    std::function<int()> read;
};

std::ostream& operator<<(std::ostream& out, const BadCell& c) {
    return out << c.table << " row " << c.row << " column " << c.column << " = " << c.text;
}

DataHandle& tables() {
    return *DataHandle::SharedDataHandle();
}

class BadDownloadedCells : public CheckedTables, public testing::WithParamInterface<BadCell> {};

TEST_P(BadDownloadedCells, ReadAsThePackagedCellAndAreReportedOnce) {
    const BadCell& c = GetParam();
    downloadWithCell(c.table, c.row, c.column, c.text);
    engine::Log::resetProblemCount();
    EXPECT_EQ(c.read(), c.packaged);
    const int reported = engine::Log::problemCount();
    EXPECT_GE(reported, 1);
    EXPECT_EQ(c.read(), c.packaged);
    EXPECT_EQ(engine::Log::problemCount(), reported) << "reported again";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BadDownloadedCells,
    testing::Values(
        // The craft screen multiplies a ceiling by the upgrade percentage.
        BadCell{"roles.plist", "0", 2, "99999999", 30, [] { return tables().getRoles()[0]->getMaxAttack(); }},
        BadCell{"roles.plist", "0", 1, "0", 100, [] { return tables().getRoles()[0]->getMaxLife(); }},
        BadCell{"roles.plist", "2", 5, "-5000", 5000,
                [] { return tables().getRoles()[2]->getCoastPoints(); }},
        BadCell{"roles.plist", "2", 4, "-60", 60, [] { return tables().getRoles()[2]->getCoastGems(); }},
        BadCell{"role-0.plist", "17", 3, "250", 82, [] { return tables().getRoleConfig(0, 7)->getAttack(); }},
        // A weapon the craft has no gun for would never fire.
        BadCell{"role-0.plist", "17", 5, "99", 1,
                [] { return tables().getRoleConfig(0, 7)->getAttackType(); }},
        BadCell{"role-0.plist", "17", 5, "-1", 1,
                [] { return tables().getRoleConfig(0, 7)->getAttackType(); }},
        BadCell{"role-0.plist", "17", 6, "0", 8,
                [] { return tables().getRoleConfig(0, 7)->getAttackLevel(); }},
        BadCell{"role-0.plist", "17", 7, "-800", 800,
                [] { return tables().getRoleConfig(0, 7)->getCoast(); }},
        BadCell{"role-0.plist", "17", 9, "7", 2,
                [] { return tables().getRoleConfig(0, 7)->getAddAttackLevel(); }},
        // A price of 0 or less would give goods or coins away on every tap.
        BadCell{"Store.plist", "0", 8, "-1000", 3000, [] { return tables().getStoreArray()[0]->getcoins(); }},
        BadCell{"Store.plist", "1", 8, "0", 9999, [] { return tables().getStoreArray()[1]->getcoins(); }},
        BadCell{"Store.plist", "1", 7, "-4", 4, [] { return tables().getStoreArray()[1]->getbomb(); }},
        BadCell{"Store.plist", "0", 4, "100000", 3, [] { return tables().getStoreArray()[0]->getlife(); }},
        BadCell{"Coins.plist", "1", 1, "-50", 50, [] { return tables().getCoinsArray()[1]->getgems(); }},
        BadCell{"Coins.plist", "1", 0, "99999999999", 5500,
                [] { return tables().getCoinsArray()[1]->getcoins(); }}));

TEST_F(CheckedTables, GoodDownloadedCellsAreReadAsTheyAre) {
    downloadWithCell("roles.plist", "0", 2, "55");
    downloadWithCell("Store.plist", "0", 8, "1");
    EXPECT_EQ(tables().getRoles()[0]->getMaxAttack(), 55);
    engine::Log::resetProblemCount();
    EXPECT_EQ(tables().getStoreArray()[0]->getcoins(), 1);
    EXPECT_EQ(engine::Log::problemCount(), 0);
}

TEST_F(CheckedTables, TheCellsADownloadedRowLacksAreThePackagedOnes) {
    PlistValue table = engine::PropertyList::load(std::string(ZEPHRAK_DATA_FIXTURES) + "/config/Store.plist");
    table.array()[1].array().resize(4);  // the texts only
    const fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
    fs::create_directories(config);
    ASSERT_TRUE(engine::PropertyList::save(table, (config / "Store.plist").string()));
    const StoreObject& pack = *tables().getStoreArray()[1];
    EXPECT_EQ(pack.getcoins(), 9999) << "not a pack for nothing";
    EXPECT_EQ(pack.getbomb(), 4);
    EXPECT_EQ(pack.getaddweapon(), 5);
}

TEST_F(CheckedTables, AnUnreadableDownloadedTableGivesWayToThePackagedOne) {
    const fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
    fs::create_directories(config);
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically((config / "Coins.plist").string(), "<plist><array><"));
    const auto coins = tables().getCoinsArray();
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[1]->getcoins(), 5500);
    EXPECT_EQ(coins[1]->getgems(), 50);
}

TEST_F(CheckedTables, ABadCellWithABadPackagedCellReadsAsTheColumnsDefault) {
    // The packaged row 1 holds 123 and -5; the downloaded copy is no better.
    downloadWithCell("roles.plist", "1", 1, "-7");
    EXPECT_EQ(tables().getRoles()[1]->getMaxLife(), 60);
    EXPECT_EQ(tables().getRoles()[1]->getMaxSpeed(), 40);
    // A downloaded row the packaged table does not have falls back on the default too.
    PlistValue table = engine::PropertyList::load(std::string(ZEPHRAK_DATA_FIXTURES) + "/config/Store.plist");
    PlistValue extra = table[size_t{0}];
    extra.array()[8] = PlistValue(encoded("-1"));
    table.push(extra);
    const fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
    fs::create_directories(config);
    ASSERT_TRUE(engine::PropertyList::save(table, (config / "Store.plist").string()));
    const auto store = tables().getStoreArray();
    ASSERT_EQ(store.size(), 3u);
    EXPECT_EQ(store[2]->getcoins(), 100);
    EXPECT_EQ(store[0]->getcoins(), 3000);
}

}  // namespace
