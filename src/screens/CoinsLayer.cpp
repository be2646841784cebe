#include "screens/CoinsLayer.h"

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "kit/ReadyButtons.h"
#include "screens/ScreenFrame.h"
#include "screens/ShopTable.h"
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
    if (tab_item* tab = tab_item::create()) {
        tab->setData("Coins", true);
        tab->setAnchorPoint({0.5f, 0});
        tab->setPosition(tab->getContentSize().width, panels.innerTop() - 4);
        buttonLayer->addChild(tab);
    }

    selectedIndex = 0;
    items = DataHandle::SharedDataHandle()->getCoinsArray();
    if (coins_item* sample = coins_item::create()) {
        const Size row = sample->getContentSize();
        cellSize_ = {row.width, row.height + 3};
    }
    tableView = TableView::create(this, {panels.innerSize.width - 16, panels.innerSize.height - 10});
    if (tableView && panels.inner) {
        tableView->setDirection(ScrollView::Direction::Vertical);
        tableView->setVerticalFillOrder(TableView::FillOrder::TopDown);
        tableView->setPosition(8, 5);
        tableView->setDelegate(this);
        tableView->setTouchPriority(screen_frame::kPopUpTablePriority);
        panels.inner->addChild(tableView);
        tableView->reloadData();
    }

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
    return shopCell<coins_item>(table, index, items, kRowTag);
}

void CoinsLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    engine::RefPtr<CoinsObject> touched =
        selectShopRow(cell.getIdx(), selectedIndex, items, [this](int row) { refreshRow(row); });
    if (!touched) return;
    const CoinsObject& pack = *touched;
    if (QoUserAppInfo::ShareUserAppInfo()->buyCoins(pack.getcoins(), pack.getgems()) !=
        QoUserAppInfo::Purchase::Bought) {
        shop_tips::show("Need More Gems!");
        return;
    }
    AudioManager::playEffectMusic("buy_gold");
    shop_tips::show("Buy Success!");
}

void CoinsLayer::refreshRow(int index) {
    if (tableView) tableView->updateCellAtIndex(index);
}
