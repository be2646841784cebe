#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/hud/HudLayer.h"
#include "battle/hud/ToolIcon.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/Application.h"
#include "engine/widgets/Menu.h"
#include "game/GameApplication.h"
#include "kit/GameBox.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// The whole head-up display over an autoplay battle on the game's own resources, driven by
// taps on its own buttons: the tools cooling, the warning before the boss, the boss fought
// down by the pilot and the bombs, the level-pass panel, the next level, the pause and its
// count, the game over. It leaves its pictures among the build's screens for a person to
// look at.
class HudBattleShowcase : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
        QoUserAppInfo::ShareUserAppInfo()->nukeCount = 9;
        LaunchOptions options;
        options.silent = true;
        options.battle = BattleChoice{0, 0, true};
        game = createGameApplication(options);
        ASSERT_TRUE(game->applicationDidFinishLaunching());
        h().stepSeconds(1.0);  // the fade into the battle
        ASSERT_NE(PlayingScene::current(), nullptr);
        std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
    }
    HudLayer& hud() { return *PlayingScene::current()->getm_HudLayer(); }
    void tap(const Node* node) {
        Size s = node->getContentSize();
        h().tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    void tapPanel(GameBox* panel, int tag) {
        Node* menu = panel->getContentlayer()->getChildByTag(HudLayer::kPanelMenuTag);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getChildByTag(tag), nullptr);
        tap(menu->getChildByTag(tag));
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(h().screenshot(std::string(ZEPHRAK_SCREENS_DIR) + "/" + name));
    }

    std::unique_ptr<Application> game;
};

TEST_F(HudBattleShowcase, AFlownBattleThroughItsBossToTheNextLevel) {
    PlayingScene* battle = PlayingScene::current();
    h().stepSeconds(8);  // the first rows come and fall to the pilot's gun
    Player* craft = battle->getPlayer();
    ASSERT_TRUE(h().stepUntil([&] { return craft->isHittable(); }));
    craft->takeDamage(1.0f);      // an enemy shot's worth off the bar
    battle->showWeaponPowerUp();  // what a pickup of the gun in use shows
    tap(hud().getshieldSprite());
    tap(hud().getaddSprite());
    h().stepSeconds(1);
    tap(hud().getmagnetSprite());
    EXPECT_TRUE(craft->getShield());
    EXPECT_TRUE(battle->magnetActive);

    // The script's end, brought forward: the warning now, the boss six seconds later.
    battle->getLevelController()->spawnBigBoss();
    h().stepSeconds(1.6);
    EXPECT_NE(hud().getChildByTag(HudLayer::kWarningTag), nullptr);
    EXPECT_TRUE(hud().getshieldSprite()->getisInCooding());
    shoot("hud-battle.png");

    // The boss, fought down by the pilot with a bomb whenever one is ready.
    const bool won = h().stepUntil(
        [&] {
            if (!hud().getisPaused() && !hud().getnukeSprite()->getisInCooding() && h().frame() % 30 == 0)
                tap(hud().getnukeSprite());
            return hud().getpassCurrentLevelSprite()->isVisible();
        },
        60 * 240);
    ASSERT_TRUE(won);
    EXPECT_GT(battle->getPlayerPoint(), 500);
    shoot("hud-level-pass.png");

    tapPanel(hud().getpassCurrentLevelSprite(), HudLayer::kRightButtonTag);  // "Next Level"
    EXPECT_EQ(battle->getLevel(), 1);
    EXPECT_FALSE(hud().getisPaused());
    h().stepSeconds(6);

    tap(hud().getpauseMenuxxx());
    ASSERT_TRUE(hud().getpauseSprite()->isVisible());
    shoot("hud-paused.png");
    tapPanel(hud().getpauseSprite(), HudLayer::kRightButtonTag);  // "Resume"
    h().stepSeconds(1.3);
    shoot("hud-count.png");
    h().stepSeconds(2);
    EXPECT_FALSE(hud().getisPaused());

    // The craft's lives run out; the game-over panel follows, and ten gems bring it back.
    craft->setShield(false);
    const bool lost = h().stepUntil(
        [&] {
            if (craft->isHittable()) craft->takeDamage(1e6f);
            return hud().getgameOverSprite()->isVisible();
        },
        60 * 30);
    ASSERT_TRUE(lost);
    EXPECT_EQ(craft->GetLifeCount(), 0);
    EXPECT_EQ(hud().getplayerLifeSprite()->getChildrenCount(), 0u);
    shoot("hud-game-over.png");
    const int gems = QoUserAppInfo::ShareUserAppInfo()->gems;
    tapPanel(hud().getgameOverSprite(), HudLayer::kLeftButtonTag);  // "Relive"
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->gems, gems - 10);
    h().stepSeconds(3.1);
    EXPECT_FALSE(hud().getisPaused());
    EXPECT_GT(craft->GetLifeCount(), 0);
    EXPECT_TRUE(craft->isVisible());
}

}  // namespace
