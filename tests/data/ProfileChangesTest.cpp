#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/AESUserDefault.h"
#include "data/QoUserAppInfo.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

using Tool = QoUserAppInfo::Tool;

// Each named change is on disk as soon as it returns: the checks read the profile back after
// a restart, and the stored entries under their own keys.
class ProfileChanges : public DataTest {
protected:
    // The game's five levels a series, which a loaded profile's levels are kept within (the
    // fixtures' lists are shorter).
    void SetUp() override {
        DataTest::SetUp();
        for (const char* list : {"levels-0.plist", "levels-1.plist", "levels-2.plist"})
            downloadLongerList(list, 5, "levels-0.plist");
    }
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
    int stored(const char* key) { return AESUserDefault::sharedUserDefault()->getIntegerForKey(key); }
};

TEST_F(ProfileChanges, ALostCraftSpendsOneLifeAndNeverGoesBelowNone) {
    profile().life = 2;
    profile().spendLife();
    restart();
    EXPECT_EQ(profile().life, 1);
    profile().spendLife();
    profile().spendLife();
    restart();
    EXPECT_EQ(profile().life, 0);
    EXPECT_EQ(stored("life"), 0);
}

TEST_F(ProfileChanges, CoinsAddUp) {
    profile().addCoins(19);
    profile().addCoins(0);
    restart();
    EXPECT_EQ(profile().coins, 2019);  // the first run's 2000 and the 19 earned
    EXPECT_EQ(stored("coins"), 2019);
}

TEST_F(ProfileChanges, ABattleStartsItsTallyAfreshAndSaves) {
    profile().point = 340;
    profile().enemyDamaged = 12;
    profile().coins = 55;  // changed in memory only, until something saves
    profile().beginBattle();
    EXPECT_EQ(profile().point, 0);
    EXPECT_EQ(profile().enemyDamaged, 0);
    restart();
    EXPECT_EQ(profile().coins, 55);
}

// A stock that goes past eight holds nine; each tool has its own stock and its own key.
TEST_F(ProfileChanges, PickedUpToolsStopAtNine) {
    struct Case {
        Tool tool;
        int QoUserAppInfo::*stock;
        const char* key;
        int before;
        int added;
        int after;
    };
    const Case cases[] = {
        {Tool::WeaponBoost, &QoUserAppInfo::addCount, "addCount", 8, 1, 9},
        {Tool::WeaponBoost, &QoUserAppInfo::addCount, "addCount", 9, 1, 9},
        {Tool::Nuke, &QoUserAppInfo::nukeCount, "nukeCount", 3, 2, 5},
        {Tool::Nuke, &QoUserAppInfo::nukeCount, "nukeCount", 5, 30, 9},
        {Tool::Shield, &QoUserAppInfo::shield, "shield", 0, 4, 4},
        {Tool::Shield, &QoUserAppInfo::shield, "shield", 3, INT_MAX, 9},
        {Tool::Magnet, &QoUserAppInfo::magnet, "magnet", 12, 1, 12},  // bought past nine: kept
        {Tool::Magnet, &QoUserAppInfo::magnet, "magnet", 7, 0, 7}};
    for (const Case& c : cases) {
        profile().shield = profile().magnet = profile().nukeCount = profile().addCount = 1;
        profile().*c.stock = c.before;
        profile().pickUpTools(c.tool, c.added);
        restart();
        EXPECT_EQ(profile().*c.stock, c.after) << c.key << " " << c.before << " + " << c.added;
        EXPECT_EQ(stored(c.key), c.after) << c.key;
        const int all = profile().shield + profile().magnet + profile().nukeCount + profile().addCount;
        EXPECT_EQ(all - c.after, 3) << "only the " << c.key << " stock changes";
    }
}

// Every addition to a count stops at the ceiling instead of wrapping past the largest int, and
// none takes a count below 0; a writer that sets a count past either end is saved within them.
TEST_F(ProfileChanges, CountsStopAtTheirCeiling) {
    constexpr int kMax = QoUserAppInfo::kMaxCount;
    struct Case {
        const char* name;
        int QoUserAppInfo::*count;
        const char* key;
        int before;
        std::function<void(QoUserAppInfo&)> change;
        int after;
    };
    const Case cases[] = {
        {"coins earned", &QoUserAppInfo::coins, "coins", kMax - 5, [](QoUserAppInfo& p) { p.addCoins(6); },
         kMax},
        {"the most coins earned", &QoUserAppInfo::coins, "coins", kMax,
         [](QoUserAppInfo& p) { p.addCoins(INT_MAX); }, kMax},
        {"coins taken away", &QoUserAppInfo::coins, "coins", 20, [](QoUserAppInfo& p) { p.addCoins(-50); },
         0},
        {"a level's pay", &QoUserAppInfo::coins, "coins", 10,
         [](QoUserAppInfo& p) { p.levelWon(0, 0, 5, INT_MAX); }, kMax},
        {"coins bought", &QoUserAppInfo::coins, "coins", kMax - 1,
         [](QoUserAppInfo& p) { p.buyCoins(INT_MAX, 1); }, kMax},
        {"a pack of lives", &QoUserAppInfo::life, "life", 3,
         [](QoUserAppInfo& p) { p.buyTools({.life = INT_MAX}, 1); }, kMax},
        {"a pack of bombs", &QoUserAppInfo::nukeCount, "nukeCount", kMax,
         [](QoUserAppInfo& p) { p.buyTools({.nukeCount = 1}, 1); }, kMax},
        {"a pack of shields", &QoUserAppInfo::shield, "shield", 2,
         [](QoUserAppInfo& p) { p.buyTools({.shield = INT_MAX}, 1); }, kMax},
        {"a pack of magnets", &QoUserAppInfo::magnet, "magnet", 2,
         [](QoUserAppInfo& p) { p.buyTools({.magnet = INT_MAX}, 1); }, kMax},
        {"a pack of boosts", &QoUserAppInfo::addCount, "addCount", 2,
         [](QoUserAppInfo& p) { p.buyTools({.addCount = INT_MAX}, 1); }, kMax},
        {"gems set past the ceiling", &QoUserAppInfo::gems, "gems", INT_MAX,
         [](QoUserAppInfo& p) { p.SaveUserAppInfo(); }, kMax},
        {"lives set below none", &QoUserAppInfo::life, "life", -4,
         [](QoUserAppInfo& p) { p.SaveUserAppInfo(); }, 0},
    };
    for (const Case& c : cases) {
        profile().coins = profile().gems = 100;
        profile().*c.count = c.before;
        c.change(profile());
        EXPECT_EQ(profile().*c.count, c.after) << c.name;
        restart();
        EXPECT_EQ(profile().*c.count, c.after) << c.name;
        EXPECT_EQ(stored(c.key), c.after) << c.name;
    }
}

