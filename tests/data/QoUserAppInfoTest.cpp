/*
 * Pins down what a first run gives, what a save carries into the next run and what lives in memory
 * alone. Many of the tests change the profile, call restart() and compare the new run's profile,
 * or the stored keys beneath it, with what was written. Upgrade levels are checked apart from the
 * fields, because they have their own keys and are flushed without a save. The language tests put
 * their own host query in place, and the last test opens the settings file through SQLite to look
 * at the raw cells.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/AESUserDefault.h"
#include "data/BuildSettings.h"
#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "engine/services/SettingsStore.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

class Profile : public DataTest {
protected:
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
    // The stored values by key, without the limits the profile's getters apply.
    AESUserDefault& prefs() { return *AESUserDefault::sharedUserDefault(); }
};

TEST_F(Profile, FirstRunStartsWithTheGiftsAndNoProgress) {
    const QoUserAppInfo& p = profile();
    EXPECT_EQ(p.gems, 20);
    EXPECT_EQ(p.coins, 2000);
    EXPECT_EQ(p.life, 3);
    EXPECT_EQ(p.shield, 3);
    EXPECT_EQ(p.magnet, 3);
    EXPECT_EQ(p.nukeCount, 3);
    EXPECT_EQ(p.addCount, 3);
    EXPECT_TRUE(p.sound);
    EXPECT_TRUE(p.music);
    EXPECT_FALSE(p.lefthand);
    for (int progress : {p.lockPlay, p.level, p.nowlevel, p.Series, p.nowSeries, p.time, p.point,
                         p.enemyDamaged, p.nowRole, p.lang}) {
        EXPECT_EQ(progress, 0);
    }
    EXPECT_FALSE(p.update);
    EXPECT_FALSE(p.wallstatus);
    // Depends on the channel of this build, so it is compared with the rule itself and not with a
    // fixed value.
    EXPECT_EQ(p.status, QoUserAppInfo::firstRunStatus(build_settings::distributionChannel()));

    // Read in the same run with no save called: creating the profile has already set these keys.
    EXPECT_TRUE(prefs().getBoolForKey("init"));
    EXPECT_EQ(prefs().getIntegerForKey("coins"), 2000);
    EXPECT_TRUE(prefs().getBoolForKey("music"));
}

TEST_F(Profile, TheFirstRunIsOnDiskBeforeAnySave) {
    // The call itself matters, not its result: asking for the profile is what makes the first run
    // happen.
    profile();
    restart();  // no SaveUserAppInfo in between
    EXPECT_TRUE(prefs().getBoolForKey("init"));
    EXPECT_EQ(profile().gems, 20);
    EXPECT_EQ(profile().life, 3);
}

TEST_F(Profile, StoredFieldsSurviveARestart) {
    QoUserAppInfo& p = profile();
    p.life = 7;
    p.lang = 1;
    p.sound = false;
    p.music = false;
    p.lefthand = true;
    p.shield = 5;
    p.magnet = 5;
    p.nukeCount = 5;
    p.addCount = 5;
    p.gems = 123;
    p.coins = -40;
    // These must pass the checks made on load. Craft 2 is the last of the fixtures' three, and
    // nowlevel 3 the last of the four levels in series 1. Level 4 stands because series 2 has no
    // readable list to hold it to.
    p.lockPlay = 2;
    p.level = 4;
    p.nowlevel = 3;
    p.Series = 2;
    p.nowSeries = 1;
    // Not held to the limit on stocks: a stored 1,500,000,000 magnets are cut to kMaxCount, but
    // this larger number must come back whole.
    p.time = 1718000000;
    p.update = true;
    p.status = true;
    p.wallstatus = true;
    p.SaveUserAppInfo();
    p.gems = 999;  // never saved: the profile of the new run reads the 123 stored

    restart();
    const QoUserAppInfo& q = profile();
    EXPECT_EQ(q.life, 7);
    EXPECT_EQ(q.lang, 1);
    EXPECT_FALSE(q.sound);
    EXPECT_FALSE(q.music);
    EXPECT_TRUE(q.lefthand);
    EXPECT_EQ(q.shield, 5);
    EXPECT_EQ(q.magnet, 5);
    EXPECT_EQ(q.nukeCount, 5);
    EXPECT_EQ(q.addCount, 5);
    EXPECT_EQ(q.gems, 123);
    EXPECT_EQ(q.coins, 0);  // nothing is bought on credit: a negative balance is saved as none
    EXPECT_EQ(q.lockPlay, 2);
    EXPECT_EQ(q.level, 4);
    EXPECT_EQ(q.nowlevel, 3);
    EXPECT_EQ(q.Series, 2);
    EXPECT_EQ(q.nowSeries, 1);
    EXPECT_EQ(q.time, 1718000000);
    EXPECT_TRUE(q.update);
    EXPECT_TRUE(q.status);
    EXPECT_TRUE(q.wallstatus);
}

// The switches that came after the first stored profiles (the readability aids, smooth
// textures): one stored without their keys plays with them on, and once switched off they
// stay off across runs.
TEST_F(Profile, ReadabilitySwitchesReadAsOnUntilStoredOff) {
    // Key and field side by side, so the same loops can set the field and remove its key.
    const std::pair<const char*, bool QoUserAppInfo::*> switches[] = {
        {"bulletoutline", &QoUserAppInfo::bulletoutline},
        {"dimbackground", &QoUserAppInfo::dimbackground},
        {"smoothtextures", &QoUserAppInfo::smoothtextures}};
    QoUserAppInfo& p = profile();
    for (auto [key, flag] : switches) {
        EXPECT_TRUE(p.*flag) << key;
        p.*flag = false;
    }
    p.SaveUserAppInfo();
    restart();
    for (auto [key, flag] : switches)
        EXPECT_FALSE(profile().*flag) << key;

    // An older profile: the same store without their keys, every other key as it was.
    profile().coins = 321;
    // 321 marks this profile: had the missing keys led to a new one, the coins would read 2000.
    profile().SaveUserAppInfo();
    for (auto [key, flag] : switches)
        prefs().settings().remove(AESUserDefault::encipher(key));
    // The keys were removed beneath the profile, in the settings store, so they are flushed here
    // by hand before the restart.
    ASSERT_TRUE(prefs().flush());
    restart();
    // A missing switch is no damage: the load must not count as a repair, which would bring the
    // player a notice.
    EXPECT_EQ(profile().loaded(), QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(profile().coins, 321);
    for (auto [key, flag] : switches)
        EXPECT_TRUE(profile().*flag) << key;
}

TEST_F(Profile, InMemoryFieldsStartOverEveryRun) {
    QoUserAppInfo& p = profile();
    p.point = 9000;
    p.enemyDamaged = 12;
    p.nowRole = 2;
    p.setrole(RoleObject::create());
    p.setroleconfig(RoleConfigObject::create());
    ASSERT_NE(p.getrole(), nullptr);
    // Saved on purpose: the fields below start over because a save leaves them out, not because
    // nobody saved.
    p.SaveUserAppInfo();

    restart();
    QoUserAppInfo& q = profile();
    EXPECT_EQ(q.point, 0);
    EXPECT_EQ(q.enemyDamaged, 0);
    EXPECT_EQ(q.nowRole, 0);
    EXPECT_EQ(q.getrole(), nullptr);
    EXPECT_EQ(q.getroleconfig(), nullptr);
}

TEST_F(Profile, KeepsTheRecordsHandedToIt) {
    RoleObject* role = RoleObject::create();
    profile().setrole(role);
    EXPECT_EQ(role->referenceCount(), 2);  // the autorelease pool's and the profile's
    // Clearing gives back the profile's reference alone. The pool's keeps the role alive, so its
    // count can still be read.
    profile().setrole(nullptr);
    EXPECT_EQ(role->referenceCount(), 1);
}

TEST_F(Profile, UnsavedChangesAreLostOnRestart) {
    // The first run has stored 2000, and this 1 exists in memory alone.
    profile().coins = 1;
    restart();
    EXPECT_EQ(profile().coins, 2000);
}

TEST_F(Profile, UpgradeLevelsAreClampedAndLockedCraftsReadZero) {
    QoUserAppInfo& p = profile();
    p.lockPlay = 2;
    struct Case {
        int craft;
        int stored;
        int read;
    };
    // With lockPlay 2, crafts 0 to 2 are open: 12 reads as 9 and -3 as 0. Crafts 3 and 7 are
    // locked and read 0 whatever is stored.
    const Case cases[] = {{0, 5, 5}, {1, 12, 9}, {2, -3, 0}, {3, 4, 0}, {7, 9, 0}};
    // All levels are written before the first is read, so a write that spilled into another
    // craft's key would show.
    for (const Case& c : cases)
        p.setPlayerLeve(c.craft, c.stored);
    for (const Case& c : cases)
        EXPECT_EQ(p.getPlayerLeve(c.craft), c.read) << "craft " << c.craft;
    // Stored unclamped; unlocking the craft shows its level.
    EXPECT_EQ(prefs().getIntegerForKey("playlevel_1"), 12);
    // Set in memory, where the crafts table is not consulted as it is on load. The 4 written while
    // craft 3 was locked now appears.
    p.lockPlay = 3;
    EXPECT_EQ(p.getPlayerLeve(3), 4);
    EXPECT_EQ(p.getPlayerLeve(4), 0);  // never written

    restart();  // setPlayerLeve flushes by itself
    EXPECT_EQ(prefs().getIntegerForKey("playlevel_0"), 5);
}

// A plain TEST: the rule needs just the channel's name, no profile or store.
TEST(ProfileChannel, OpensTheShopOnlyForTheTwoOpenChannels) {
    struct Case {
        const char* channel;
        bool status;
    };
    // The whole name must match, in either case: "WebSite" passes, while one letter more, one less
    // or another separator fails.
    const Case cases[] = {{"website", true},   {"WebSite", true},  {"app_store", true}, {"APP_STORE", true},
                          {"360", false},      {"", false},        {"websites", false}, {"app-store", false},
                          {"web site", false}, {"app_stor", false}};
    for (const Case& c : cases)
        EXPECT_EQ(QoUserAppInfo::firstRunStatus(c.channel), c.status) << c.channel;
}

// What the host query answers, and the lang a first run must store for it.
struct LanguageCase {
    int host;
    int lang;
};

std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
    return out << "host says " << c.host;
}

class FirstRunLanguage : public Profile, public testing::WithParamInterface<LanguageCase> {};

// A host answer other than 1 must not pick the second language's title with English texts.
TEST_P(FirstRunLanguage, IsTheSecondOnlyWhenTheHostSaysOne) {
    const int host = GetParam().host;
    // Set before the first call of profile(), since that call makes the first run and asks the
    // host.
    setHostLanguageQuery([host] { return host; });
    EXPECT_EQ(profile().lang, GetParam().lang);
    restart();
    // Would turn a stored 0 into 1 if a later run asked again: the host that said 2 must still
    // read as lang 0.
    setHostLanguageQuery([] { return 1; });  // asked on the first run only
    EXPECT_EQ(profile().lang, GetParam().lang);
}

INSTANTIATE_TEST_SUITE_P(HostAnswers, FirstRunLanguage,
                         testing::Values(LanguageCase{1, 1}, LanguageCase{0, 0}, LanguageCase{2, 0},
                                         LanguageCase{-1, 0}));

TEST(HostLanguage, TheDesktopAnswerFollowsTheLocale) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int answer;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The first one that is set and not
    // empty decides, even against a later one: "C" in LC_MESSAGES gives 0 although LANG is zh_CN,
    // while an empty LC_ALL is passed over.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", 1}, {nullptr, nullptr, "en_US.UTF-8", 0},
        {nullptr, nullptr, nullptr, 0},       {"en_GB", nullptr, "zh_TW", 0},
        {"zh_HK", nullptr, "en_US", 1},       {"", "zh_CN", "en_US", 1},
        {nullptr, "C", "zh_CN", 0},           {nullptr, nullptr, "", 0},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved;
    // The "\x01" marks a variable that was not set, so that one set to an empty string is put back
    // empty and not removed.
    for (const char* name : names)
        saved.push_back(getenv(name) ? getenv(name) : "\x01");
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        // EXPECT and not ASSERT: a failed row must not leave the test before the variables are
        // restored.
        EXPECT_EQ(desktopHostLanguage(), c.answer) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[static_cast<size_t>(i)] == "\x01")
            unsetenv(names[i]);
        else
            setenv(names[i], saved[static_cast<size_t>(i)].c_str(), 1);
    }
    // A null query brings back the desktop answer; the last line does so again, so that the fixed
    // 1 does not reach later tests.
    setHostLanguageQuery(nullptr);
    EXPECT_EQ(queryHostLanguage(), desktopHostLanguage());
    setHostLanguageQuery([] { return 1; });
    EXPECT_EQ(queryHostLanguage(), 1);
    setHostLanguageQuery(nullptr);
}

bool isLowerHex(const unsigned char* text) {
    // Null and empty text fail too, so a NULL or blank cell is reported and not skipped.
    if (!text || !*text) return false;
    for (; *text; ++text) {
        if (!((*text >= '0' && *text <= '9') || (*text >= 'a' && *text <= 'f'))) return false;
    }
    return true;
}

TEST_F(Profile, TheSettingsFileHoldsOnlyLowerCaseHex) {
    QoUserAppInfo& p = profile();
    p.coins = 31337;
    p.setPlayerLeve(0, 3);
    p.SaveUserAppInfo();
    // Ends the run that wrote the values, so the file is read as a next run would find it.
    restart();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(settingsPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    // Table names come from SQLite's own catalogue, so the test need not know the layout and takes
    // in tables added later.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    // With no tables the loop below would check nothing.
    ASSERT_FALSE(tables.empty());

    int cells = 0;
    for (const std::string& table : tables) {
        ASSERT_EQ(
            sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &statement, nullptr),
            SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // Null for an SQL NULL, and otherwise valid just until the next step, so it is
                // checked and printed at once.
                const unsigned char* text = sqlite3_column_text(statement, column);
                EXPECT_TRUE(isLowerHex(text))
                    << table << ": " << (text ? reinterpret_cast<const char*>(text) : "NULL");
                ++cells;
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // A lower bound of 44 cells, which keeps a nearly empty store from passing. The three switches
    // for readability and textures come on top.
    EXPECT_GE(cells, 2 * 22);  // twenty fields, "init" and one upgrade level, each name and value
}

}  // namespace
