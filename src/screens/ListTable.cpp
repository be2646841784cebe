/*
 * Builds the tabs and the table that the list screens put on their panels. Both tab builders take
 * their height from tabBottom, so tabs line up from screen to screen, and they go on the button
 * layer, while the table goes inside the inner panel and is placed in that panel's own
 * coordinates.
 */
#include "screens/ListTable.h"

using namespace engine;

namespace list_table {

namespace {

constexpr float kTabOverlap = 4;
constexpr float kTableSideInset = 8;
constexpr float kTableBottomInset = 5;

}  // namespace

float tabBottom(const screen_frame::ListPanels& panels) {
    return panels.innerTop() - kTabOverlap;
}

tab_item* addTab(ButtonLayer* buttons, const std::string& textKey, bool selected, float left,
                 const screen_frame::ListPanels& panels) {
    tab_item* tab = tab_item::create();
    if (!tab) return nullptr;
    tab->setData(textKey, selected);
    tab->setAnchorPoint({0, 0});
    tab->setPosition(left, tabBottom(panels));
    buttons->addChild(tab);
    return tab;
}

tab_item* addTitleTab(ButtonLayer* buttons, const std::string& textKey,
                      const screen_frame::ListPanels& panels) {
    tab_item* tab = tab_item::create();
    if (!tab) return nullptr;
    tab->setData(textKey, true);
    tab->setAnchorPoint({0.5f, 0});
    // The anchor is the middle of the bottom edge, so a tab 80 wide has its centre at x = 80 and
    // spans 40 to 120.
    tab->setPosition(tab->getContentSize().width, tabBottom(panels));
    buttons->addChild(tab);
    return tab;
}

TableView* addTable(const screen_frame::ListPanels& panels, TableViewDataSource* source,
                    TableViewDelegate* delegate, float roomAbove) {
    if (!panels.inner) return nullptr;
    const Size well = panels.innerSize;
    // A well of 300 by 200 with roomAbove 5 gives a table of 284 by 190.
    TableView* table = TableView::create(
        source, {well.width - 2 * kTableSideInset, well.height - (kTableBottomInset + roomAbove)});
    if (!table) return nullptr;
    table->setDirection(ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(TableView::FillOrder::TopDown);
    table->setPosition(kTableSideInset, kTableBottomInset);
    table->setDelegate(delegate);
    panels.inner->addChild(table);
    // The source must be ready to give its rows before addTable is called, because the table loads
    // here.
    table->reloadData();
    return table;
}

}  // namespace list_table
