/*
 * Shows the store's packs in a table and sells the one that is touched. A touch goes from
 * tableCellTouched through the selection to buy, which has the profile make the purchase and then
 * brings the stock icons and the coin counter up to date. The stocks live in the profile; the
 * icons are only a display, filled by showStocks. init builds the layer as a pop-up, and
 * isInPop(false) strips it down for use inside the store screen.
 */
#include "screens/StorePopLayer.h"

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/services/NotificationCenter.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/Caption.h"
#include "kit/ReadyButtons.h"
#include "screens/ListTable.h"
#include "screens/ScreenFrame.h"
#include "screens/ShopTips.h"
#include "screens/StoreRows.h"

using namespace engine;

namespace {

// The stock icons sit over the table, in the top of the well.
constexpr float kRoomForStocks = 60;

QoUserAppInfo& profile() {
    return *QoUserAppInfo::ShareUserAppInfo();
}

}  // namespace

StorePopLayer* StorePopLayer::create() {
    return engine::create<StorePopLayer>();
}

bool StorePopLayer::init() {
    if (!Layer::init()) return false;
    setKeyEnabled(true);  // made as a pop-up: the back key closes it
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile("store.plist");
    const Size win = global::getWinSize();

    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, screen_frame::kButtonsZOrder);
    // Kept under a tag because isInPop looks it up later to show or hide it.
    addChild(ColorLayer::create({0, 0, 0, 100}), 0, kDimTag);
    const screen_frame::ListPanels panels = screen_frame::addListPanels(this);
    list_table::addTitleTab(buttonLayer, "Store", panels);

    selectedIndex = 0;
    // The items and the cell size must be in place before addTable, since this layer is the
    // table's source for both.
    items = DataHandle::SharedDataHandle()->getStoreArray();
    cellSize_ = list_table::rowCellSize<buy_item>(5);

    if (panels.inner) {
        // The icons sit 35 below the well's top edge, inside the 60 that kRoomForStocks keeps
        // clear of the table.
        const float y = panels.innerSize.height - 35;
        // Each entry holds the address of a member pointer, so one loop can both build an icon and
        // store it. An icon that could not be made leaves its member null, and showStocks passes
        // over it.
        struct Stock {
            StoreToolIcon** icon;
            const char* frame;
            float x;
        };
        for (const Stock& stock :
             {Stock{&lifeIcon, "store_life.png", 30}, Stock{&bombIcon, "store_bomb.png", 84},
              Stock{&shieldIcon, "store_shield.png", 138}, Stock{&magnetIcon, "store_magnet.png", 192},
              Stock{&weaponIcon, "store_weapon.png", 246}}) {
            StoreToolIcon* icon = StoreToolIcon::create();
            if (!icon) continue;
            icon->setImg(stock.frame);
            icon->setPosition(stock.x, y);
            panels.inner->addChild(icon);
            *stock.icon = icon;
        }
        // Only after the loop, when the icons exist to take the numbers.
        showStocks();

        tableView = list_table::addTable(panels, this, this, kRoomForStocks);
        if (tableView) tableView->setTouchPriority(screen_frame::kPopUpTablePriority);
    }

    if (SceneManager::fnGetPointWallStatus() > 0) {
        if (ButtonItem* wall = ButtonItem::createItem("menu_red.png", ButtonItem::kStyleShrink)) {
            wall->setTag(kOfferWallTag);
            wall->setPosition(win.width - 70, list_table::tabBottom(panels) + 23);
            const Size s = wall->getContentSize();
            // The caption's place is measured within the button: half its width and height put the
            // text in the middle, {50, 20} on a button of 100x40.
            caption::add(wall, LangText::LocalString("GetGems"), 14, {s.width / 2, s.height / 2});
            wall->setTarget(this, &StorePopLayer::menuItemCallBack);
            buttonLayer->addChild(wall);
        }
    }
    // Where the store screen's bar shows the coins; over a battle nothing else does.
    if ((coinsCounter = coins::create())) {
        coinsCounter->setAnchorPoint({0, 1});
        coinsCounter->setPosition(10, win.height - 2);
        addChild(coinsCounter, screen_frame::kCountersZOrder, kCoinsTag);
    }
    if (ButtonItem* cancel = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink)) {
        cancel->setTag(kCancelTag);
        // Mixes the inner height with the outer centre on purpose of placement: in a window 480
        // high with a banner of 50 it gives 148.5 + 265 + 20 = 433.5, just under the outer panel's
        // top edge at 440. The banner's height cancels out, so the button does not move with it.
        cancel->setPosition(win.width - 25, panels.innerSize.height / 2 + panels.outerCentre.y + 20);
        cancel->setTarget(this, &StorePopLayer::menuItemCallBack);
        buttonLayer->addChild(cancel);
    }
    return true;
}

