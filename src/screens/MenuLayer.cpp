/*
 * Lays out the title screen and sends its button clicks to the scene manager. The constructor path
 * runs through init, which loads the atlases, places the fixed pictures, has buildMenu make the
 * upper buttons and then adds the bottom icons on a layer of their own. Clicks from both layers
 * arrive in menuItemCallback, which tells them apart by tag. A language switch saves the profile
 * first, then drops the upper layer and runs buildMenu again, so the new title and captions come
 * from the changed profile.
 */
#include "screens/MenuLayer.h"

#include <algorithm>

#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/BuildButtonItem.h"
#include "kit/ButtonLayer.h"
#include "kit/ReadyButtons.h"

using namespace engine;

namespace {

constexpr const char* kMenuAtlas = "menu.plist";
constexpr int kTitleZOrder = 2;
constexpr int kIconsZOrder = 10;

// Any lang above 0 takes title 1; zero and negative values take title 0.
std::string titleFrame() {
    return engine::format("dl_menu_title_%d.png", QoUserAppInfo::ShareUserAppInfo()->lang > 0 ? 1 : 0);
}

}  // namespace

MenuLayer* MenuLayer::create() {
    return engine::create<MenuLayer>();
}

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    // Both pages have to be in the cache before the sprites below are looked up by frame name.
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile(kMenuAtlas);
    Size win = global::getWinSize();

    // The background covers the window; what overhangs is cut off at two edges.
    Sprite* background = Sprite::createWithSpriteFrameName("background.png");
    Size picture = background->getContentSize();
    // The larger ratio wins, so neither side falls short. A 480 by 320 picture in a 1024 by 768
    // window has ratios 2.13 and 2.4; at 2.4 it becomes 1152 by 768 and loses 64 points at the
    // left and at the right. The size test keeps an empty picture from causing a division by zero.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(std::max(win.width / picture.width, win.height / picture.height));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    Sprite* title = Sprite::createWithSpriteFrameName(titleFrame());
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height);
    addChild(title, kTitleZOrder, kTitleTag);

    Sprite* horizon = Sprite::createWithSpriteFrameName("dl_menu_01b.png");
    horizon->setAnchorPoint({0.5f, 0});
    // On an iPad the picture is sunk 40 points below the window's bottom edge.
    horizon->setPosition(win.width / 2, SceneManager::fnIsIPad() > 0 ? -40.f : 0.f);
    addChild(horizon);

    Sprite* badge = Sprite::createWithSpriteFrameName("dl_menu_01c.png");
    badge->setAnchorPoint({0, 0});
    badge->setPosition(2, 2);
    addChild(badge);

    // Comes after the title is added, because buildMenu finds it by its tag; on this first run it
    // sets the same frame again.
    buildMenu();

    // A separate layer without kUpperButtonsTag, so removing the upper buttons by that tag leaves
    // the icons alone.
    ButtonLayer* icons = ButtonLayer::create();
    addChild(icons, kIconsZOrder);
    struct Icon {
        const char* frame;
        int tag;
        float x;
    };
    for (const Icon& icon : {Icon{"btn_scroce.png", kRateTag, win.width / 2},
                             Icon{"btn_leaderbord.png", kRecordsTag, win.width / 2 - 60},
                             Icon{"btn_moregames.png", kMoreAppsTag, win.width / 2 + 60}}) {
        ButtonItem* button = ButtonItem::createItem(icon.frame, ButtonItem::kStyleShrink);
        // Each icon has its own fixed x, so skipping one that could not be made does not move the
        // others.
        if (!button) continue;
        button->setPosition(icon.x, 35);
        button->setTag(icon.tag);
        button->setTarget(this, &MenuLayer::menuItemCallback);
        icons->addChild(button);
    }
    setKeyEnabled(true);
    return true;
}

// The menu's own page goes with it; the common page stays for the other screens.
MenuLayer::~MenuLayer() {
    SpriteFrameCache::instance().removeSpriteFramesFromFile(kMenuAtlas);
}

// Adds a new upper layer without removing an old one. A caller that rebuilds must first remove the
// child tagged kUpperButtonsTag, as switchLanguage does, or two sets of buttons would lie on top
// of each other.
void MenuLayer::buildMenu() {
    // Another menu screen may have come and gone meanwhile, taking the page with it.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kMenuAtlas);
    if (auto* title = dynamic_cast<Sprite*>(getChildByTag(kTitleTag))) title->setSpriteFrame(titleFrame());

    Size win = global::getWinSize();
    ButtonLayer* buttons = ButtonLayer::create();
    buttons->setTag(kUpperButtonsTag);
    // In a window 320 high the three buttons stand at 176, 126 and 76.
    const float y = 0.55f * win.height;
    struct Upper {
        ButtonItem* button;
        int tag;
        float y;
    };
    for (const Upper& upper :
         {Upper{play_button::create(), kPlayTag, y},
          Upper{global::BuildButtonItem("common_btn_07.png", LangText::LocalString("Setting"), 14),
                kSettingTag, y - 50},
          Upper{global::BuildButtonItem("common_btn_07.png", LangText::LocalString("Lang"), 14), kLangTag,
                y - 100}}) {
        if (!upper.button) continue;
        upper.button->setPosition(win.width / 2, upper.y);
        upper.button->setTag(upper.tag);
        upper.button->setTarget(this, &MenuLayer::menuItemCallback);
        buttons->addChild(upper.button);
    }
    addChild(buttons);
}

// Tags must stay distinct across the upper buttons and the icons, since the tag is all this looks
// at. A new button needs a case here, or its click only logs a warning.
void MenuLayer::menuItemCallback(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kPlayTag:
            SceneManager::goCharacter();
            break;
        case kSettingTag:
            SceneManager::showSetting();
            break;
        case kLangTag:
            switchLanguage();
            break;
        case kRateTag:
            SceneManager::fnScoreThisApp();
            break;
        case kRecordsTag:
            SceneManager::showRecord();
            break;
        case kMoreAppsTag:
            SceneManager::fnShowMoreApps();
            break;
        default:
            Log::warn(engine::format("main menu: no action for button %d", button->getTag()));
            break;
    }
}

void MenuLayer::switchLanguage() {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // 1 becomes 0 and any other value becomes 1, so the result is one of the two languages
    // whatever was stored. The change has to precede buildMenu, because titleFrame reads lang from
    // the profile.
    profile->lang = profile->lang == 1 ? 0 : 1;
    profile->SaveUserAppInfo();
    // The click comes from a button of this layer, which the button keeps alive for the call.
    removeChildByTag(kUpperButtonsTag, true);
    buildMenu();
}

void MenuLayer::keyBackClicked() {
    Layer::keyBackClicked();
    // The same key press travels on to the dialog opened here, and QiteGamePop::keyBackClicked
    // drops it by comparing frame numbers.
    SceneManager::showQuitePop();
}

void MenuLayer::keyMenuClicked() {
    SceneManager::showSetting();
}
