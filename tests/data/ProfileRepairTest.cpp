// A profile found out of shape on load: values put back in range, a profile started again
// when the store lost part of it, and in both cases one word to the player.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/AESUserDefault.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/services/SettingsStore.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

using Notices = std::vector<std::string>;

class ProfileRepair : public DataTest {
protected:
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
    AESUserDefault& prefs() { return *AESUserDefault::sharedUserDefault(); }
    Notices notices() { return GameState::current().takeNotices(); }
};

struct StoredValue {
    const char* key;
    int stored;
    int QoUserAppInfo::*field;
    int played;
};

std::ostream& operator<<(std::ostream& out, const StoredValue& v) {
    return out << v.key << " " << v.stored;
}

class OutOfRange : public ProfileRepair, public testing::WithParamInterface<StoredValue> {};

TEST_P(OutOfRange, IsPlayedInRangeSavedSoAndToldOnce) {
    const StoredValue& v = GetParam();
    profile().time = 777;
    profile().SaveUserAppInfo();
    EXPECT_EQ(notices(), Notices{});  // a first run says nothing
    prefs().setIntegerForKey(v.key, v.stored);
    ASSERT_TRUE(prefs().flush());

    restart();
    EXPECT_EQ(profile().*v.field, v.played);
    EXPECT_EQ(profile().time, 777);  // the rest as it was
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Repaired);
    EXPECT_EQ(notices(), Notices{kProfileRepairedNotice});
    EXPECT_EQ(notices(), Notices{});

    restart();  // the repair was saved: nothing more to tell
    EXPECT_EQ(prefs().getIntegerForKey(v.key), v.played);
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(notices(), Notices{});
}

INSTANTIATE_TEST_SUITE_P(Stored, OutOfRange,
                         testing::Values(StoredValue{"Series", 7, &QoUserAppInfo::Series, 2},
                                         StoredValue{"Series", -1, &QoUserAppInfo::Series, 0},
                                         StoredValue{"nowSeries", 7, &QoUserAppInfo::nowSeries, 2},
                                         StoredValue{"nowSeries", -1, &QoUserAppInfo::nowSeries, 0},
                                         StoredValue{"nowlevel", -4, &QoUserAppInfo::nowlevel, 0},
                                         StoredValue{"level", -1, &QoUserAppInfo::level, 0},
                                         StoredValue{"lockPlay", -2, &QoUserAppInfo::lockPlay, 0},
                                         StoredValue{"lang", 9, &QoUserAppInfo::lang, 1}));

// The fixtures' tables: three crafts, and three levels in series 0, where a first run starts.
INSTANTIATE_TEST_SUITE_P(PastTheTables, OutOfRange,
                         testing::Values(StoredValue{"lockPlay", 3, &QoUserAppInfo::lockPlay, 2},
                                         StoredValue{"level", 3, &QoUserAppInfo::level, 2},
                                         StoredValue{"nowlevel", 70000, &QoUserAppInfo::nowlevel, 2}));

