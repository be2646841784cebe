/*
 * Builds the shared parts of the screens from the window size and adds them to the node it is
 * given. What the caller must still adjust or wire up is returned, and may be null. addListPanels
 * also returns the sizes and centres it worked out, so that tabs, tables and close buttons can be
 * placed from the same numbers.
 */
#include "screens/ScreenFrame.h"

#include <algorithm>

#include "data/QoUserAppInfo.h"
#include "engine/scene/Sprite.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "kit/CurrencyCounters.h"
#include "kit/ReadyButtons.h"

using namespace engine;

namespace screen_frame {

namespace {

// The panels' rounded corners stay whole however the panel stretches.
constexpr NineSlice::Insets kPanelInsets{20, 20, 20, 20};
constexpr uint8_t kOuterPanelOpacity = 200;

}  // namespace

void addBackground(Node* screen) {
    const Size win = global::getWinSize();
    Sprite* background = Sprite::createWithSpriteFrameName("background.png");
    const Size picture = background->getContentSize();
    // The larger ratio covers both directions: a 320x480 picture in a 400x800 window scales by
    // 1.67, not 1.25, and its sides are cut off. An empty picture is left unscaled, which avoids a
    // division by zero.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(std::max(win.width / picture.width, win.height / picture.height));
    background->setPosition(win.width / 2, win.height / 2);
    screen->addChild(background);
}

ButtonItem* addCurrencyBar(Node* screen, ButtonLayer* buttons) {
    const Size win = global::getWinSize();
    const bool shopOpen = QoUserAppInfo::ShareUserAppInfo()->status;
    ButtonItem* shop = nullptr;
    if (shopOpen) {
        if (gems* counter = gems::create()) {
            counter->setAnchorPoint({1, 1});
            counter->setPosition(win.width - 10, win.height - 2);
            screen->addChild(counter, kCountersZOrder);
        }
    }
    if (coins* counter = coins::create()) {
        counter->setAnchorPoint({0, 1});
        counter->setPosition(10, win.height - 2);
        screen->addChild(counter, kCountersZOrder);
        // The shop button is placed from the counter's width, so without a coin counter there is
        // no button either, and null is returned.
        if (shopOpen && (shop = add_button::create())) {
            shop->setTag(kCoinShopTag);
            shop->setPosition(counter->getContentSize().width + 10, win.height - 20);
            buttons->addChild(shop);
        }
    }
    Sprite* bar = Sprite::createWithSpriteFrameName("topbar_bg.png");
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition(win.width / 2, win.height);
    screen->addChild(bar);
    return shop;
}

NineSlice* addPanel(Node* parent, const char* frameName, Size size, Vec2 centre) {
    NineSlice* panel = NineSlice::create(frameName, kPanelInsets);
    if (!panel) return nullptr;
    panel->setPreferredSize(size);
    panel->setPosition(centre);
    parent->addChild(panel);
    return panel;
}

ListPanels addListPanels(Node* parent) {
    const Size win = global::getWinSize();
    const float W = win.width, H = win.height;
    const float A = static_cast<float>(SceneManager::fnGetAdHeight());
    ListPanels p;
    // For a 320x480 window with a banner of 50, the outer panel is 292x350 around y 265, from 90
    // to 440, and the inner one spans 100.5 to 397.5. Both top edges stay put whatever the
    // banner's height; its room is taken from the bottom.
    p.outerSize = {W - 28, H - 80 - A};
    p.outerCentre = {W / 2, H / 2 + A / 2};
    p.innerSize = {W - 46, H - 133 - A};
    p.innerCentre = {W / 2, H / 2 + A / 2 - 16};
    p.outer = addPanel(parent, "content_box1.png", p.outerSize, p.outerCentre);
    if (p.outer) p.outer->setOpacity(kOuterPanelOpacity);
    p.inner = addPanel(parent, "content_box0.png", p.innerSize, p.innerCentre);
    return p;
}

}  // namespace screen_frame
