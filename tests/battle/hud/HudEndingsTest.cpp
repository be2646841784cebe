#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/PlayingBackground.h"
#include "battle/hud/TipIcon.h"
#include "data/MyDateabase.h"
#include "data/SharedState.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Label.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "kit/BaseProgress.h"
#include "kit/CurrencyCounters.h"
#include "kit/ReadyButtons.h"
#include "screens/RecordLayer.h"
#include "tests/battle/hud/HudStage.h"
#include "tests/screens/ScreenPicture.h"

using namespace engine;

namespace {

// The ends of a level and of a game, and the ways on from them. The screens the panels lead
// to are counted; the records screen is the real one.
class HudEndings : public HudStage {
protected:
    void SetUp() override {
        HudStage::SetUp();
        linkBuiltResources({"store.plist", "store.png"});
        registerGameScreens();
        counting(Screen::Character, craftScreens);
        counting(Screen::LoadGame, loadingScreens);
        counting(Screen::Coins, coinShops);
    }
    void counting(Screen screen, int& made) {
        SceneManager::registerScreen(screen, [&made] {
            ++made;
            return Layer::create();
        });
    }

    // The boss is down: the level ends between this frame and the next.
    void winTheLevel() {
        battle().currentLevelOver();
        h().step();
    }
    static std::string figure(GameBox* panel, int tag) {
        auto* label = dynamic_cast<Label*>(panel->getContentlayer()->getChildByTag(tag));
        return label ? label->getString() : "?";
    }
    bool shown(GameBox* panel) { return panel->isVisible(); }
    int backdrop() {
        return static_cast<PlayingBackground*>(battle().getPlayerLayer()->getChildByTag(999))->getpicIndex();
    }

