#pragma once
#include <cstddef>

#include "data/TableReader.h"
#include "engine/widgets/TableView.h"

// What the shops' tables (tool packs, coin packs) share: one row widget per cell, and a
// selection that follows the touched row.

// A cell of a shop's table showing items[index] in a row widget of type Row, made with the
// cell under `rowTag` and kept as the table reuses the cell.
template <typename Row, typename Item>
engine::TableViewCell* shopCell(engine::TableView& table, int index, const RecordArray<Item>& items,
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
