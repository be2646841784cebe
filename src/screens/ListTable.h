#pragma once
#include <cstddef>
#include <string>

#include "data/TableReader.h"
#include "engine/widgets/TableView.h"
#include "kit/ButtonLayer.h"
#include "kit/ReadyButtons.h"
#include "screens/ScreenFrame.h"

// What the list screens (the level select and the two shops) share on their list panels
// (screen_frame::addListPanels): the tabs over the well, the table in it, one row widget per
// cell sized from a sample row, and, in the shops, a selection that follows the touched row.
namespace list_table {

// Where the tabs stand: their bottom 4 points down into the well's top edge.
float tabBottom(const screen_frame::ListPanels& panels);
// A tab on `buttons` over the well showing the text of `textKey`, its left edge at `left`.
tab_item* addTab(ButtonLayer* buttons, const std::string& textKey, bool selected, float left,
                 const screen_frame::ListPanels& panels);
// The one tab of a list that has no others: selected, centred one tab's width from the
// screen's left edge.
tab_item* addTitleTab(ButtonLayer* buttons, const std::string& textKey,
                      const screen_frame::ListPanels& panels);

// A vertical table filled from the top, in the well 8 points from its sides, 5 from its
// bottom and `roomAbove` from its top; its rows come from `source`, its touches go to
// `delegate` (a screen is both), and it is loaded. Null when there is no well (or no table).
engine::TableView* addTable(const screen_frame::ListPanels& panels, engine::TableViewDataSource* source,
                            engine::TableViewDelegate* delegate, float roomAbove = 5);

// The cell size of a list of Row widgets: a row's size with `gap` points under it.
template <typename Row>
engine::Size rowCellSize(float gap) {
    Row* sample = Row::create();
    if (!sample) return {};
    const engine::Size row = sample->getContentSize();
    return {row.width, row.height + gap};
}

// A cell of a list showing items[index] in a row widget of type Row, made with the cell
// under `rowTag` and kept as the table reuses the cell.
template <typename Row, typename Item>
engine::TableViewCell* listCell(engine::TableView& table, int index, const RecordArray<Item>& items,
                                int rowTag) {
    engine::TableViewCell* cell = table.dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (Row* row = Row::create()) {
            row->setAnchorPoint({0, 0});
            row->setPosition(0, 0);
            cell->addChild(row, 0, rowTag);
        }
    }
    if (index < 0 || index >= static_cast<int>(items.size())) return cell;
    if (auto* row = dynamic_cast<Row*>(cell->getChildByTag(rowTag)))
        row->setData(*items[static_cast<size_t>(index)]);
    return cell;
}

// Moves a shop's selection to the touched row: the item marked, the rows that changed
// redrawn (`refreshRow(index)`). Returns the touched item, or null for a row that is not there.
template <typename Item, typename Refresh>
Item* selectShopRow(int touched, int& selectedIndex, const RecordArray<Item>& items, Refresh refreshRow) {
    const int count = static_cast<int>(items.size());
    if (touched < 0 || touched >= count) return nullptr;
    const int previous = selectedIndex;
    selectedIndex = touched;
    items[static_cast<size_t>(touched)]->setSelected(true);
    if (previous != touched && previous >= 0 && previous < count) {
        items[static_cast<size_t>(previous)]->setSelected(false);
        refreshRow(previous);
    }
    refreshRow(touched);
    return items[static_cast<size_t>(touched)].get();
}

}  // namespace list_table
