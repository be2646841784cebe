#include "screens/RecordLayer.h"

#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/widgets/NineSlice.h"
#include "frame/SceneManager.h"
#include "kit/ReadyButtons.h"
#include "screens/RecordItem.h"

using namespace engine;

namespace {

constexpr NineSlice::Insets kPanelInsets{20, 20, 20, 20};

NineSlice* addPanel(Node* parent, const char* frameName, Size size, Vec2 at) {
    NineSlice* panel = NineSlice::create(frameName, kPanelInsets);
    if (!panel) return nullptr;
    panel->setPreferredSize(size);
    panel->setPosition(at);
    parent->addChild(panel);
    return panel;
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
    const Size win = getContentSize();
    const float W = win.width, H = win.height;
    const float A = static_cast<float>(SceneManager::fnGetAdHeight());

    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, 10);

    const Size outerSize{W - 28, H - 80 - A};
    const Vec2 outerAt{W / 2, H / 2 + A / 2};
    NineSlice* outer = addPanel(this, "content_box1.png", outerSize, outerAt);
    if (outer) outer->setOpacity(200);
    const Size innerSize{W - 46, H - 80 - A - 53};
    const Vec2 innerAt{W / 2, H / 2 + A / 2 - 16};
    NineSlice* inner = addPanel(this, "content_box0.png", innerSize, innerAt);

    if (tab_item* tab = tab_item::create()) {
        tab->setData("Top Scores", true);
        tab->setAnchorPoint({0.5f, 0});
        tab->setPosition(tab->getContentSize().width, innerAt.y + innerSize.height / 2 - 4);
        buttonLayer->addChild(tab);
    }

    selectedIndex = 0;
    scoresList = MyDateabase::getScoresList(QoUserAppInfo::ShareUserAppInfo()->nowSeries);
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
        close->setPosition(W - 25, innerSize.height / 2 + outerAt.y + 20);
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
