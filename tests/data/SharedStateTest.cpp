#include <gtest/gtest.h>

#include <string>

#include "battle/PlayingScene.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "tests/support/game/GameTest.h"

namespace {

std::string g_resets;

// Two pieces of state as the game's are: the upper one's reset brings the lower back (as
// ending a battle saves, and so loads again, the profile). Each Tag is a pair of its own,
// since what registers stays registered for the rest of the process.
template <int Tag>
struct Layers {
    static inline bool lower = false;
    static inline bool upper = false;
    static void resetLower() {
        if (lower) g_resets += "lower ";
        lower = false;
    }
    static void resetUpper() {
        if (!upper) return;
        g_resets += "upper ";
        upper = false;
        makeLower();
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

TEST(SharedState, ResetsTheLatestMadeFirst) {
    using L = Layers<1>;
    L::makeLower();
    L::makeUpper();
    L::makeLower();  // registered once, however often it is made
    g_resets.clear();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "upper lower ");
    EXPECT_FALSE(L::lower);
    EXPECT_FALSE(L::upper);
}

TEST(SharedState, ResetsAgainWhatALaterResetRemade) {
    using L = Layers<2>;
    L::makeUpper();
    L::makeLower();  // the lower is reset first, then remade by the upper's reset
    g_resets.clear();
    shared_state::resetAll();
    EXPECT_EQ(g_resets, "lower upper lower ");
    EXPECT_FALSE(L::lower);
    EXPECT_FALSE(L::upper);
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

}  // namespace
