/*
 * Lists coin packs in a table and sells the touched one for gems. The layer is both the table's
 * data source and its delegate: the table asks it for the count, size and cells, and reports
 * touches to tableCellTouched, which moves the selection, checks the pack's price and then lets
 * the profile make the exchange. The close button and the back key both just hide the pop-up.
 */
#include "screens/CoinsLayer.h"

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "kit/ReadyButtons.h"
#include "screens/ListTable.h"
#include "screens/ScreenFrame.h"
#include "screens/ShopTips.h"
#include "screens/StoreRows.h"

using namespace engine;

CoinsLayer* CoinsLayer::create() {
    return engine::create<CoinsLayer>();
}

bool CoinsLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile("store.plist");
    const Size win = global::getWinSize();

    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, screen_frame::kButtonsZOrder);
    const screen_frame::ListPanels panels = screen_frame::addListPanels(this);
    list_table::addTitleTab(buttonLayer, "Coins", panels);

    selectedIndex = 0;
    // The packs and the cell size are set before the table is made, because the table gets both
    // from this layer through cellCount and cellSize.
    items = DataHandle::SharedDataHandle()->getCoinsArray();
    cellSize_ = list_table::rowCellSize<coins_item>(3);
    tableView = list_table::addTable(panels, this, this);
    if (tableView) tableView->setTouchPriority(screen_frame::kPopUpTablePriority);

    if (ButtonItem* cancel = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink)) {
        cancel->setTag(kCancelTag);
        cancel->setPosition(win.width - 25, panels.innerSize.height / 2 + panels.outerCentre.y + 20);
        cancel->setTarget(this, &CoinsLayer::menuItemCallBack);
        buttonLayer->addChild(cancel);
    }
    setKeyEnabled(true);
    return true;
}

void CoinsLayer::menuItemCallBack(Ref*) {
    SceneManager::hidePop();
}

void CoinsLayer::keyBackClicked() {
    SceneManager::hidePop();
}

int CoinsLayer::cellCount(TableView&) {
    return static_cast<int>(items.size());
}

Size CoinsLayer::cellSize(TableView&, int) {
    return cellSize_;
}

TableViewCell* CoinsLayer::cellForIndex(TableView& table, int index) {
    return list_table::listCell<coins_item>(table, index, items, kRowTag);
}

void CoinsLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    // Null means there is nothing to buy for this touch. The strong reference keeps the pack alive
    // to the end of the method, and the callback lets the helper redraw rows by index.
    engine::RefPtr<CoinsObject> touched =
        list_table::selectShopRow(cell.getIdx(), selectedIndex, items, [this](int row) { refreshRow(row); });
    if (!touched) return;
    const CoinsObject& pack = *touched;
    // Coins are only ever sold for gems: a pack of no gems would hand out coins on every tap.
    if (pack.getgems() <= 0 || pack.getcoins() < 0) {
        engine::Log::warnOnce(
            engine::format("coin shop:pack:%d", pack.getorderid()),
            engine::format("coin pack %d has no gem price; it is not sold", pack.getorderid()));
        return;
    }
    // Takes the coins gained first and the gems paid second. Any result but Bought is told as a
    // lack of gems.
    if (QoUserAppInfo::ShareUserAppInfo()->buyCoins(pack.getcoins(), pack.getgems()) !=
        QoUserAppInfo::Purchase::Bought) {
        shop_tips::show("Need More Gems!");
        return;
    }
    AudioManager::playEffectMusic("buy_gold");
    shop_tips::show("Buy Success!");
}

// tableView stays null when the table could not be made.
void CoinsLayer::refreshRow(int index) {
    if (tableView) tableView->updateCellAtIndex(index);
}
