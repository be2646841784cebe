#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/widgets/FocusRing.h"
#include "engine/widgets/Label.h"
#include "frame/HostBridge.h"
#include "frame/LangText.h"
#include "frame/MainScene.h"
#include "frame/PlayerControls.h"
#include "frame/SceneManager.h"
#include "game/GameApplication.h"
#include "game/GameScreens.h"
#include "kit/ButtonLayer.h"
#include "screens/CoverLayer.h"
#include "screens/LaunchLayer.h"
#include "screens/MenuLayer.h"
#include "screens/QiteGamePop.h"
#include "screens/RecordLayer.h"
#include "screens/SettingLayer.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// A screen that stands in for one not built yet, so a test can see it was asked for.
Node* standIn(const std::string& name) {
    // The layer does nothing of its own; the name is the only mark by which the tests recognise
    // it.
    Layer* layer = Layer::create();
    layer->setName(name);
    return layer;
}

// The main menu as the scene manager shows it, on the game's own pages, font and texts.
class MainMenu : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        linkBuiltResources({"common.plist", "common.png", "menu.plist", "menu.png", "fonts", "strings_en.xml",
                            "strings.xml"});
        registerGameScreens();
    }
    // The language is stored before goMenu() so that the menu is built with it. The null check is
    // an EXPECT because gtest's fatal ASSERT macros work only in functions that return void.
    MenuLayer* open(int lang = 0) {
        QoUserAppInfo::ShareUserAppInfo()->lang = lang;
        SceneManager::goMenu();
        h().step();
        auto* menu = dynamic_cast<MenuLayer*>(mainScreen());
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // The current screen is the first child of the main layer. There must be one, since front() on
    // an empty list is undefined.
    Node* mainScreen() { return MainScene::SharedMainScene()->getmainLayer()->getChildren().front(); }
    // A null node or one that is not a Sprite gives false, because dynamic_cast yields null for
    // both; the caller's check then fails instead of crashing.
    static bool showsFrame(Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }
    // Looks the button up through the menu on each call. Use it again after a language change
    // rather than keeping the pointer, as the upper layer is rebuilt then.
    static Node* upper(MenuLayer* menu, int tag) {
        return menu->getChildByTag(MenuLayer::kUpperButtonsTag)->getChildByTag(tag);
    }
    // The text a button shows on top (its last label; the first is the shadow).
    static std::string caption(Node* button) {
        // Stays empty when the button has no Label child.
        std::string text;
        for (Node* child : button->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) text = label->getString();
        return text;
    }
    // Whole names are compared, over everything the host has recorded up to now.
    int calls(const std::string& method) {
        return static_cast<int>(std::count(host().calls().begin(), host().calls().end(), method));
    }
};

struct LangCase {
    int storedLang;
    const char* titleBefore;
    int langAfterTap;
    const char* titleAfter;
    // Play, Setting, Lang before and after the tap.
    std::vector<std::string> textsBefore, textsAfter;
};

// gtest finds this overload through the argument's namespace and uses it to name the case in
// failure messages, so it must stay beside LangCase.
void PrintTo(const LangCase& c, std::ostream* os) {
    *os << "lang " << c.storedLang;
}

// MainMenu already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class LanguageToggle : public MainMenu, public testing::WithParamInterface<LangCase> {};

