#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/NukeBullet.h"
#include "battle/PlayingScene.h"
#include "battle/hud/HudLayer.h"
#include "battle/hud/ResumeTimer.h"
#include "battle/hud/TipIcon.h"
#include "battle/hud/ToolIcon.h"
#include "battle/hud/Warning.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/services/Application.h"
#include "engine/widgets/Menu.h"
#include "frame/LangText.h"
#include "game/GameApplication.h"
#include "kit/BuildButtonItem.h"
#include "kit/ButtonLayer.h"
#include "kit/GameBox.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// The display's widgets over a battle on the game's own resources, laid out as the
// display lays them out, in pictures among the build's screens for a person to look at.
class HudShowcase : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
        LaunchOptions options;
        options.silent = true;
        options.battle = BattleChoice{0, 0, true};
        game = createGameApplication(options);
        ASSERT_TRUE(game->applicationDidFinishLaunching());
        h().stepSeconds(1.0);  // the fade into the battle
        ASSERT_NE(PlayingScene::current(), nullptr);
        std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
    }

    // The four tools in their column, as the display stands them: shield, magnet, bomb and
    // boost from the top.
    // The display's own column stands where these are put: it is hidden so that the picture
    // with and without the test's icons tells them apart.
    static void hideToolsUnder(Node* node) {
        for (Node* child : node->getChildren()) {
            if (dynamic_cast<ToolIcon*>(child)) child->setVisible(false);
            hideToolsUnder(child);
        }
    }
    std::vector<ToolIcon*> toolColumn(ButtonLayer* layer, bool leftHanded) {
        hideToolsUnder(PlayingScene::current()->getm_HudLayer());
        struct Tool {
            int tag;
            const char* picture;
            float cooldown;
            float y;
        };
        const Tool tools[] = {{ToolIcon::kShieldTool, "dl_ui_c_shield", 15, 300},
                              {ToolIcon::kMagnetTool, "dl_ui_c_magnet", 60, 250},
                              {ToolIcon::kNukeTool, "dl_ui_c_b3", 2, 200},
                              {ToolIcon::kAddWeaponTool, "dl_ui_c_043", 5, 150}};
        std::vector<ToolIcon*> icons;
        for (const Tool& t : tools) {
            ToolIcon* icon = ToolIcon::create();
            EXPECT_NE(icon, nullptr);
            icon->setTag(t.tag);
            icon->setImg(t.picture, t.cooldown);
            icon->setData(3);
            icon->placeInColumn(leftHanded, t.y);
            layer->addChild(icon);
            icons.push_back(icon);
        }
        return icons;
    }

    // A picture for the screens folder, or (with no name) one for this test alone.
    std::optional<Image> shoot(const std::string& name = "") {
        std::string path =
            name.empty() ? scratch / "bare.png" : std::string(ZEPHRAK_SCREENS_DIR) + "/" + name;
        EXPECT_TRUE(h().screenshot(path));
        auto bytes = FileUtils::readFile(path);
        if (!bytes) return std::nullopt;
        std::string error;
        return decodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, error);
    }
    static std::array<uint8_t, 3> pixel(const Image& image, Vec2 design) {
        Vec2 p = Director::instance().designToFrameTransform().apply(design);
        int x = static_cast<int>(p.x), y = image.height - 1 - static_cast<int>(p.y);
        const uint8_t* at = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
        return {at[0], at[1], at[2]};
    }

    // The column drawn and not drawn on the same frame: every icon shows across its whole
    // width, and nothing lies in the 10 points between the column and the screen's edge.
    void expectColumnWholeOnScreen(const std::vector<ToolIcon*>& icons, bool leftHanded,
                                   const std::string& name) {
        auto with = shoot(name);
        for (ToolIcon* icon : icons)
            icon->setVisible(false);
        auto without = shoot();
        for (ToolIcon* icon : icons)
            icon->setVisible(true);
        ASSERT_TRUE(with && without);
        const float W = h().winSize().width;
        for (ToolIcon* icon : icons) {
            const float y = icon->getPositionY();
            const float inner = leftHanded ? 12 : W - 12, outer = leftHanded ? 48 : W - 48;
            EXPECT_NE(pixel(*with, {inner, y}), pixel(*without, {inner, y})) << "near the edge at " << y;
            EXPECT_NE(pixel(*with, {outer, y}), pixel(*without, {outer, y})) << "inside at " << y;
            const float margin = leftHanded ? 4 : W - 4;
            EXPECT_EQ(pixel(*with, {margin, y}), pixel(*without, {margin, y})) << "in the margin at " << y;
        }
    }

    std::unique_ptr<Application> game;
    ScratchDir scratch{"hud-showcase"};
};

