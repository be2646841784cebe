/*
 * Puts the store panel on a full screen with the background, the currency bar and the navigation
 * buttons. The panel does the selling by itself; this layer only moves between scenes, opens the
 * coin shop and answers the back key. Its buttons all report to menuItemCallBack, which tells them
 * apart by tag, so the tags must stay distinct.
 */
#include "screens/StoreLayer.h"

#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "kit/ReadyButtons.h"
#include "screens/ScreenFrame.h"
#include "screens/ShopTips.h"

using namespace engine;

StoreLayer* StoreLayer::create() {
    return engine::create<StoreLayer>();
}

bool StoreLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    // Both sheets are loaded before any child is made, as the children look up their pictures by
    // name.
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile("store.plist");
    const Size win = global::getWinSize();

    screen_frame::addBackground(this);
    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, screen_frame::kButtonsZOrder);
    if (ButtonItem* shop = screen_frame::addCurrencyBar(this, buttonLayer))
        shop->setTarget(this, &StoreLayer::menuItemCallBack);

    if ((storePanel = StorePopLayer::create())) {
        // Called after create, because it changes children that the panel's init has made.
        storePanel->isInPop(false);
        addChild(storePanel);
    }

    struct Plate {
        ButtonItem* button;
        int tag;
        Vec2 at;
    };
    for (const Plate& plate :
         {Plate{back_button::create(), kBackTag, {35, 30}}, Plate{home_button::create(), kHomeTag, {95, 30}},
          Plate{play_button::create(), kPlayTag, {win.width - 88, 30}}}) {
        if (!plate.button) continue;
        plate.button->setTag(plate.tag);
        plate.button->setPosition(plate.at);
        plate.button->setTarget(this, &StoreLayer::menuItemCallBack);
        buttonLayer->addChild(plate.button);
    }
    setKeyEnabled(true);
    return true;
}

StoreLayer::~StoreLayer() {
    // The sheet is shared, so this can take it from a store panel still in use;
    // StorePopLayer::cellForIndex loads it again for that reason.
    SpriteFrameCache::instance().removeSpriteFramesFromFile("store.plist");
}

void StoreLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kBackTag:
            SceneManager::goLevles();
            break;
        case kPlayTag:
            // One life is enough to start; with none the player stays here and sees the message.
            if (QoUserAppInfo::ShareUserAppInfo()->life > 0)
                SceneManager::goPlay();
            else
                shop_tips::show("Need More Life!");
            break;
        case kHomeTag:
            SceneManager::goMenu();
            break;
        case screen_frame::kCoinShopTag:
            SceneManager::showCoins();
            break;
        default:
            Log::warn(format("store screen: no action for button %d", button->getTag()));
            break;
    }
}

void StoreLayer::keyBackClicked() {
    // The same way out as the back button.
    SceneManager::goLevles();
}