TEST_P(LanguageToggle, SwitchesTheTitleTheProfileAndEveryText) {
    const LangCase& c = GetParam();
    MenuLayer* menu = open(c.storedLang);
    // The order must match the caption lists in LangCase, which are compared entry by entry.
    const std::vector<int> tags{MenuLayer::kPlayTag, MenuLayer::kSettingTag, MenuLayer::kLangTag};
    // Goes through upper() on every call, so the second call reads the buttons that exist after
    // the tap, not the earlier ones.
    auto texts = [&] {
        std::vector<std::string> shown;
        for (int tag : tags)
            shown.push_back(caption(upper(menu, tag)));
        return shown;
    };
    EXPECT_TRUE(showsFrame(menu->getChildByTag(MenuLayer::kTitleTag), c.titleBefore));
    EXPECT_EQ(texts(), c.textsBefore);

    // The icon layer is found as the ButtonLayer that does not carry the upper layer's tag.
    Node* icons = nullptr;
    for (Node* child : menu->getChildren())
        if (dynamic_cast<ButtonLayer*>(child) && child->getTag() != MenuLayer::kUpperButtonsTag)
            icons = child;
    ASSERT_NE(icons, nullptr);
    // A copy of the child pointers, so the later comparison proves that the very same nodes are
    // still there, not just equal new ones.
    std::vector<Node*> iconsBefore = icons->getChildren();
    Node* langButton = upper(menu, MenuLayer::kLangTag);
    // The position inside the layer serves directly as the screen point, which holds while the
    // layer stands at the origin and is not scaled.
    h().tap(langButton->getPosition());
    h().step();

    EXPECT_TRUE(showsFrame(menu->getChildByTag(MenuLayer::kTitleTag), c.titleAfter));
    EXPECT_EQ(texts(), c.textsAfter);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->lang, c.langAfterTap);
    EXPECT_EQ(icons->getParent(), menu) << "the icons are left as they are";
    EXPECT_EQ(icons->getChildren(), iconsBefore);
    // Saved: a new run reads the new language.
    restart();
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->lang, c.langAfterTap);
}

// Same order as the tags in the test: Play, Setting, Lang. The last caption names the language a
// tap would switch to, so the English menu offers "中文".
const std::vector<std::string> kEnglish{"Play", "Settings", "中文"};
const std::vector<std::string> kChinese{"开始游戏", "设置", "English"};

// Languages 0 and 1 swap with each other. Language 2 also goes to 1, so its tap changes the texts
// while the title frame stays the same.
INSTANTIATE_TEST_SUITE_P(
    StoredLanguages, LanguageToggle,
    testing::Values(LangCase{0, "dl_menu_title_0.png", 1, "dl_menu_title_1.png", kEnglish, kChinese},
                    LangCase{1, "dl_menu_title_1.png", 0, "dl_menu_title_0.png", kChinese, kEnglish},
                    // Not a language the tables know: the English texts under the second title.
                    LangCase{2, "dl_menu_title_1.png", 1, "dl_menu_title_1.png", kEnglish, kChinese}));

TEST_F(MainMenu, TwoTapsOnTheLanguageButtonComeBackToTheFirstLanguage) {
    MenuLayer* menu = open(0);
    // The button is fetched anew for each tap because the first tap rebuilds the layer it belongs
    // to.
    for (int tap = 0; tap < 2; ++tap) {
        h().tap(upper(menu, MenuLayer::kLangTag)->getPosition());
        h().step();
    }
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->lang, 0);
    EXPECT_TRUE(showsFrame(menu->getChildByTag(MenuLayer::kTitleTag), "dl_menu_title_0.png"));
    EXPECT_EQ(caption(upper(menu, MenuLayer::kSettingTag)), "Settings");
    // One upper button layer, not one per rebuild.
    int upperLayers = 0;
    // Counts every child with the tag; getChildByTag() returns a single node and could not reveal
    // a duplicate.
    for (Node* child : menu->getChildren())
        upperLayers += child->getTag() == MenuLayer::kUpperButtonsTag ? 1 : 0;
    EXPECT_EQ(upperLayers, 1);
}

