// A profile found out of shape on load: values put back in range, a profile started again
// when the store lost part of it, and in both cases one word to the player.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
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
    profile().coins = 777;
    profile().SaveUserAppInfo();
    EXPECT_EQ(notices(), Notices{});  // a first run says nothing
    prefs().setIntegerForKey(v.key, v.stored);
    ASSERT_TRUE(prefs().flush());

    restart();
    EXPECT_EQ(profile().*v.field, v.played);
    EXPECT_EQ(profile().coins, 777);  // the rest as it was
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