    int craftScreens = 0;
    int loadingScreens = 0;
    int coinShops = 0;
};

TEST_F(HudEndings, ALevelPassPanelWithTheFiguresOfItsMomentLeadsToTheNextLevelWithoutLoading) {
    PlayingScene& fight = startQuietBattle(0);
    fight.setPoint(300);
    winTheLevel();
    EXPECT_TRUE(hud().getisPaused());
    EXPECT_FALSE(hud().getpauseMenuxxx()->getisClickable());
    h().stepSeconds(9.9);
    EXPECT_FALSE(shown(hud().getpassCurrentLevelSprite()));
    fight.setPoint(100);  // the boss's medals, collected after it went down
    h().stepSeconds(0.2);
    ASSERT_TRUE(shown(hud().getpassCurrentLevelSprite()));
    EXPECT_FALSE(shown(hud().getgamePassSprite()));
    EXPECT_EQ(figure(hud().getpassCurrentLevelSprite(), GameBox::kPointsTag), "400");
    EXPECT_FALSE(fight.getPlayerLayer()->isRunning());

    tapPanelButton(hud().getpassCurrentLevelSprite(), HudLayer::kRightButtonTag);  // "Next Level"
    EXPECT_FALSE(shown(hud().getpassCurrentLevelSprite()));
    EXPECT_EQ(PlayingScene::current(), &fight);
    EXPECT_EQ(fight.getLevel(), 1);
    EXPECT_EQ(backdrop(), 2);
    EXPECT_TRUE(fight.getPlayerLayer()->isRunning());
    EXPECT_FALSE(hud().getisPaused());
    EXPECT_TRUE(hud().getshieldSprite()->getisClickable());
    EXPECT_TRUE(hud().getaddSprite()->getisInCooding());
    EXPECT_EQ(loadingScreens, 0);
    EXPECT_EQ(craftScreens, 0);
    // The next level can end in its turn.
    winTheLevel();
    h().stepSeconds(10.1);
    EXPECT_TRUE(shown(hud().getpassCurrentLevelSprite()));
}

// The profile moves on where the level was won: the next level of the series played (only
// when it is the highest series unlocked, and never back), or the next series.
struct Progress {
    const char* name;
    int Series, nowSeries, level, playedLevel;
    int wantSeries, wantNowSeries, wantLevel, wantNowLevel;
    bool gamePass;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.name;
}

class Progressing : public HudEndings, public testing::WithParamInterface<Progress> {};

TEST_P(Progressing, MovesTheProfileOnAsTheLevelEnds) {
    const Progress& p = GetParam();
    profile().Series = p.Series;
    profile().nowSeries = p.nowSeries;
    profile().level = p.level;
    profile().nowlevel = p.playedLevel;
    startQuietBattle(p.playedLevel);
    winTheLevel();
    h().stepSeconds(10.1);
    EXPECT_EQ(shown(hud().getgamePassSprite()), p.gamePass);
    EXPECT_EQ(shown(hud().getpassCurrentLevelSprite()), !p.gamePass);
    restart();  // what the profile became was saved
    EXPECT_EQ(profile().Series, p.wantSeries);
    EXPECT_EQ(profile().nowSeries, p.wantNowSeries);
    EXPECT_EQ(profile().level, p.wantLevel);
    EXPECT_EQ(profile().nowlevel, p.wantNowLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, Progressing,
    testing::Values(Progress{"FirstLevelUnlocksTheSecond", 0, 0, 0, 0, 0, 0, 1, 1, false},
                    Progress{"AnOldLevelKeepsTheHighest", 0, 0, 3, 0, 0, 0, 3, 1, false},
                    Progress{"TheHighestLevelUnlocksOneMore", 0, 0, 2, 2, 0, 0, 3, 3, false},
                    Progress{"AnOlderSeriesUnlocksNothing", 1, 0, 2, 1, 1, 0, 2, 2, false},
                    Progress{"TheLastLevelUnlocksTheSecondSeries", 0, 0, 4, 4, 1, 1, 0, 0, true},
                    Progress{"TheSecondSeriesUnlocksTheThird", 1, 1, 4, 4, 2, 2, 0, 0, true},
                    Progress{"TheThirdSeriesIsTheLast", 2, 2, 4, 4, 2, 2, 4, 4, true},
                    Progress{"TheLastLevelOfAnOlderSeries", 1, 0, 3, 4, 1, 0, 3, 4, true}),
    [](const testing::TestParamInfo<Progress>& progress) { return std::string(progress.param.name); });

// "Top Scores" and then "Back" on the game-pass panel: one record, under the series the
// battle was fought in (not the one the win unlocked), where the records show it, still there
// after a restart.
TEST_F(HudEndings, TheGamePassFilesOneRecordUnderTheSeriesPlayed) {
    PlayingScene& fight = startQuietBattle(4);
    const int coins = profile().coins;
    fight.setPoint(1500);
    winTheLevel();
    h().stepSeconds(10.1);
    ASSERT_TRUE(shown(hud().getgamePassSprite()));
    EXPECT_EQ(profile().nowSeries, 1);
    EXPECT_EQ(profile().coins, coins + 15);  // paid as the game was passed

    tapPanelButton(hud().getgamePassSprite(), HudLayer::kLeftButtonTag);  // "Top Scores"
    ASSERT_TRUE(fight.hasPopUp());
    auto* records = dynamic_cast<RecordLayer*>(fight.getpopLayer()->getChildren().front());
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->getscoresList().size(), 9u);
    EXPECT_EQ(records->getscoresList()[0]->getNanDu(), 0);
    EXPECT_EQ(records->getscoresList()[0]->getiScores(), 1500);
    h().step();
    h().backKey();  // the records close
    EXPECT_FALSE(fight.hasPopUp());
    EXPECT_TRUE(shown(hud().getgamePassSprite()));

    tapPanelButton(hud().getgamePassSprite(), HudLayer::kRightButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_EQ(craftScreens, 1);
    EXPECT_EQ(profile().coins, coins + 15);  // and not once more
    h().stepSeconds(1);

    restart();
    MyDateabase::ScoresList played = MyDateabase::getScoresList(0);
    EXPECT_EQ(played[0]->getiScores(), 1500);
    EXPECT_FALSE(played[0]->getdate().empty());
    EXPECT_EQ(played[1]->getiScores(), 0);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 1500);
    EXPECT_EQ(MyDateabase::getScoresList(1)[0]->getiScores(), 0);
}

// The game closed on the level-pass panel, never leaving through the menus: the coins of the
// whole score (the boss's medals collected after it went down too) and the unlock are kept.
TEST_F(HudEndings, ClosingTheGameOnTheLevelPassPanelKeepsTheCoins) {
    PlayingScene& fight = startQuietBattle(0);
    const int coins = profile().coins;
    fight.setPoint(1250);
    winTheLevel();
    EXPECT_EQ(profile().coins, coins + 12);  // paid as the level ended, with its unlock
    fight.setPoint(300);                     // the boss's medals, paid with the panel
    h().stepSeconds(10.1);
    ASSERT_TRUE(shown(hud().getpassCurrentLevelSprite()));
    shared_state::resetAll();  // the game closes: the battle and the profile in memory go
    EXPECT_EQ(PlayingScene::current(), nullptr);
    restart();  // the next run reads the store again
    EXPECT_EQ(profile().coins, coins + 15);
    EXPECT_EQ(profile().level, 1);
}

// Each point is paid once: at the game over, and after a revive only what was scored since,
// at the level's end; leaving pays nothing more.
TEST_F(HudEndings, AReviveThenAWinPaysTheWholeScoreOnce) {
    profile().gems = 20;
    PlayingScene& fight = startQuietBattle(0);
    const int coins = profile().coins;
    fight.setPoint(450);
    loseTheLastLife();
    h().stepSeconds(4.1);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    EXPECT_EQ(profile().coins, coins + 4);

    tapPanelButton(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive"
    h().stepSeconds(3.1);
    ASSERT_FALSE(hud().getisPaused());
    fight.setPoint(380);  // 830 in all: 8 coins, 4 of them paid already
    winTheLevel();
    h().stepSeconds(10.1);
    ASSERT_TRUE(shown(hud().getpassCurrentLevelSprite()));
    EXPECT_EQ(profile().coins, coins + 8);
    tapPanelButton(hud().getpassCurrentLevelSprite(), HudLayer::kLeftButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    restart();
    EXPECT_EQ(profile().coins, coins + 8);
}

TEST_F(HudEndings, AGameOverThenLeavingPaysOnce) {
    PlayingScene& fight = startQuietBattle(0);
    const int coins = profile().coins;
    fight.setPoint(730);
    loseTheLastLife();
    h().stepSeconds(1);  // the explosion: the game over is told and paid
    EXPECT_EQ(profile().coins, coins + 7);
    h().stepSeconds(3.1);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    tapPanelButton(hud().getgameOverSprite(), HudLayer::kRightButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_EQ(craftScreens, 1);
    restart();
    EXPECT_EQ(profile().coins, coins + 7);
}

TEST_F(HudEndings, LeavingFromThePausePanelCancelsTheDisplaysTimersAndFilesTheBattle) {
    PlayingScene& fight = startQuietBattle();
    fight.setPoint(700);
    tapNode(hud().getshieldSprite());
    fight.showWeaponPowerUp();
    RefPtr<ToolIcon> shield(hud().getshieldSprite());
    RefPtr<TipIcon> notice(hud().getweaponSprite());
    h().stepSeconds(1);
    h().backKey();
    tapPanelButton(hud().getpauseSprite(), HudLayer::kLeftButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_EQ(craftScreens, 1);
    const float sweep = shield->getaddWeaponTimer()->getPercentage();
    h().stepSeconds(20);
    // Neither end came: the shield's would have turned it off and the notice's hidden it.
    EXPECT_TRUE(shield->getisInCooding());
    EXPECT_FLOAT_EQ(shield->getaddWeaponTimer()->getPercentage(), sweep);
    EXPECT_TRUE(notice->getisInCooding());
    EXPECT_EQ(MyDateabase::getScoresList(0)[0]->getiScores(), 700);
    EXPECT_EQ(MyDateabase::getScoresList(0)[1]->getiScores(), 0);
}

// ---- game over and the revive ----

struct ReliveCase {
    const char* name;
    int gems;
    bool shopOpen;
    bool revives;
};

std::ostream& operator<<(std::ostream& out, const ReliveCase& c) {
    return out << c.name;
}

class Reliving : public HudEndings, public testing::WithParamInterface<ReliveCase> {
protected:
    bool tipSays(const std::string& text) {
        for (Node* tip : battle().gettipsLayer()->getChildren())
            for (Node* child : tip->getChildren())
                if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == text)
                    return true;
        return false;
    }
};

TEST_P(Reliving, TenGemsBringTheCraftBackAfterTheCountFewerLeaveThePanel) {
    const ReliveCase& c = GetParam();
    profile().gems = c.gems;
    profile().status = c.shopOpen;
    PlayingScene& fight = startQuietBattle();
    loseTheLastLife();
    h().stepSeconds(0.9);  // the explosion, then the craft has no lives
    EXPECT_TRUE(hud().getisPaused());
    EXPECT_FALSE(shown(hud().getgameOverSprite()));
    h().stepSeconds(3.1);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    EXPECT_FALSE(fight.getPlayerLayer()->isRunning());
    const int lives = profile().life;

    tapPanelButton(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive"
    if (!c.revives) {
        EXPECT_TRUE(shown(hud().getgameOverSprite()));
        EXPECT_EQ(profile().gems, c.gems);
        EXPECT_EQ(profile().life, lives);
        EXPECT_EQ(craft().GetLifeCount(), 0);
        EXPECT_TRUE(tipSays(LangText::LocalString("Need More Gems!")));  // "Not enough gems!"
        EXPECT_EQ(coinShops, c.shopOpen ? 1 : 0);
        h().stepSeconds(5);
        EXPECT_TRUE(shown(hud().getgameOverSprite()));
        return;
    }
    EXPECT_FALSE(shown(hud().getgameOverSprite()));
    EXPECT_EQ(profile().gems, c.gems - 10);
    EXPECT_EQ(profile().life, lives + 1);
    EXPECT_EQ(craft().GetLifeCount(), lives + 1);
    EXPECT_EQ(craft().GetLifeMax(), lives + 1);
    EXPECT_EQ(hud().getplayerLifeSprite()->getChildrenCount(), static_cast<size_t>(lives));
    h().stepSeconds(2.9);
    EXPECT_TRUE(hud().getisPaused());
    h().stepSeconds(0.2);
    EXPECT_FALSE(hud().getisPaused());
    EXPECT_TRUE(fight.getPlayerLayer()->isRunning());
    EXPECT_TRUE(craft().getcanEatArt());
    EXPECT_EQ(craft().getPosition(), (Vec2{h().winSize().width / 2, 100}));
    restart();
    EXPECT_EQ(profile().gems, c.gems - 10);
    EXPECT_EQ(profile().life, lives + 1);  // the revive saved the life it gave
}

INSTANTIATE_TEST_SUITE_P(Hud, Reliving,
                         testing::Values(ReliveCase{"TwelveGems", 12, false, true},
                                         ReliveCase{"TenGems", 10, true, true},
                                         ReliveCase{"NineGemsShopClosed", 9, false, false},
                                         ReliveCase{"NineGemsShopOpen", 9, true, false}),
                         [](const testing::TestParamInfo<ReliveCase>& c) {
                             return std::string(c.param.name);
                         });

// The revive spends gems whether or not the shop that sells them is open, so its button
// shows its price and the panel the player's gems either way.
class RevivePrice : public HudEndings, public testing::WithParamInterface<bool> {};

TEST_P(RevivePrice, TheGameOverPanelShowsThePriceAndTheGemsWhateverTheShopSwitch) {
    profile().status = GetParam();
    profile().gems = 23;
    startQuietBattle();
    loseTheLastLife();
    h().stepSeconds(4.1);
    GameBox* panel = hud().getgameOverSprite();
    ASSERT_TRUE(shown(panel));

    auto* relive = dynamic_cast<MenuItemImage*>(panelButton(panel, HudLayer::kLeftButtonTag));
    ASSERT_NE(relive, nullptr);
    auto* plate = dynamic_cast<upgrade_button*>(relive->getNormalImage());
    ASSERT_NE(plate, nullptr);
    auto* caption = dynamic_cast<Label*>(plate->getChildByTag(upgrade_button::kTextTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Revive 10");
    auto* icon = dynamic_cast<Sprite*>(plate->getChildByTag(upgrade_button::kIconTag));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName("Gems.png")));

    auto* counter = dynamic_cast<gems*>(panel->getContentlayer()->getChildByTag(HudLayer::kGemsCounterTag));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getvalueLabel()->getString(), "23");
    EXPECT_TRUE(drawnWhereItStands(counter, 0.5));
    // Under the revive button, clear of the box's texts and buttons.
    const Rect gemsShown = onScreen(counter), buttonShown = onScreen(relive);
    EXPECT_LT(gemsShown.maxY(), buttonShown.minY());
    EXPECT_NEAR(gemsShown.midX(), buttonShown.midX(), 0.5);

    tapPanelButton(panel, HudLayer::kLeftButtonTag);
    EXPECT_EQ(profile().gems, 13);
    h().stepSeconds(3.1);
    loseTheLastLife();
    h().stepSeconds(4.1);
    ASSERT_TRUE(shown(panel));
    EXPECT_EQ(counter->getvalueLabel()->getString(), "13") << "what the revive left";
}

INSTANTIATE_TEST_SUITE_P(Hud, RevivePrice, testing::Bool(), [](const testing::TestParamInfo<bool>& open) {
    return open.param ? "ShopOpen" : "ShopClosed";
});

// The bar shows the health of the life in play: full for the life after a loss, empty once
// none is left (on the game-over panel), full again with the revive's life.
TEST_F(HudEndings, TheHealthBarIsEmptyOnTheGameOverPanelAndFullAfterTheRevive) {
    profile().gems = 20;
    startQuietBattle();
    ProgressTimer* bar = hud().getbloodProgress()->getbar();
    waitUntilTheCraftCanBeHit();
    craft().takeDamage(craft().gethealth() / 2);
    h().stepSeconds(0.2);
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    craft().takeDamage(1e6f);  // a life of three
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    h().stepSeconds(3.2);  // the explosion, the next life and its blink
    ASSERT_TRUE(craft().isHittable());

    loseTheLastLife();
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0) << "as the last life is lost";
    h().stepSeconds(4);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0) << "on the panel";

    tapPanelButton(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive"
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

// The boss's death and the craft's last life, in either order: the boss down while the game
// over waits for its panel, or the boss down while the craft is still exploding, so that the
// game over is told after the level's end. Either way the player is offered the revive, and
// after it the level's end; "Next Level" then flies a live craft.
enum class FirstEnd { GameOver, LevelEnd };

std::ostream& operator<<(std::ostream& out, FirstEnd first) {
    return out << (first == FirstEnd::GameOver ? "the game over first" : "the level's end first");
}

class BothEnds : public HudEndings, public testing::WithParamInterface<FirstEnd> {
protected:
    void endBoth() {
        loseTheLastLife();
        if (GetParam() == FirstEnd::GameOver) {
            h().stepSeconds(1);  // the explosion is over: the game over is told
            ASSERT_TRUE(hud().getisPaused());
        } else {
            h().stepSeconds(0.3);
        }
        winTheLevel();
    }
};

TEST_P(BothEnds, LeadToTheReviveThenTheLevelsEnd) {
    profile().gems = 20;
    PlayingScene& fight = startQuietBattle();
    endBoth();
    EXPECT_EQ(profile().level, 1);  // the level was won
    h().stepSeconds(12);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    EXPECT_FALSE(shown(hud().getpassCurrentLevelSprite()));

    tapPanelButton(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive"
    EXPECT_FALSE(shown(hud().getgameOverSprite()));
    ASSERT_TRUE(shown(hud().getpassCurrentLevelSprite()));
    h().stepSeconds(5);
    EXPECT_TRUE(shown(hud().getpassCurrentLevelSprite()));
    EXPECT_FALSE(shown(hud().getgameOverSprite()));

    tapPanelButton(hud().getpassCurrentLevelSprite(), HudLayer::kRightButtonTag);  // "Next Level"
    EXPECT_EQ(fight.getLevel(), 1);
    EXPECT_GT(craft().GetLifeCount(), 0);
    EXPECT_FALSE(hud().getisPaused());
    h().stepSeconds(3);
    EXPECT_TRUE(craft().isVisible());
    EXPECT_TRUE(craft().isHittable());
}

TEST_P(BothEnds, WithoutGemsLeaveTheWayBack) {
    profile().gems = 0;
    startQuietBattle();
    endBoth();
    h().stepSeconds(12);
    ASSERT_TRUE(shown(hud().getgameOverSprite()));
    tapPanelButton(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive": too few gems
    EXPECT_TRUE(shown(hud().getgameOverSprite()));
    tapPanelButton(hud().getgameOverSprite(), HudLayer::kRightButtonTag);  // "Back"
    EXPECT_EQ(PlayingScene::current(), nullptr);
    EXPECT_EQ(craftScreens, 1);
}

INSTANTIATE_TEST_SUITE_P(Hud, BothEnds, testing::Values(FirstEnd::GameOver, FirstEnd::LevelEnd),
                         [](const testing::TestParamInfo<FirstEnd>& first) {
                             return std::string(first.param == FirstEnd::GameOver ? "GameOverFirst"
                                                                                  : "LevelEndFirst");
                         });

TEST_F(HudEndings, TheLastLevelWonByALostCraftStillEndsTheGameOnItsPanel) {
    startQuietBattle(4);
    loseTheLastLife();
    h().stepSeconds(0.3);
    winTheLevel();
    h().stepSeconds(12);
    EXPECT_TRUE(shown(hud().getgamePassSprite()));
    EXPECT_FALSE(shown(hud().getgameOverSprite()));
}

}  // namespace