// A null screen means the menu must stay in place, and a null hostMethod means neither of the two
// checked host calls may happen. Rate, for example, expects no screen and one fnScoreThisApp.
struct ButtonCase {
    const char* name;
    int tag;
    const char* screen;      // the stand-in screen or pop-up the tap asks for, if any
    const char* hostMethod;  // the host call it makes, if any
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuButtons : public MainMenu, public testing::WithParamInterface<ButtonCase> {
protected:
    void SetUp() override {
        MainMenu::SetUp();
        SceneManager::registerScreen(Screen::Character, [] { return standIn("craft screen"); });
        SceneManager::registerScreen(Screen::Setting, [] { return standIn("settings"); });
    }
};

TEST_P(MenuButtons, ATapDoesWhatTheButtonSays) {
    const ButtonCase& c = GetParam();
    MenuLayer* menu = open();
    // The case gives only a tag, so the upper layer is searched first and the other button layers
    // after it when nothing was found there.
    Node* button = menu->getChildByTag(MenuLayer::kUpperButtonsTag)->getChildByTag(c.tag);
    for (Node* child : menu->getChildren())
        if (!button && dynamic_cast<ButtonLayer*>(child)) button = child->getChildByTag(c.tag);
    ASSERT_NE(button, nullptr);
    h().tap(button->getPosition());
    h().stepSeconds(0.6);  // any fade
    BaseScene* scene = MainScene::SharedMainScene();
    // Starts with the main screen's name and is replaced by the pop-up's name if one is open. For
    // a button that opens nothing the result is the menu's own name, expected to be empty.
    std::string shown = mainScreen()->getName();
    if (scene->hasPopUp()) shown = scene->getpopLayer()->getChildren().front()->getName();
    // This pop-up is the real one, so it is recognised by its type and given the word used in the
    // case table.
    if (scene->hasPopUp() && dynamic_cast<RecordLayer*>(scene->getpopLayer()->getChildren().front()))
        shown = "records";
    EXPECT_EQ(shown, c.screen ? c.screen : "") << "the menu stays where no screen was asked for";
    // Both host calls are checked for every button, so a wrong extra call fails too: Rate expects
    // 1 and 0, Play expects 0 and 0. The std::string makes the comparison one of text, not of
    // pointers.
    for (const char* method : {"fnScoreThisApp", "fnShowMoreApps"})
        EXPECT_EQ(calls(method), c.hostMethod && std::string(c.hostMethod) == method ? 1 : 0) << method;
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtons,
    testing::Values(ButtonCase{"Play", MenuLayer::kPlayTag, "craft screen", nullptr},
                    ButtonCase{"Setting", MenuLayer::kSettingTag, "settings", nullptr},
                    ButtonCase{"Rate", MenuLayer::kRateTag, nullptr, "fnScoreThisApp"},
                    ButtonCase{"Records", MenuLayer::kRecordsTag, "records", nullptr},
                    ButtonCase{"MoreApps", MenuLayer::kMoreAppsTag, nullptr, "fnShowMoreApps"}),
    [](const testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.name); });

TEST_F(MainMenu, TheMenuKeyOpensTheSettingsAndTheBackKeyTheQuitDialog) {
    // The factories below raise these through references, which shows that each screen was built
    // exactly once.
    int settings = 0, quit = 0;
    SceneManager::registerScreen(Screen::Setting, [&settings] {
        ++settings;
        return standIn("settings");
    });
    SceneManager::registerScreen(Screen::QuitPop, [&quit] {
        ++quit;
        return standIn("quit");
    });
    open();
    h().menuKey();
    EXPECT_EQ(settings, 1);
    // Takes the settings away so that the back key is pressed with only the menu on show.
    SceneManager::hidePop();
    h().backKey();
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(MainScene::SharedMainScene()->getpopLayer()->getChildren().front()->getName(), "quit");
}

TEST_F(MainMenu, TheSettingButtonTheMenuKeyAndTheBackKeyOpenTheRealDialogs) {
    MenuLayer* menu = open();
    BaseScene* scene = MainScene::SharedMainScene();
    // Gives null when no pop-up is open; the casts below then give null too, and the check fails
    // without touching a missing node.
    auto shown = [scene]() -> Node* {
        return scene->hasPopUp() ? scene->getpopLayer()->getChildren().front() : nullptr;
    };
    h().tap(upper(menu, MenuLayer::kSettingTag)->getPosition());
    h().step();
    EXPECT_NE(dynamic_cast<SettingLayer*>(shown()), nullptr) << "the Setting button";
    SceneManager::hidePop();
    h().menuKey();
    EXPECT_NE(dynamic_cast<SettingLayer*>(shown()), nullptr) << "the menu key";
    SceneManager::hidePop();
    h().backKey();
    EXPECT_NE(dynamic_cast<QiteGamePop*>(shown()), nullptr) << "the back key";
    // The dialogs lie over the menu, so the same menu object must still be the main screen.
    EXPECT_EQ(mainScreen(), menu);
}

