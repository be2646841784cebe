// The whole way a player goes with the mouse: the main menu, the craft screen, the level
// select, the store, the loading screen, a battle, and back to the craft screen.
#include <gtest/gtest.h>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/hud/HudLayer.h"
#include "frame/MainScene.h"
#include "game/GameApplication.h"
#include "kit/GameBox.h"
#include "screens/CharacterLayer.h"
#include "screens/LevelsLayer.h"
#include "screens/MenuLayer.h"
#include "screens/StoreLayer.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

class FullLoop : public ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        // The battle's own pages and backdrops, as the loading screen loads them.
        linkBuiltResources({"NukeEffect.plist", "NukeEffect.ztex", "BulletEffect.plist", "BulletEffect.ztex",
                            "BigBossEffect.plist", "BigBossEffect.ztex", "ships.plist", "ships.ztex",
                            "ShootEffect.plist", "ShootEffect.ztex", "SmallBossEffect.plist",
                            "SmallBossEffect.ztex", "UIHudAndDrop.plist", "UIHudAndDrop.png",
                            "background1.plist", "background1.png", "background2.plist", "background2.png"});
        registerGameScreens();  // the screens as the game wires them, the real loading screen too
    }
};

TEST_F(FullLoop, FromTheMainMenuIntoABattleAndBackToTheCraftScreenWithTheScoreInCoinsOnce) {
    profile().lockPlay = 1;
    profile().level = 1;
    SceneManager::goMenu();
    h().stepSeconds(1);

    MenuLayer* menu = screen<MenuLayer>();
    ASSERT_NE(menu, nullptr);
    tapOn(menu->getChildByTag(MenuLayer::kUpperButtonsTag)->getChildByTag(MenuLayer::kPlayTag));
    CharacterLayer* crafts = screen<CharacterLayer>();
    ASSERT_NE(crafts, nullptr);
    tapOn(crafts->getbuttonLayer()->getChildByTag(CharacterLayer::kNextTag));  // fly craft 1
    ASSERT_EQ(profile().nowRole, 1);
    tapOn(crafts->getbuttonLayer()->getChildByTag(CharacterLayer::kPlayTag));

    LevelsLayer* levels = screen<LevelsLayer>();
    ASSERT_NE(levels, nullptr);
    tapRow(levels->gettableView(), 1);
    ASSERT_EQ(profile().nowlevel, 1);
    tapOn(levels->getbuttonLayer()->getChildByTag(LevelsLayer::kPlayTag));

    StoreLayer* store = screen<StoreLayer>();
    ASSERT_NE(store, nullptr);
    tapOn(store->getbuttonLayer()->getChildByTag(StoreLayer::kPlayTag));

    // The loading screen hands over to the battle of the chosen level and lets the menus go.
    ASSERT_TRUE(h().stepUntil([] { return PlayingScene::current() && !MainScene::exists(); }, 240));
    h().stepSeconds(1.0);
    PlayingScene* battle = PlayingScene::current();
    EXPECT_EQ(h().scene(), battle);
    EXPECT_EQ(battle->getLevel(), 1);
    ASSERT_NE(battle->getPlayer(), nullptr);
    EXPECT_EQ(battle->getPlayerType(), 1) << "the craft chosen on the craft screen";

    // The battle scores, then the player leaves it through its display: the back key pauses,
    // and the pause panel's left button goes back to the craft screen.
    battle->setPoint(4250);
    const int coinsBefore = profile().coins;
    h().backKey();
    h().step();
    HudLayer* hud = battle->getm_HudLayer();
    ASSERT_TRUE(hud && hud->getpauseSprite() && hud->getpauseSprite()->isVisible());
    Node* panelMenu = hud->getpauseSprite()->getContentlayer()->getChildByTag(HudLayer::kPanelMenuTag);
    ASSERT_NE(panelMenu, nullptr);
    tapOn(panelMenu->getChildByTag(HudLayer::kLeftButtonTag));
    h().stepSeconds(1.0);
    PlayingScene::reset();  // a second let-go pays nothing more
    h().step();

    EXPECT_EQ(profile().coins, coinsBefore + 42) << "the score in coins, once";
    EXPECT_EQ(PlayingScene::current(), nullptr);
    crafts = screen<CharacterLayer>();
    ASSERT_NE(crafts, nullptr);
    EXPECT_EQ(h().scene(), MainScene::SharedMainScene());
    EXPECT_EQ(crafts->getpage(), 2) << "the craft flown is shown";
    restart();
    EXPECT_EQ(profile().coins, coinsBefore + 42);
}

}  // namespace
