#include <gtest/gtest.h>

#include "autoplay/AutoPilot.h"
#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "data/QoUserAppInfo.h"
#include "engine/scene/Scene.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

class ChosenBattle : public GameTest {
protected:
    // The player's own choice, saved as the level select screen saves it.
    void chooseOwnLevel(int series, int level) {
        QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
        profile->nowSeries = series;
        profile->nowlevel = level;
        profile->SaveUserAppInfo();
    }
    // Starts a chosen battle and lets its fade-in finish.
    PlayingScene* start(BattleChoice choice) {
        h().run(Scene::create());
        startChosenBattle(choice);
        h().stepSeconds(1.0);
        return PlayingScene::current();
    }
    int pilots() {
        return static_cast<int>(
            h().findAll([](Node* node) { return dynamic_cast<AutoPilot*>(node) != nullptr; }).size());
    }
};

// Without --autoplay the chosen battle is the player's: no pilot, and the craft follows a
// drag as it does in a battle started from the menus.
TEST_F(ChosenBattle, WithoutThePilotTheFingerFliesTheCraft) {
    PlayingScene* battle = start({0, 2, false, 1});
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(h().scene(), battle);
    EXPECT_EQ(battle->getLevel(), 2);
    EXPECT_EQ(pilots(), 0);

    Vec2 before = battle->getPlayer()->getPosition();
    h().drag({100, 200}, {140, 260}, 10);
    h().step(5);
    Vec2 moved = battle->getPlayer()->getPosition() - before;
    // The craft moves by what the finger moved (its last step may go with the lift).
    EXPECT_NEAR(moved.x, 40, 8);
    EXPECT_NEAR(moved.y, 60, 8);
}

TEST_F(ChosenBattle, WithThePilotItFliesItself) {
    start({0, 0, true, 3});
    EXPECT_EQ(pilots(), 1);
}

// A chosen battle plays on the profile (its lives, its tools, its coins) but never writes
// the profile's choice of series and level, whatever the battle saves on the way.
TEST_F(ChosenBattle, NeverWritesTheProfilesChoiceOfSeriesAndLevel) {
    chooseOwnLevel(0, 1);
    PlayingScene* battle = start({2, 4, false, 1});
    ASSERT_NE(battle, nullptr);
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    EXPECT_EQ(profile->nowSeries, 2);  // what the battle's actors read while it plays
    EXPECT_EQ(profile->nowlevel, 4);
    EXPECT_EQ(battle->getLevel(), 4);

    int bombs = profile->nukeCount;
    battle->addNukeCount(1);  // a pickup: saves the profile
    battle->setPoint(500);    // the score turns into coins when the battle ends, another save
    int coins = profile->coins;
    battle->pauseGame();
    battle->leave("the player leaves from the pause");
    EXPECT_EQ(profile->nowSeries, 0);  // the menus show the player's own choice again
    EXPECT_EQ(profile->nowlevel, 1);

    restart();
    QoUserAppInfo* reloaded = QoUserAppInfo::ShareUserAppInfo();
    EXPECT_EQ(reloaded->nowSeries, 0);
    EXPECT_EQ(reloaded->nowlevel, 1);
    EXPECT_EQ(reloaded->nukeCount, bombs + 1);  // what the battle earned is kept
    EXPECT_EQ(reloaded->coins, coins + 5);
}

// A save during the chosen battle that changes another field does not carry the choice in
// with it, and a plain battle afterwards saves the player's own choice as usual.
TEST_F(ChosenBattle, APlainBattleAfterwardsSavesAsBefore) {
    chooseOwnLevel(1, 3);
    start({0, 0, true, 1});
    PlayingScene::reset();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->nowlevel = 5;  // the level select screen's choice
    profile->SaveUserAppInfo();
    restart();
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->nowSeries, 1);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->nowlevel, 5);
}

}  // namespace