// The parameter is the stored language.
class MenuLayout : public MainMenu, public testing::WithParamInterface<int> {};

// Nothing overlaps and no caption is wider than its plate, in either language.
TEST_P(MenuLayout, EveryPartHasItsOwnPlaceAndEveryCaptionFitsItsButton) {
    MenuLayer* menu = open(GetParam());
    Size win = h().winSize();
    Node* title = menu->getChildByTag(MenuLayer::kTitleTag);
    // The title's top edge touches the top of the window.
    EXPECT_FLOAT_EQ(title->getBoundingBox().maxY(), win.height);
    EXPECT_FLOAT_EQ(upper(menu, MenuLayer::kPlayTag)->getPositionY(), 0.55f * win.height);
    // Each button is compared with every box before it and then added, so each pair is tested
    // once: the title and six buttons make 21 pairs.
    std::vector<Rect> boxes{title->getBoundingBox()};
    for (Node* layer : menu->getChildren()) {
        if (!dynamic_cast<ButtonLayer*>(layer)) continue;
        for (Node* button : layer->getChildren()) {
            Rect plate = button->getBoundingBox();
            for (Rect& other : boxes)
                EXPECT_FALSE(plate.intersectsRect(other)) << "button " << button->getTag();
            boxes.push_back(plate);
            for (Node* child : button->getChildren())
                if (auto* label = dynamic_cast<Label*>(child)) {
                    // Leaves at least 8 points of plate beside the caption: on a plate 200 wide, a
                    // caption may be 192 wide.
                    EXPECT_LE(label->getContentSize().width, plate.size.width - 8) << label->getString();
                    EXPECT_LE(label->getContentSize().height, plate.size.height) << label->getString();
                }
        }
    }
    // Guards the loops above, which would pass without checking anything if no buttons were found.
    EXPECT_EQ(boxes.size(), 7u) << "the title, three upper buttons and three icons";
    // The background covers the window.
    Rect background = menu->getChildren().front()->getBoundingBox();
    EXPECT_LE(background.minX(), 0);
    EXPECT_LE(background.minY(), 0);
    EXPECT_GE(background.maxX(), win.width);
    EXPECT_GE(background.maxY(), win.height);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayout, testing::Values(0, 1));

