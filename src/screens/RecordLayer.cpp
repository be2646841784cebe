#include "screens/RecordLayer.h"

#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/widgets/NineSlice.h"
#include "frame/SceneManager.h"
#include "kit/ReadyButtons.h"
#include "screens/RecordItem.h"
#include "screens/ScreenFrame.h"

using namespace engine;

namespace {

// The book of the series being played. In a battle that is the battle's own: a won campaign
// has already moved the profile on to the next series when its panel offers the records, and
// the battle filed its score under the series it was fought in. Elsewhere it is the series
// the player has chosen.
int seriesShown() {
    if (PlayingScene* battle = PlayingScene::current()) return battle->playedSeries();
    return QoUserAppInfo::ShareUserAppInfo()->nowSeries;
}

}  // namespace

RecordLayer::RecordLayer() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("store.plist");
}

RecordLayer* RecordLayer::create() {
    return engine::create<RecordLayer>();
}

bool RecordLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    const float W = getContentSize().width;

    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, 10);

    const screen_frame::ListPanels panels = screen_frame::addListPanels(this);
    // Fully opaque, unlike the shops' frame: the records open over the title screen, whose
    // logo would show through the frame's top.
    if (panels.outer) panels.outer->setOpacity(255);
    const Size innerSize = panels.innerSize;
    NineSlice* inner = panels.inner;

    if (tab_item* tab = tab_item::create()) {
        tab->setData("Top Scores", true);
        tab->setAnchorPoint({0.5f, 0});
        tab->setPosition(tab->getContentSize().width, panels.innerTop() - 4);
        buttonLayer->addChild(tab);
    }

    selectedIndex = 0;
    scoresList = MyDateabase::getScoresList(seriesShown());
    if (record_item* sample = record_item::create()) {
        Size row = sample->getContentSize();
        cellSize_ = {row.width, row.height + 5};
    }

    tableView = TableView::create(this, {innerSize.width - 16, innerSize.height - 10});
    if (tableView && inner) {
        tableView->setDirection(ScrollView::Direction::Vertical);
        tableView->setVerticalFillOrder(TableView::FillOrder::TopDown);
        tableView->setPosition(8, 5);
        tableView->setDelegate(this);
        inner->addChild(tableView);
        tableView->reloadData();
    }

    if (ButtonItem* close = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink)) {
        close->setTag(kCloseTag);
        close->setPosition(W - 25, innerSize.height / 2 + panels.outerCentre.y + 20);
        close->setTarget(this, &RecordLayer::menuItemCallBack);
        buttonLayer->addChild(close);
    }
    setKeyEnabled(true);
    return true;
}

void RecordLayer::menuItemCallBack(Ref*) {
    SceneManager::fnHideAdView();
    SceneManager::hidePop();
}

void RecordLayer::keyBackClicked() {
    menuItemCallBack(this);
}

int RecordLayer::cellCount(TableView&) {
    return static_cast<int>(scoresList.size());
}

Size RecordLayer::cellSize(TableView&, int) {
    return cellSize_;
}

TableViewCell* RecordLayer::cellForIndex(TableView& table, int index) {
    TableViewCell* cell = table.dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        if (record_item* row = record_item::create()) {
            row->setAnchorPoint({0, 0});
            row->setPosition(0, 0);
            cell->addChild(row, 0, kRowTag);
        }
    }
    if (index < 0 || index >= cellCount(table)) return cell;
    UserScores& record = *scoresList[static_cast<size_t>(index)];
    record.setorderid(index);
    if (auto* row = dynamic_cast<record_item*>(cell->getChildByTag(kRowTag))) row->setData(record);
    return cell;
}

void RecordLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    const int touched = cell.getIdx();
    if (touched < 0 || touched >= static_cast<int>(scoresList.size())) return;
    const int previous = selectedIndex;
    selectedIndex = touched;
    scoresList[static_cast<size_t>(touched)]->setSelected(true);
    if (previous != touched && previous >= 0 && previous < static_cast<int>(scoresList.size())) {
        scoresList[static_cast<size_t>(previous)]->setSelected(false);
        redrawRow(previous);
    }
    redrawRow(touched);
}

void RecordLayer::redrawRow(int index) {
    if (!tableView) return;
    TableViewCell* cell = tableView->cellAtIndex(index);  // none while the row is out of sight
    if (!cell) return;
    if (auto* row = dynamic_cast<record_item*>(cell->getChildByTag(kRowTag)))
        row->setData(*scoresList[static_cast<size_t>(index)]);
}