constexpr int kMaxCount = QoUserAppInfo::kMaxCount;
INSTANTIATE_TEST_SUITE_P(
    Counts, OutOfRange,
    testing::Values(StoredValue{"coins", -1, &QoUserAppInfo::coins, 0},
                    StoredValue{"coins", kMaxCount + 1, &QoUserAppInfo::coins, kMaxCount},
                    StoredValue{"gems", INT_MIN, &QoUserAppInfo::gems, 0},
                    StoredValue{"gems", INT_MAX, &QoUserAppInfo::gems, kMaxCount},
                    StoredValue{"life", -3, &QoUserAppInfo::life, 0},
                    StoredValue{"shield", -1, &QoUserAppInfo::shield, 0},
                    StoredValue{"magnet", 1'500'000'000, &QoUserAppInfo::magnet, kMaxCount},
                    StoredValue{"nukeCount", -9, &QoUserAppInfo::nukeCount, 0},
                    StoredValue{"addCount", INT_MAX, &QoUserAppInfo::addCount, kMaxCount}));

// The levels and crafts of a stored profile, against the tables as they are loaded: each level
// within its own series' list, the unlocked crafts within the crafts table.
struct Progress {
    const char* name;
    size_t downloadedRows;  // of series 0's list and the crafts table, where 0 keeps the fixtures'
    int Series, level, nowSeries, nowlevel, lockPlay;  // stored
    int wantLevel, wantNowLevel, wantLockPlay;
    bool repaired;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.name;
}

class StoredProgress : public ProfileRepair, public testing::WithParamInterface<Progress> {};

TEST_P(StoredProgress, StaysWithinTheListsLoaded) {
    const Progress& c = GetParam();
    if (c.downloadedRows > 0) {
        downloadLongerList("levels-0.plist", c.downloadedRows, "levels-0.plist");
        downloadLongerList("roles.plist", c.downloadedRows, "roles.plist");
    }
    profile();
    for (auto [key, value] : {std::pair{"Series", c.Series},
                              {"level", c.level},
                              {"nowSeries", c.nowSeries},
                              {"nowlevel", c.nowlevel},
                              {"lockPlay", c.lockPlay}})
        prefs().setIntegerForKey(key, value);
    ASSERT_TRUE(prefs().flush());

    restart();
    EXPECT_EQ(profile().level, c.wantLevel);
    EXPECT_EQ(profile().nowlevel, c.wantNowLevel);
    EXPECT_EQ(profile().lockPlay, c.wantLockPlay);
    EXPECT_EQ(profile().Series, c.Series);
    EXPECT_EQ(profile().nowSeries, c.nowSeries);
    EXPECT_EQ(profile().loaded(),
              c.repaired ? QoUserAppInfo::Loaded::Repaired : QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(notices(), c.repaired ? Notices{kProfileRepairedNotice} : Notices{});
}

// The fixtures' lists: series 0 has three levels, series 1 four, and series 2 is not a list.
INSTANTIATE_TEST_SUITE_P(
    Tables, StoredProgress,
    testing::Values(Progress{"each level by its own series", 0, 1, 3, 0, 2, 2, 3, 2, 2, false},
                    Progress{"past the lists of both", 0, 1, 4, 0, 3, 2, 3, 2, 2, true},
                    Progress{"the other way round", 0, 0, 3, 1, 4, 0, 2, 3, 0, true},
                    // A list that reads as empty is a broken resource, not a shorter game:
                    // the progress waits for the list to come back.
                    Progress{"a list that reads as empty", 0, 2, 40, 2, 17, 1, 40, 17, 1, false},
                    Progress{"longer downloaded tables", 6, 0, 5, 0, 6, 6, 5, 5, 5, true},
                    Progress{"all within downloaded tables", 6, 0, 5, 0, 4, 5, 5, 4, 5, false}));

// The levels whose boss was reached are kept for the levels each series' list holds; a list
// that reads as empty keeps them all.
TEST_F(ProfileRepair, BossRecordsPastTheListsAreForgotten) {
    profile();
    prefs().setIntegerForKey("bossreached_0", 0b11101);
    prefs().setIntegerForKey("bossreached_1", -1);
    prefs().setIntegerForKey("bossreached_2", 0b100000101);
    ASSERT_TRUE(prefs().flush());

    restart();
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Repaired);
    EXPECT_EQ(notices(), Notices{kProfileRepairedNotice});
    EXPECT_EQ(prefs().getIntegerForKey("bossreached_0"), 0b101);
    EXPECT_EQ(prefs().getIntegerForKey("bossreached_1"), 0b1111);
    EXPECT_EQ(prefs().getIntegerForKey("bossreached_2"), 0b100000101);
    EXPECT_TRUE(profile().hasReachedBoss(0, 2));
    EXPECT_FALSE(profile().hasReachedBoss(0, 3));

    restart();  // saved so
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(prefs().getIntegerForKey("bossreached_0"), 0b101);
}

// A store that lost its "init" flag, or was emptied to a file of no bytes, gives a new
// profile; the player hears of it rather than finding their coins gone without a word.
TEST_F(ProfileRepair, ALostInitFlagStartsANewProfileAndSaysSo) {
    profile().coins = 5000;
    profile().SaveUserAppInfo();
    prefs().settings().remove(AESUserDefault::encipher("init"));
    ASSERT_TRUE(prefs().flush());

    restart();
    EXPECT_EQ(profile().coins, 2000);
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Reset);
    EXPECT_EQ(notices(), Notices{kProfileResetNotice});
    restart();
    EXPECT_EQ(notices(), Notices{});
}

TEST_F(ProfileRepair, AnEmptiedStoreStartsANewProfileAndSaysSo) {
    profile().coins = 5000;
    profile().SaveUserAppInfo();
    GameState::destroyCurrent();
    for (const char* suffix : {"-wal", "-shm"})
        std::remove((settingsPath() + suffix).c_str());
    std::ofstream(settingsPath(), std::ios::trunc);

    restart();
    EXPECT_EQ(profile().coins, 2000);
    EXPECT_EQ(notices(), Notices{kProfileResetNotice});
}

// A store SQLite calls corrupt is set aside and a fresh profile starts: said once as well.
TEST_F(ProfileRepair, ACorruptStoreSetAsideIsToldOnce) {
    profile().SaveUserAppInfo();
    GameState::destroyCurrent();
    for (const char* suffix : {"-wal", "-shm"})
        std::remove((settingsPath() + suffix).c_str());
    std::ofstream(settingsPath(), std::ios::trunc) << std::string(8192, 'z');

    restart();
    EXPECT_EQ(prefs().settings().condition(), engine::SettingsStore::Condition::StartedAfresh);
    EXPECT_EQ(notices(), Notices{kProfileResetNotice});
}

}  // namespace