// What a plain start of the game shows: the launch screen, the update screen (here with no
// update server answering), then the main menu with its music.
TEST_F(MainMenu, TheGameAsLaunchedReachesTheMainMenuAfterTheLaunchScreen) {
    linkBuiltResources({"launch.plist", "launch.png"});
    // Music must be on before the game starts, as the test counts how often the menu's tune is
    // played.
    QoUserAppInfo::ShareUserAppInfo()->music = true;
    std::unique_ptr<Application> game = createGameApplication({});
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    // Together with the 0.2 seconds below this brackets the change: still the launch screen at 2.9
    // seconds, already the next one at 3.1.
    h().stepSeconds(2.9);
    EXPECT_NE(dynamic_cast<LaunchLayer*>(mainScreen()), nullptr);
    h().stepSeconds(0.2);
    EXPECT_NE(dynamic_cast<CoverLayer*>(mainScreen()), nullptr);
    EXPECT_EQ(timesPlayed("game_bg0"), 0);
    // The wait ends when the menu appears, not after a fixed number of steps.
    ASSERT_TRUE(stepUntilInRealTime([&] { return dynamic_cast<MenuLayer*>(mainScreen()) != nullptr; }));
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

// The launch screen has the renderer copy the menu's pages to the device while the logo
// waits, so the menu's first frame copies none of them: every picture the menu shows is on a
// page that was ready before the launch screen left.
TEST_F(MainMenu, TheMenusPagesAreOnTheDeviceBeforeTheLaunchScreenLeaves) {
    linkBuiltResources({"launch.plist", "launch.png"});
    h().director().setFrameSize({360, 640});
    auto target = std::make_unique<OffscreenRenderer>(360, 640);
    // Taken before the move below. Moving the unique_ptr passes on ownership but leaves the
    // renderer at the same address, so the reference holds while the director keeps it.
    OffscreenRenderer& renderer = *target;
    h().director().setRenderer(std::move(target));
    std::unique_ptr<Application> game = createGameApplication({});
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    h().stepSeconds(2.9);
    ASSERT_NE(dynamic_cast<LaunchLayer*>(mainScreen()), nullptr);
    // Ids of the textures that count as ready: those of the launch screen's own sprites, plus the
    // pages confirmed as uploaded below.
    std::set<uint64_t> ready;
    for (Node* node : h().findAll([](Node* node) { return dynamic_cast<Sprite*>(node); }))
        if (Texture* texture = static_cast<Sprite*>(node)->getTexture()) ready.insert(texture->getId());
    // One frame answers for its whole page, because the upload is asked about the texture and not
    // about the frame.
    for (const char* frame : {"background.png", "common_btn_07.png", "dl_menu_01b.png"}) {
        SpriteFrame* page = SpriteFrameCache::instance().getSpriteFrameByName(frame);
        ASSERT_NE(page, nullptr) << frame;
        EXPECT_TRUE(renderer.isUploaded(*page->getTexture())) << frame;
        ready.insert(page->getTexture()->getId());
    }

    ASSERT_TRUE(stepUntilInRealTime([&] { return dynamic_cast<MenuLayer*>(mainScreen()) != nullptr; }));
    int shown = 0;
    for (Node* node : h().findAll([](Node* node) { return dynamic_cast<Sprite*>(node); })) {
        Texture* texture = static_cast<Sprite*>(node)->getTexture();
        if (!texture || !node->isVisible()) continue;
        ++shown;
        EXPECT_TRUE(ready.count(texture->getId())) << texture->getPath() << " was copied on the menu's frame";
    }
    // Without this the loop would also pass on a menu with no visible pictures.
    EXPECT_GT(shown, 3);
}

TEST_F(MainMenu, LeavingTakesTheMenuPageAndLeavesTheCommonOne) {
    open();
    // Shows that the page was loaded at all, so that its absence later means it was released.
    ASSERT_TRUE(SpriteFrameCache::instance().isAtlasLoaded("menu.plist"));
    MainScene::SharedMainScene()->showLayer(standIn("elsewhere"));
    h().step();
    EXPECT_FALSE(SpriteFrameCache::instance().isAtlasLoaded("menu.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().isAtlasLoaded("common.plist"));
}

}  // namespace

namespace {

// Without a pointer: the directions move the focus over the menu's buttons, as they stand on
// the screen, and Press taps the focused one.
TEST_F(MainMenu, TheKeysMoveTheFocusAndPressTheFocusedButton) {
    SceneManager::registerScreen(Screen::Character, [] { return standIn("craft screen"); });
    MenuLayer* menu = open();
    PlayerControls& keys = PlayerControls::shared();
    FocusRing* ring = FocusRing::of(*MainScene::SharedMainScene());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->focused(), nullptr) << "no focus until a key asks for one";

    // Expected path of the focus: Down to Play, Down to Setting, Up to Play, and Up again without
    // moving.
    keys.press(ControlCommand::Down);  // the first button: Play
    EXPECT_EQ(ring->focused(), upper(menu, MenuLayer::kPlayTag));
    keys.press(ControlCommand::Down);
    EXPECT_EQ(ring->focused(), upper(menu, MenuLayer::kSettingTag));
    keys.press(ControlCommand::Up);
    EXPECT_EQ(ring->focused(), upper(menu, MenuLayer::kPlayTag));
    keys.press(ControlCommand::Up);  // nothing above Play: it stays
    EXPECT_EQ(ring->focused(), upper(menu, MenuLayer::kPlayTag));

    // Press must lead to the same screen as a tap on Play.
    keys.press(ControlCommand::Press);
    h().stepSeconds(0.6);  // any fade
    EXPECT_EQ(mainScreen()->getName(), "craft screen");
}

}  // namespace
