#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "data/AESUserDefault.h"
#include "data/DataHandle.h"
#include "data/GameState.h"
#include "data/MyDateabase.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "tests/support/game/GameTest.h"

namespace {

std::string g_resets;

// Two pieces of state as the game's are: the upper one's reset could bring the lower back (as
// ending a battle saves into the profile). Each Tag is a pair of its own.
template <int Tag>
struct Layers {
    static inline bool lower = false;
    static inline bool upper = false;
    static inline bool upperRemakesLower = false;
    static void resetLower() {
        if (lower) g_resets += "lower ";
        lower = false;
    }
    static void resetUpper() {
        if (!upper) return;
        g_resets += "upper ";
        upper = false;
        if (upperRemakesLower) makeLower();
    }
    static void makeLower() {
        lower = true;
        shared_state::onReset(&resetLower);
    }
    static void makeUpper() {
        upper = true;
        shared_state::onReset(&resetUpper);
    }
};

TEST(SharedState, ResetsTheLatestMadeFirstAndEachOnce) {
    using L = Layers<1>;
    L::makeLower();
    L::makeUpper();
    L::makeLower();  // registered once, however often it is made
    g_resets.clear();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "upper lower ");
    EXPECT_FALSE(L::lower);
    EXPECT_FALSE(L::upper);

    // Made again after the reset: the next reset follows the new order.
    L::makeUpper();
    L::makeLower();
    g_resets.clear();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "lower upper ");
}

TEST(SharedState, AResetThatMakesStateAnewIsAnErrorAndTheNextResetTakesIt) {
    using L = Layers<2>;
    L::upperRemakesLower = true;
    L::makeUpper();
    L::makeLower();  // reset first, then made again by the upper's reset
    g_resets.clear();
    engine::Log::resetProblemCount();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "lower upper ") << "one pass, no second round";
    EXPECT_TRUE(L::lower);
    EXPECT_GE(engine::Log::problemCount(), 1);

    L::upperRemakesLower = false;
    g_resets.clear();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "lower ");
    EXPECT_FALSE(L::lower);
}

// One game test as a test program runs it, set up and torn down by hand, so that two can
// run in a row inside one test.
class OneGameTest : public GameTest {
public:
    void TestBody() override {}
    using GameTest::h;
    using GameTest::SetUp;
    using GameTest::startBattle;
    using GameTest::TearDown;
};

TEST(SharedState, NothingOneGameTestChangesReachesTheNext) {
    {
        OneGameTest first;
        first.SetUp();
        first.h().director().setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
        ASSERT_FLOAT_EQ(global::GetScale(), 1.0f);  // a landscape window's scale
        first.startBattle();
        ASSERT_TRUE(AudioManager::hasPlay);  // the battle's music
        ASSERT_TRUE(MainScene::SharedMainScene());
        QoUserAppInfo::ShareUserAppInfo()->coins = 1;  // in memory only
        SceneManager::registerScreen(Screen::Cover, [] { return engine::Node::create(); });
        DataHandle::SharedDataHandle()->loadWhichLevelDate(0);
        ASSERT_NE(DataHandle::SharedDataHandle()->getTimeArray(), nullptr);
        first.TearDown();
    }
    OneGameTest second;
    second.SetUp();
    EXPECT_FLOAT_EQ(global::GetScale(), 320.f / 480.f);  // the portrait design screen's own
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_FALSE(MainScene::exists());
    EXPECT_FALSE(AudioManager::hasPlay);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 2000);
    EXPECT_EQ(SceneManager::makeScreen(Screen::Cover), nullptr);  // not a screen the game has yet
    EXPECT_FALSE(DataHandle::SharedDataHandle()->getTimeArray()) << "the level file loaded last";
    second.TearDown();
}

// Every row of every table of a settings file, read apart from the game's own connection.
std::vector<std::string> settingsRows(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    for (const std::string& table : tables) {
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(), -1, &statement,
                           nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row = table;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += std::string(" | ") + (text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

class GameReset : public GameTest {};

TEST_F(GameReset, RunsEveryResetWhileTheProfileIsStillThereAndThenDestroysIt) {
    static bool profileThere = false;
    static int coinsSeen = 0;
    QoUserAppInfo::ShareUserAppInfo()->coins = 77;  // in memory only
    shared_state::onReset([] {
        profileThere = GameState::exists();
        if (profileThere) coinsSeen = QoUserAppInfo::ShareUserAppInfo()->coins;
    });
    engine::Log::resetProblemCount();
    shared_state::resetAll();
    EXPECT_TRUE(profileThere);
    EXPECT_EQ(coinsSeen, 77);
    EXPECT_FALSE(GameState::exists());
    EXPECT_EQ(engine::Log::problemCount(), 0);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 2000) << "the stored coins, read afresh";
}

// A battle, the menus' scene, the music and a landscape scale, all reset in one pass: not one
// reset brings back what another has just reset (the battle's reset reaches the profile, which
// is destroyed after it).
TEST_F(GameReset, OfAGameWithItsBattleMakesNothingAnew) {
    h().director().setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NoBorder);
    global::GetScale();
    MainScene::SharedMainScene();
    startBattle();
    ASSERT_TRUE(AudioManager::hasPlay);
    engine::Log::resetProblemCount();
    shared_state::resetAll();
    EXPECT_EQ(engine::Log::problemCount(), 0);
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_FALSE(MainScene::exists());
    EXPECT_FALSE(GameState::exists()) << "made anew by a reset";
}

// With no battle to pay its score, forgetting the game writes nothing: what was saved is what
// the file holds, and a change never saved does not reach it on the way out.
TEST_F(GameReset, WithoutABattleWritesNothingToTheStore) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->addCoins(5);
    UserScores* record = UserScores::create();
    record->setNanDu(0);
    record->setiScores(900);
    MyDateabase::inserScores(record);
    MainScene::SharedMainScene();
    DataHandle::SharedDataHandle()->loadWhichLevelDate(0);
    profile->coins = 1;  // in memory only
    profile->gems = 1;
    const std::string path = AESUserDefault::sharedUserDefault()->settings().path();
    const std::vector<std::string> before = settingsRows(path);
    ASSERT_GE(before.size(), 20u) << "the first run's profile and the score are on disk";

    shared_state::resetAll();
    EXPECT_EQ(settingsRows(path), before);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 2005);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->gems, 20);
}

}  // namespace
