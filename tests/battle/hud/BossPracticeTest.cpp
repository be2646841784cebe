#include <gtest/gtest.h>

#include "data/MyDateabase.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "tests/battle/hud/HudStage.h"

using namespace engine;

namespace {

// A boss practice as the player meets it: the boss comes at once, and whatever the fight
// scores, the profile and the score book are as they were; the way out is the level screen.
class BossPractice : public HudStage {
protected:
    void SetUp() override {
        HudStage::SetUp();
        registerGameScreens();
        counting(Screen::Levels, levelScreens);
        counting(Screen::Character, craftScreens);
        NotificationCenter::instance().addObserver(watcher.get(), kBossArrivedNotification,
                                                   [this](Ref*) { ++bossesArrived; });
    }
    void TearDown() override {
        NotificationCenter::instance().removeAllObservers(watcher.get());
        HudStage::TearDown();
    }
    void counting(Screen screen, int& made) {
        SceneManager::registerScreen(screen, [&made] {
            ++made;
            return Layer::create();
        });
    }
    PlayingScene& startPractice(int level) {
        profile().life = 3;
        PlayingScene* fight = PlayingScene::SharedPlayingScene();
        fight->setPractice(true);
        fight->startGameWithLevel(level);
        h().run(fight);
        h().step();
        return *fight;
    }

    RefPtr<Node> watcher = adopt<Node>();
    int bossesArrived = 0;
    int levelScreens = 0;
    int craftScreens = 0;
};

TEST_F(BossPractice, TheBossComesAtOnceAndTheWinPaysNothingUnlocksNothingFilesNothing) {
    QoUserAppInfo& player = profile();
    const int coins = player.coins, level = player.level, series = player.Series;
    PlayingScene& fight = startPractice(2);
    EXPECT_TRUE(fight.getLevelController()->isInBossPhase());
    h().step();
    EXPECT_EQ(bossesArrived, 1) << "the boss without the script's six seconds";
    EXPECT_TRUE(player.hasReachedBoss(0, 2));

    fight.setPoint(1500);
    battle().currentLevelOver();
    h().step();
    EXPECT_EQ(player.coins, coins);
    h().stepSeconds(10.1);
    // A practice has one level: its panel is the last level's, with no "Next Level".
    ASSERT_TRUE(hud().getgamePassSprite()->isVisible());
    EXPECT_FALSE(hud().getpassCurrentLevelSprite()->isVisible());
    tapPanelButton(hud().getgamePassSprite(), HudLayer::kRightButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_EQ(levelScreens, 1);
    EXPECT_EQ(craftScreens, 0);
    h().stepSeconds(1);

    restart();  // what was saved, not just what is in memory
    EXPECT_EQ(profile().coins, coins);
    EXPECT_EQ(profile().level, level);
    EXPECT_EQ(profile().Series, series);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 0);
}

TEST_F(BossPractice, LeavingFromThePausePanelPaysNothingAndGoesToTheLevelScreen) {
    const int coins = profile().coins;
    PlayingScene& fight = startPractice(0);
    fight.setPoint(900);
    fight.pauseGame();
    fight.leave("the test leaves");
    EXPECT_EQ(levelScreens, 1);
    restart();
    EXPECT_EQ(profile().coins, coins);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 0);
}

// The same battle without the practice is paid and filed as ever, and its boss waits.
TEST_F(BossPractice, AnOrdinaryBattleStillPaysAndItsBossWaits) {
    const int coins = profile().coins;
    PlayingScene* fight = PlayingScene::SharedPlayingScene();
    profile().life = 3;
    fight->startGameWithLevel(0);
    h().run(fight);
    h().step();
    h().step();
    EXPECT_EQ(bossesArrived, 0) << "an ordinary boss waits for the warning's six seconds";
    EXPECT_FALSE(profile().hasReachedBoss(0, 0));
    h().stepSeconds(6.1);
    EXPECT_EQ(bossesArrived, 1);
    EXPECT_TRUE(profile().hasReachedBoss(0, 0)) << "from now on the level screen offers its practice";
    fight->setPoint(900);
    fight->pauseGame();
    fight->leave("the test leaves");
    EXPECT_EQ(craftScreens, 1);
    restart();
    EXPECT_EQ(profile().coins, coins + 9);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 900);
}

}  // namespace
