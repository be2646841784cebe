/*
 * Reads the fixture tables through the shared DataHandle and checks what their rows and cells
 * become as objects, then what loading a level leaves in the time and enemy arrays. The Tables and
 * RoleLevels tests start from the fresh profile that DataTest sets up. The expected values are
 * literals that mirror the fixture files, so an edit to a fixture table has to be matched here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/DataHandle.h"
#include "engine/core/Log.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

class Tables : public DataTest {};

TEST_F(Tables, LevelRowsAreNumberedByPositionWhateverColumnZeroSays) {
    const auto levels = DataHandle::SharedDataHandle()->getLevlesArray(0);
    ASSERT_EQ(levels.size(), 3u);
    const char* titles[] = {"第一关", "第二关", "第三关"};
    const char* englishTitles[] = {"First Sortie", "Deeper", "Showdown"};
    for (int i = 0; i < 3; ++i) {
        const LevelObject& level = *levels[static_cast<size_t>(i)];
        // The order id is the row's index, so row 2 gives 2 even if its own first cell says
        // otherwise.
        EXPECT_EQ(level.getorderid(), i);
        EXPECT_EQ(level.getlevelid(), i);
        EXPECT_EQ(level.getTitle(), titles[i]);
        EXPECT_EQ(level.getTitle_en(), englishTitles[i]);
        EXPECT_FALSE(level.getSelected());
        EXPECT_FALSE(level.getIsEnable());
    }
    EXPECT_EQ(levels[0]->getIntro(), "初次出击");
    EXPECT_EQ(levels[2]->getIntro_en(), "Face the mothership");
}

TEST_F(Tables, CraftCellsDecodeAndStopWhereTheCodecStops) {
    const auto roles = DataHandle::SharedDataHandle()->getRoles();
    ASSERT_EQ(roles.size(), 3u);
    EXPECT_EQ(roles[0]->getMaxLife(), 100);
    EXPECT_EQ(roles[0]->getMaxAttack(), 30);
    EXPECT_EQ(roles[0]->getDisplayImg(), "role_1_");
    // "MQ", "MTIz=", "MTIz\nNDU2", "LTU=", "M", ""
    const RoleObject& odd = *roles[1];
    // "MQ" lacks its padding and still reads as 1.
    EXPECT_EQ(odd.getID(), 1);
    // 123, 123 and -5 decode, but a ceiling stays within 1..100: the packaged table is this
    // one, so the column's fallback (the starter's ceilings) is used.
    EXPECT_EQ(odd.getMaxLife(), 60);
    EXPECT_EQ(odd.getMaxAttack(), 40);
    EXPECT_EQ(odd.getMaxSpeed(), 40);
    // A lone base64 character carries six bits, less than one byte, so there is no digit to read
    // and the price is 0.
    EXPECT_EQ(odd.getCoastGems(), 0);
    EXPECT_EQ(odd.getCoastPoints(), 0);
    EXPECT_EQ(roles[2]->getCoastGems(), 60);
    EXPECT_EQ(roles[2]->getCoastPoints(), 5000);
}

// The row's contents are kept apart from the lookup arguments because they can differ: craft 9 at
// level 1 looks under "101", where both ids read 0.
struct RoleKeyCase {
    int craft;
    int upgradeLevel;
    const char* key;
    int roleId;  // what the fixture row under that key holds
    int levelId;
};

// Lets gtest name a failing case as "craft 9 level 0 key 100" instead of dumping the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const RoleKeyCase& c) {
    return out << "craft " << c.craft << " level " << c.upgradeLevel << " key " << c.key;
}

class RoleLevels : public DataTest, public testing::WithParamInterface<RoleKeyCase> {};

TEST_P(RoleLevels, AreFoundUnderCraftPlusOneFollowedByTheLevel) {
    const RoleKeyCase& c = GetParam();
    // The key is checked before the table is read, so a wrong key shows up apart from wrong row
    // data.
    EXPECT_EQ(DataHandle::roleConfigKey(c.craft, c.upgradeLevel), c.key);
    RoleConfigObject* config = DataHandle::SharedDataHandle()->getRoleConfig(c.craft, c.upgradeLevel);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getRoleID(), c.roleId);
    EXPECT_EQ(config->getLevelID(), c.levelId);
}

// The parts are joined as text, not added: craft 0 at level 9 gives "1" and "9", so "19", while
// craft 9 already fills two digits and gives "100" at level 0.
INSTANTIATE_TEST_SUITE_P(Keys, RoleLevels,
                         testing::Values(RoleKeyCase{0, 9, "19", 0, 9}, RoleKeyCase{0, 0, "10", 0, 0},
                                         RoleKeyCase{0, 3, "13", 0, 3}, RoleKeyCase{9, 0, "100", 9, 0},
                                         RoleKeyCase{9, 1, "101", 0, 0}));

// The numbers in this row all differ, so two columns read in each other's place would fail.
TEST_F(Tables, RoleLevelFillsEveryColumn) {
    RoleConfigObject* config = DataHandle::SharedDataHandle()->getRoleConfig(0, 7);
    EXPECT_EQ(config->getRoleID(), 0);
    EXPECT_EQ(config->getLevelID(), 7);
    EXPECT_EQ(config->getLife(), 85);
    EXPECT_EQ(config->getAttack(), 82);
    EXPECT_EQ(config->getSpeed(), 88);
    EXPECT_EQ(config->getAttackType(), 1);
    EXPECT_EQ(config->getAttackLevel(), 8);
    EXPECT_EQ(config->getCoast(), 800);
    EXPECT_EQ(config->getAttackImg(), "bullet_0_7");
    EXPECT_EQ(config->getAddAttackLevel(), 2);
    EXPECT_EQ(config->getAddAttackImg(), "aimed_0_7");
}

TEST_F(Tables, CoinAndStorePacksKeepTheirColumnsApart) {
    const auto coins = DataHandle::SharedDataHandle()->getCoinsArray();
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[1]->getorderid(), 1);
    EXPECT_EQ(coins[1]->getcoins(), 5500);
    EXPECT_EQ(coins[1]->getgems(), 50);

    const auto store = DataHandle::SharedDataHandle()->getStoreArray();
    ASSERT_EQ(store.size(), 2u);
    const StoreObject& pack = *store[1];
    EXPECT_EQ(pack.getorderid(), 1);
    EXPECT_EQ(pack.getTitle(), "全能包");
    EXPECT_EQ(pack.getTitle_en(), "All-round pack");
    EXPECT_EQ(pack.getIntro(), "样样都有");
    EXPECT_EQ(pack.getIntro_en(), "A bit of all");
    // The five stocks hold 1 to 5, one value each, so a swap between them shows.
    EXPECT_EQ(pack.getlife(), 1);
    EXPECT_EQ(pack.getmagnet(), 2);
    EXPECT_EQ(pack.getshield(), 3);
    EXPECT_EQ(pack.getbomb(), 4);
    EXPECT_EQ(pack.getcoins(), 9999);
    EXPECT_EQ(pack.getIcon(), "store_all");
    EXPECT_EQ(pack.getaddweapon(), 5);
    EXPECT_FALSE(pack.getSelected());
}

TEST_F(Tables, ShortAndBrokenRowsReadAsDefaultsAndAreReportedOnce) {
    // The problem count is shared by the whole process, so it starts from 0 here to leave out what
    // earlier tests reported.
    engine::Log::resetProblemCount();
    const auto levels = DataHandle::SharedDataHandle()->getLevlesArray(1);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[1]->getTitle(), "丙");
    EXPECT_EQ(levels[1]->getIntro(), "");
    EXPECT_EQ(levels[1]->getIntro_en(), "");
    // A row with nothing readable still takes its place: it keeps order id 2, and the row after it
    // stays at index 3.
    EXPECT_EQ(levels[2]->getTitle(), "");
    EXPECT_EQ(levels[2]->getorderid(), 2);
    EXPECT_EQ(levels[3]->getTitle_en(), "Delta");
    const int reported = engine::Log::problemCount();
    EXPECT_GE(reported, 2);  // the short row and the row that is not a list

    // Read again only for its reports: the count must not move, though the same broken rows are
    // met.
    DataHandle::SharedDataHandle()->getLevlesArray(1);
    EXPECT_EQ(engine::Log::problemCount(), reported);
}

TEST_F(Tables, MissingFilesKeysAndColumnsGiveDefaults) {
    DataHandle* tables = DataHandle::SharedDataHandle();
    EXPECT_TRUE(tables->getLevlesArray(5).empty());  // no such file
    EXPECT_TRUE(tables->getLevlesArray(2).empty());  // not a list

    // A failed lookup still gives an object with default values, not null, which is what lets a
    // caller read it without a check.
    RoleConfigObject* noFile = tables->getRoleConfig(7, 0);
    ASSERT_NE(noFile, nullptr);
    EXPECT_EQ(noFile->getLife(), 0);
    EXPECT_EQ(noFile->getAttackImg(), "");

    // This craft's table exists but has no row under "20", the key for craft 1 at level 0.
    RoleConfigObject* noKey = tables->getRoleConfig(1, 0);
    ASSERT_NE(noKey, nullptr);
    EXPECT_EQ(noKey->getRoleID(), 0);
    EXPECT_EQ(noKey->getCoast(), 0);

    // The row under "23" ends early: the cells up to attack keep their values and the later ones
    // read as 0 or empty text.
    RoleConfigObject* shortRow = tables->getRoleConfig(1, 3);
    EXPECT_EQ(shortRow->getRoleID(), 1);
    EXPECT_EQ(shortRow->getLevelID(), 3);
    EXPECT_EQ(shortRow->getAttack(), 58);
    EXPECT_EQ(shortRow->getSpeed(), 0);
    EXPECT_EQ(shortRow->getAddAttackImg(), "");
}

TEST_F(Tables, LevelFileNamesPutTheLevelAfterAOne) {
    EXPECT_EQ(DataHandle::levelFileName(0), "config/level-10.plist");
    EXPECT_EQ(DataHandle::levelFileName(1), "config/level-11.plist");
    EXPECT_EQ(DataHandle::levelFileName(3), "config/level-13.plist");
    // Only this case tells joining from adding: levels 0 to 3 would also fit 10 plus the level,
    // but 12 would then give 22, not 112.
    EXPECT_EQ(DataHandle::levelFileName(12), "config/level-112.plist");
}

TEST_F(Tables, LoadingALevelTwiceReplacesTheFirstPair) {
    DataHandle* tables = DataHandle::SharedDataHandle();
    tables->loadWhichLevelDate(1);
    auto times = tables->getTimeArray();
    auto enemies = tables->getEnemyArray();
    ASSERT_TRUE(times && enemies);
    ASSERT_EQ(times->size(), 3u);
    EXPECT_EQ((*times)[2].asString(), "9.25");
    ASSERT_EQ(enemies->size(), 3u);
    EXPECT_EQ((*enemies)[1][5].asString(), "4");
    // Compared with a later count rather than a fixed number, so the test does not depend on how
    // many owners there are.
    const long heldBefore = times.use_count();

    tables->loadWhichLevelDate(2);
    EXPECT_EQ(times.use_count(), heldBefore - 1);  // the loader let go of the first pair
    EXPECT_EQ(tables->getTimeArray()->size(), 2u);
    EXPECT_EQ((*tables->getEnemyArray())[0][0].asString(), "4");
    // Loading puts new arrays in place instead of refilling the old ones, so whoever still holds
    // the first pair can go on reading it.
    EXPECT_EQ((*times)[0].asString(), "1.5");  // a caller's copy stays as it was
}

TEST_F(Tables, AMissingLevelFileOrEntryGivesEmptyArrays) {
    DataHandle* tables = DataHandle::SharedDataHandle();
    tables->loadWhichLevelDate(9);
    ASSERT_TRUE(tables->getTimeArray() && tables->getEnemyArray());
    // The type is checked as well as the size, since a value that is no array could also report a
    // size of 0.
    EXPECT_TRUE(tables->getTimeArray()->isArray());
    EXPECT_EQ(tables->getTimeArray()->size(), 0u);
    EXPECT_EQ(tables->getEnemyArray()->size(), 0u);

    // This level has a time but no enemies, so one half of the pair can be empty while the other
    // is filled.
    tables->loadWhichLevelDate(3);
    EXPECT_EQ(tables->getTimeArray()->size(), 1u);
    EXPECT_TRUE(tables->getEnemyArray()->isArray());
    EXPECT_EQ(tables->getEnemyArray()->size(), 0u);
}

// Needs no fixture, as cellText works on the value alone. It does not decode: "MTIz" comes back as
// it is, and a boolean or an empty value gives empty text.
TEST(TableCells, NumberElementsReadAsTheirText) {
    using engine::PlistValue;
    EXPECT_EQ(TableReader::cellText(PlistValue("MTIz")), "MTIz");
    EXPECT_EQ(TableReader::cellText(PlistValue(42)), "42");
    EXPECT_EQ(TableReader::cellText(PlistValue(-1.5)), "-1.5");
    EXPECT_EQ(TableReader::cellText(PlistValue(true)), "");
    EXPECT_EQ(TableReader::cellText(PlistValue()), "");
}

}  // namespace
