#pragma once
// A battle with its head-up display as a player meets it: the display's own pages, the
// menus' common page (panels, buttons, the warning box), the font and English texts, the
// number strips and the game's level lists. The level's script is stopped once the battle
// is on the stage, so no enemy comes unless a test sends one; the tests tap the display's
// real buttons where they stand.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/hud/HudLayer.h"
#include "battle/hud/ToolIcon.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/widgets/Menu.h"
#include "kit/GameBox.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/support/game/BuiltResources.h"

class HudStage : public CombatStage {
protected:
    void SetUp() override {
        CombatStage::SetUp();
        linkBuiltResources({"UIHudAndDrop.plist", "UIHudAndDrop.png", "fonts", "strings_en.xml",
                            "numbers_green_10.png", "numbers_black_10.png"});
        // The game's level lists (five levels a series) beside the fixtures' craft.
        namespace fs = std::filesystem;
        fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
        fs::create_directories(config);
        for (const char* list : {"levels-0.plist", "levels-1.plist", "levels-2.plist"})
            fs::create_symlink(fs::path(ZEPHRAK_BUILT_ART) / "config" / list, config / list);
        // The menus have loaded their common page before any battle.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    }

    // The battle at `level` of the profile's series, its script stopped.
    PlayingScene& startQuietBattle(int level = 0) {
        QoUserAppInfo::ShareUserAppInfo()->life = 3;
        PlayingScene* battle = PlayingScene::SharedPlayingScene();
        battle->startGameWithLevel(level);
        h().run(battle);
        h().step();
        battle->getLevelController()->CurrentLevelEnd();
        return *battle;
    }

    HudLayer& hud() { return *battle().getm_HudLayer(); }
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }

    // Where a node's middle is on the screen.
    static engine::Vec2 middleOf(const engine::Node* node) {
        engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(const engine::Node* node) { h().tap(middleOf(node)); }
    // A button of a panel, by its tag (HudLayer::kLeftButtonTag or kRightButtonTag).
    static engine::MenuItem* panelButton(GameBox* panel, int tag) {
        engine::Node* menu = panel->getContentlayer()->getChildByTag(HudLayer::kPanelMenuTag);
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
    void tapPanelButton(GameBox* panel, int tag) {
        engine::MenuItem* button = panelButton(panel, tag);
        ASSERT_NE(button, nullptr);
        tapNode(button);
    }

    // Sends the craft's last life: the blink is over and one blow takes whatever it has.
    void loseTheLastLife() {
        craft().setPlayerLife(1);
        craft().BlinkEnd();
        craft().takeDamage(1e6f);
    }
};
