/*
 * Runs the pop-up that sells coins for gems. init loads the sprite sheets, takes the list of
 * packs, measures a row and then creates the table, which calls back into this layer for the
 * number, size and content of its cells. A touch moves the selection, redraws the rows concerned
 * and tries the purchase at once, with a tip telling the outcome. The cancel button and the back
 * key both close the pop-up through the scene manager.
 */
#include "ui/CoinsLayer.h"

#include "engine/core/Create.h"

#include "app/AudioManager.h"
#include "app/Global.h"
#include "app/SceneManager.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "ui/ReadyButtons.h"
#include "ui/ScreenFrame.h"
#include "ui/ShopTips.h"
#include "ui/StoreRows.h"

using namespace engine;

CoinsLayer* CoinsLayer::create() {
    return engine::create<CoinsLayer>();
}

bool CoinsLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    // The sheets are loaded first because the buttons and rows made below ask for their frames by
    // name.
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
    // This row is made only to be measured. Three points are added to its height as a gap, so a
    // row 40 high gets a cell of 43.
    if (coins_item* sample = coins_item::create()) {
        const Size row = sample->getContentSize();
        cellSize_ = {row.width, row.height + 3};
    }
    // The margins match the position set below: 8 on the left and right, 5 at the top and bottom.
    // An inner panel of 280 by 300 holds a table of 264 by 290.
    tableView = TableView::create(this, {panels.innerSize.width - 16, panels.innerSize.height - 10});
    if (tableView && panels.inner) {
        tableView->setDirection(ScrollView::Direction::Vertical);
        tableView->setVerticalFillOrder(TableView::FillOrder::TopDown);
        tableView->setPosition(8, 5);
        tableView->setDelegate(this);
        tableView->setTouchPriority(screen_frame::kPopUpTablePriority);
        panels.inner->addChild(tableView);
        // By now items and cellSize_ must be set, since the data source methods answer from them.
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

// A reused cell already has its row under kRowTag, so the row is added only to a new cell and
// merely refilled afterwards.
TableViewCell* CoinsLayer::cellForIndex(TableView& table, int index) {
    TableViewCell* cell = table.dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        if (coins_item* row = coins_item::create()) {
            row->setAnchorPoint({0, 0});
            row->setPosition(0, 0);
            cell->addChild(row, 0, kRowTag);
        }
    }
    // An index outside the list still gets a cell, but its row is not filled.
    if (index < 0 || index >= cellCount(table)) return cell;
    if (auto* row = dynamic_cast<coins_item*>(cell->getChildByTag(kRowTag)))
        row->setData(*items[static_cast<size_t>(index)]);
    return cell;
}

void CoinsLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    const int touched = cell.getIdx();
    const int count = static_cast<int>(items.size());
    if (touched < 0 || touched >= count) return;
    // With row 0 selected and row 2 touched, pack 2 is flagged, pack 0 cleared, and both are
    // redrawn. Touching the selected row again skips the clearing, which would undo the flag just
    // set.
    const int previous = selectedIndex;
    selectedIndex = touched;
    items[static_cast<size_t>(touched)]->setSelected(true);
    if (previous != touched && previous >= 0 && previous < count) {
        items[static_cast<size_t>(previous)]->setSelected(false);
        refreshRow(previous);
    }
    refreshRow(touched);

    const CoinsObject& pack = *items[static_cast<size_t>(touched)];
    // The selection has moved by this point, so the row stays highlighted even when the purchase
    // fails. Any result other than Bought ends here, without the sound.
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