TEST_F(HudShowcase, ToolsNoticeAndWarningOverTheBattle) {
    PlayingScene* battle = PlayingScene::current();
    ButtonLayer* layer = ButtonLayer::create();
    battle->getm_HudLayer()->addChild(layer);
    std::vector<ToolIcon*> icons = toolColumn(layer, false);
    const float W = h().winSize().width, H = h().winSize().height;

    TipIcon* tip = TipIcon::create();
    tip->setTag(TipIcon::kWeaponTip);
    tip->setImg("pwoer_add1.png", 10);
    tip->setPosition(W - 30, 0.8f * H);
    battle->getm_HudLayer()->addChild(tip);
    tip->startTimer();

    battle->getm_HudLayer()->addChild(Warning::create(), 0);
    battle->getm_HudLayer()->getChildren().back()->setPosition(W / 2, 0.7f * H);

    icons[0]->startTimer();  // the shield, a while into its 15 s
    icons[2]->setData(0);    // no bombs left: the way to the store
    icons[3]->startTimer();
    h().stepSeconds(1.2);
    EXPECT_TRUE(icons[0]->getisInCooding());
    EXPECT_TRUE(tip->getisInCooding());
    expectColumnWholeOnScreen(icons, false, "hud-widgets.png");
}

TEST_F(HudShowcase, TheLeftHandedColumnIsTheMirrorImage) {
    ButtonLayer* layer = ButtonLayer::create();
    PlayingScene::current()->getm_HudLayer()->addChild(layer);
    std::vector<ToolIcon*> icons = toolColumn(layer, true);
    h().step();
    expectColumnWholeOnScreen(icons, true, "hud-left-handed.png");
}

TEST_F(HudShowcase, ThePausePanelAndTheCountBack) {
    PlayingScene* battle = PlayingScene::current();
    HudLayer* hud = battle->getm_HudLayer();
    const float W = h().winSize().width, H = h().winSize().height;
    GameBox* panel = GameBox::create();
    ASSERT_NE(panel, nullptr);
    panel->setPosition(W / 2, H / 2);
    panel->setTitle(LangText::LocalString("Pause"));
    panel->setData(1, 23, 4560);
    // Two caption buttons in a menu at the foot of the box, as the display builds them.
    std::vector<MenuItem*> items;
    for (const char* key : {"Back", "Resume"}) {
        const char* plate = std::string(key) == "Back" ? "common_btn_07" : "common_btn_03";
        ButtonItem* normal =
            global::BuildButtonItem(std::string(plate) + ".png", LangText::LocalString(key), 16);
        ButtonItem* pressed =
            global::BuildButtonItem(std::string(plate) + "_se.png", LangText::LocalString(key), 15);
        ASSERT_TRUE(normal && pressed);
        MenuItemImage* item = MenuItemImage::create(normal, pressed);
        item->setScale(0.8f);
        items.push_back(item);
    }
    Menu* menu = Menu::createWithItems(items);
    menu->alignItemsHorizontallyWithPadding(12);
    menu->setPosition(GameBox::kBoxWidth / 2, 45);
    panel->getContentlayer()->addChild(menu);
    hud->addChild(panel);
    battle->getPlayerLayer()->onExit();  // the battle stands still under the panel
    h().step();
    EXPECT_TRUE(shoot("hud-pause.png"));

    panel->setVisible(false);
    hud->addChild(ResumeTimer::create());
    h().stepSeconds(1.3);  // "2", settled
    EXPECT_TRUE(shoot("hud-resume.png"));
}

TEST_F(HudShowcase, TheBombGoingOff) {
    PlayingScene* battle = PlayingScene::current();
    ASSERT_TRUE(battle->shootNuke());
    h().stepSeconds(0.35);
    ASSERT_TRUE(battle->getNukeEffect()->isVisible());
    EXPECT_TRUE(shoot("bomb.png"));
}

}  // namespace