// Needs init to have run, since it uses buttonLayer and the tagged children without making them.
// The key, the dimming and the cancel button can be switched both ways, but the coin counter, once
// removed, does not come back with isInPop(true).
void StorePopLayer::isInPop(bool inPop) {
    // On the store screen the screen itself answers the back key.
    setKeyEnabled(inPop);
    if (Node* dim = getChildByTag(kDimTag)) dim->setVisible(inPop);
    if (auto* cancel = dynamic_cast<ButtonItem*>(buttonLayer->getChildByTag(kCancelTag)))
        cancel->setButtonVise(inPop);
    // Taken away rather than hidden: a second counter would top the coins up a second time.
    if (!inPop && coinsCounter) {
        removeChild(coinsCounter, true);
        // buy tests this pointer before topping up the counter, so it must not go on pointing at
        // the removed node.
        coinsCounter = nullptr;
    }
}

void StorePopLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kCancelTag:
            close();
            break;
        case kOfferWallTag:
            SceneManager::fnShowPointWall();
            break;
        default:
            Log::warn(format("store: no action for button %d", button->getTag()));
            break;
    }
}

void StorePopLayer::keyBackClicked() {
    // Inside the store screen the key is switched off here, and this check keeps the panel from
    // closing a pop-up that it is not.
    if (isKeyEnabled()) close();
}

void StorePopLayer::close() {
    SceneManager::fnHideAdView();
    // Comes last, as the layer may not outlive the pop-up it belongs to.
    SceneManager::hidePop();
}

// Reads the profile afresh, so it has to run after each change to the stocks: init calls it once
// and buy calls it after a purchase. The bomb icon shows nukeCount and the weapon icon addCount.
void StorePopLayer::showStocks() {
    const QoUserAppInfo& p = profile();
    if (lifeIcon) lifeIcon->setData(p.life);
    if (bombIcon) bombIcon->setData(p.nukeCount);
    if (shieldIcon) shieldIcon->setData(p.shield);
    if (magnetIcon) magnetIcon->setData(p.magnet);
    if (weaponIcon) weaponIcon->setData(p.addCount);
}

int StorePopLayer::cellCount(TableView&) {
    return static_cast<int>(items.size());
}

Size StorePopLayer::cellSize(TableView&, int) {
    return cellSize_;
}

TableViewCell* StorePopLayer::cellForIndex(TableView& table, int index) {
    // The pack pictures are looked up by name; a store screen that went may have taken the page.
    SpriteFrameCache::instance().addSpriteFramesWithFile("store.plist");
    return list_table::listCell<buy_item>(table, index, items, kRowTag);
}

void StorePopLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    // Held: a purchase may reload the items.
    RefPtr<StoreObject> pack =
        list_table::selectShopRow(cell.getIdx(), selectedIndex, items, [this](int row) { refreshRow(row); });
    // The touch that selects a row also buys its pack, with no question in between. Without a pack
    // nothing is bought.
    if (pack) buy(*pack);
}

void StorePopLayer::buy(const StoreObject& pack) {
    // The pack and the profile use different names for two of the goods: bomb becomes nukeCount
    // and addweapon becomes addCount.
    const QoUserAppInfo::ToolPack goods{.life = pack.getlife(),
                                        .nukeCount = pack.getbomb(),
                                        .shield = pack.getshield(),
                                        .magnet = pack.getmagnet(),
                                        .addCount = pack.getaddweapon()};
    // A pack is only ever sold for coins: a price of none or less would give its goods (and
    // the coins) away on every tap. The store table's reader keeps such cells out already.
    if (pack.getcoins() <= 0 || goods.life < 0 || goods.nukeCount < 0 || goods.shield < 0 ||
        goods.magnet < 0 || goods.addCount < 0) {
        // The key holds the pack's order id, so one bad pack does not silence the warning about
        // another.
        Log::warnOnce(
            format("store:pack:%d", pack.getorderid()),
            format("store pack %d has a price or goods below none; it is not sold", pack.getorderid()));
        return;
    }
    // Every result other than Bought is treated as a lack of coins. The coin shop is only
    // scheduled here, so the message is shown first and this call finishes before the pop-up is
    // replaced.
    if (profile().buyTools(goods, pack.getcoins()) != QoUserAppInfo::Purchase::Bought) {
        shop_tips::openCoinShopNextFrame();
        shop_tips::show("Need More Coins!");
        return;
    }
    // Must follow buyTools, which is what changes the numbers shown.
    showStocks();
    if (coinsCounter) coinsCounter->topUp();  // what is left, at once
    // The notification carries no amount, so it is posted once for each life: a pack with 3 lives
    // posts it three times, a pack without lives not at all.
    for (int life = 0; life < goods.life; ++life)
        NotificationCenter::instance().postNotification(kLifeBoughtNotification);
    AudioManager::playEffectMusic("buy_gold");
    shop_tips::show("Buy Success!");
}

void StorePopLayer::refreshRow(int index) {
    // Passed to selectShopRow as the way to redraw a row. There is no table when the inner panel
    // or the table itself could not be made.
    if (tableView) tableView->updateCellAtIndex(index);
}