// A won level pays its coins and moves the progress on in one save: the next level of the
// series played (only when it is the highest series unlocked, and never back), or, after the
// last level, the next series up to the third.
TEST_F(ProfileChanges, AWonLevelPaysItsCoinsAndMovesTheProgressOn) {
    struct Case {
        const char* name;
        int Series, nowSeries, level, nowlevel;  // before
        int playedSeries, playedLevel, levels, coins;
        int wantSeries, wantNowSeries, wantLevel, wantNowLevel;
    };
    const Case cases[] = {
        {"the first level unlocks the second", 0, 0, 0, 0, 0, 0, 5, 12, 0, 0, 1, 1},
        {"an old level keeps the highest", 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 3, 1},
        {"the highest level unlocks one more", 0, 0, 2, 2, 0, 2, 5, 7, 0, 0, 3, 3},
        {"an older series unlocks nothing", 1, 0, 2, 1, 0, 1, 5, 3, 1, 0, 2, 2},
        {"the last level unlocks the second series", 0, 0, 4, 4, 0, 4, 5, 94, 1, 1, 0, 0},
        {"the second series unlocks the third", 1, 1, 4, 4, 1, 4, 5, 1, 2, 2, 0, 0},
        {"the third series is the last", 2, 2, 4, 4, 2, 4, 5, 2, 2, 2, 4, 4},
        {"the last level of an older series", 1, 0, 3, 4, 0, 4, 5, 5, 1, 0, 3, 4},
        {"a shorter series ends sooner", 0, 0, 2, 2, 0, 2, 3, 6, 1, 1, 0, 0},
        {"the level before a short series' last", 0, 0, 1, 1, 0, 1, 3, 6, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        profile().Series = c.Series;
        profile().nowSeries = c.nowSeries;
        profile().level = c.level;
        profile().nowlevel = c.nowlevel;
        profile().SaveUserAppInfo();
        const int coins = profile().coins;
        profile().levelWon(c.playedSeries, c.playedLevel, c.levels, c.coins);
        restart();  // both were saved
        EXPECT_EQ(profile().coins, coins + c.coins) << c.name;
        EXPECT_EQ(profile().Series, c.wantSeries) << c.name;
        EXPECT_EQ(profile().nowSeries, c.wantNowSeries) << c.name;
        EXPECT_EQ(profile().level, c.wantLevel) << c.name;
        EXPECT_EQ(profile().nowlevel, c.wantNowLevel) << c.name;
    }
}

// A battle chosen for this run moves the progress and pays, but the stored choice of series
// and level stays the player's own.
TEST_F(ProfileChanges, AWonChosenBattleKeepsThePlayersOwnChoice) {
    profile().nowSeries = 0;
    profile().nowlevel = 1;
    profile().level = 1;
    profile().SaveUserAppInfo();
    profile().chooseBattleForThisRun(0, 3);
    const int coins = profile().coins;
    profile().levelWon(0, 3, 5, 9);
    EXPECT_EQ(profile().nowlevel, 4);  // what the running battle reads
    restart();
    EXPECT_EQ(profile().coins, coins + 9);
    EXPECT_EQ(profile().level, 4);
    EXPECT_EQ(profile().nowlevel, 1);
}

// A battle's chosen tool stock is spent and topped up by pickups while it plays, but every save
// keeps the player's own stocks, and the profile has them back when the battle ends.
TEST_F(ProfileChanges, ChosenToolsAreForTheChosenBattleOnly) {
    profile().shield = 1;
    profile().magnet = 2;
    profile().nukeCount = 4;
    profile().addCount = 5;
    profile().SaveUserAppInfo();
    profile().chooseBattleForThisRun(0, 0);
    profile().chooseToolsForThisRun(0);
    EXPECT_EQ(profile().shield + profile().magnet + profile().nukeCount + profile().addCount, 0);
    profile().pickUpTools(QoUserAppInfo::Tool::Nuke, 2);  // saves
    EXPECT_EQ(profile().nukeCount, 2);
    restart();
    EXPECT_EQ(profile().shield, 1);
    EXPECT_EQ(profile().magnet, 2);
    EXPECT_EQ(profile().nukeCount, 4);
    EXPECT_EQ(profile().addCount, 5);

    profile().chooseBattleForThisRun(0, 0);
    profile().chooseToolsForThisRun(9);
    EXPECT_EQ(profile().magnet, 9);
    profile().endChosenBattle();
    EXPECT_EQ(profile().shield, 1);
    EXPECT_EQ(profile().magnet, 2);
    EXPECT_EQ(profile().nukeCount, 4);
    EXPECT_EQ(profile().addCount, 5);
}

}  // namespace
