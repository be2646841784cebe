/*
 * Keeps cells only for the rows that overlap the window of a scrolling list. reloadData() asks the
 * data source for the count and sizes and adds the sizes up into starts_, from which the visible
 * rows and their positions are worked out. An offset change arrives in didScroll(), whose
 * layoutCells() recycles the rows that left into free_ and calls placeCell() for those that came
 * in; the data source can draw on free_ through dequeueCell(). Distances run from the list's
 * start, and scrolledDistance() and offsetForDistance() convert between them and the container's
 * offset.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/core/Create.h"

namespace engine {

// ---- TableViewCell ----

TableViewCell* TableViewCell::create(const std::string& reuseIdentifier) {
    auto* cell = engine::create<TableViewCell>();
    if (!cell) return nullptr;
    cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

bool TableViewCell::init() {
    if (!Node::init()) return false;
    // cellPosition() gives a row's bottom-left corner, so the cell has to be anchored there.
    setAnchorPoint({0, 0});
    return true;
}

// ---- TableView ----

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    auto* table = new TableView();
    if (!table->initWithDataSource(dataSource, viewSize)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, Size viewSize) {
    if (!initWithViewSize(viewSize, nullptr)) return false;
    setDirection(Direction::Vertical);
    setDataSource(dataSource);
    return true;
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (loaded_) reloadData();
}

// ---- geometry along the list ----

float TableView::viewLength() const {
    return isHorizontal() ? getViewSize().width : getViewSize().height;
}

// Top-down lists start at the container's top edge, so the distance is what lies above the window:
// with content 1000 high in a window of 300, offset -700 gives 0 and offset 0 gives 700.
float TableView::scrolledDistance() const {
    Vec2 offset = getContentOffset();
    if (isHorizontal()) return -offset.x;
    if (fillOrder_ == FillOrder::BottomUp) return -offset.y;
    return getContainer()->getContentSize().height + offset.y - viewLength();
}

// The inverse of scrolledDistance(); the other axis keeps its current offset.
Vec2 TableView::offsetForDistance(float distance) const {
    Vec2 offset = getContentOffset();
    if (isHorizontal())
        offset.x = -distance;
    else if (fillOrder_ == FillOrder::BottomUp)
        offset.y = -distance;
    else
        offset.y = distance - getContainer()->getContentSize().height + viewLength();
    return offset;
}

// With four rows of 50 and a window of 100 scrolled by 50, starts_ is 0, 50, 100, 150, 200 and the
// result is rows 1 to 2: row 0 ends exactly at the window's edge and row 3 starts exactly at the
// other, so neither counts.
TableView::Range TableView::visibleRange() const {
    float from = scrolledDistance(), to = from + viewLength();
    if (sizes_.empty() || to <= 0 || from >= totalLength()) return {};
    // The first row that ends after `from`, the last that starts before `to`.
    auto first = std::upper_bound(starts_.begin(), starts_.end(), from) - starts_.begin() - 1;
    auto last = std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin() - 1;
    int count = getCellCount();
    // Content dragged past an end gives -1 at the front or the row count at the back, as starts_
    // has one entry more than there are rows.
    return {std::clamp(static_cast<int>(first), 0, count - 1),
            std::clamp(static_cast<int>(last), 0, count - 1)};
}

Vec2 TableView::cellPosition(int index) const {
    auto i = static_cast<size_t>(index);
    if (isHorizontal()) return {starts_[i], 0};
    if (fillOrder_ == FillOrder::BottomUp) return {0, starts_[i]};
    // The container's y axis points up, so a top-down row is measured from the far end: of four
    // rows of 50, row 0 sits at y 150 and row 3 at 0.
    return {0, totalLength() - starts_[i + 1]};
}

// ---- cells ----

void TableView::reloadData() {
    RefPtr<TableView> keep(this);  // the data source may take the table off the stage
    // Read before the sizes are cleared and the container resized, since a top-down distance
    // depends on the container's height.
    float distance = loaded_ ? scrolledDistance() : 0;
    recycleAll();

    TableViewDataSource* source = getDataSource();
    int count = source ? std::max(0, source->cellCount(*this)) : 0;
    sizes_.clear();
    // The leading 0 keeps starts_ one longer than sizes_, so starts_[i + 1] exists for the last
    // row too.
    starts_.assign(1, 0.f);
    for (int i = 0; i < count; ++i) {
        Size size = source->cellSize(*this, i);
        sizes_.push_back(size);
        starts_.push_back(starts_.back() + (isHorizontal() ? size.width : size.height));
    }
    Size view = getViewSize();
    getContainer()->setContentSize(isHorizontal() ? Size{totalLength(), view.height}
                                                  : Size{view.width, totalLength()});
    // Set before the offset moves, because layoutCells() does nothing on a table that is not
    // loaded.
    loaded_ = true;

    // A list cut to 500 in a window of 300 can be scrolled by 200 at most, so an old distance of
    // 600 becomes 200. A list shorter than the window gets 0.
    float farthest = std::max(0.f, totalLength() - viewLength());
    setContentOffset(offsetForDistance(std::clamp(distance, 0.f, farthest)));
    layoutCells();  // the offset may not have changed, yet every cell is new
}

void TableView::updateCellAtIndex(int index) {
    if (!loaded_ || index < 0 || index >= getCellCount()) return;
    Range range = visibleRange();
    if (index < range.first || index > range.last) return;
    // The old cell joins the queue first, so the data source may get it straight back for the same
    // row.
    recycle(index);
    placeCell(index);
}

TableViewCell* TableView::dequeueCell(const std::string& reuseIdentifier) {
    auto it = std::find_if(free_.begin(), free_.end(), [&](const RefPtr<TableViewCell>& cell) {
        return cell->getReuseIdentifier() == reuseIdentifier;
    });
    if (it == free_.end()) return nullptr;
    TableViewCell* cell = it->get();
    // Erasing the queue entry drops the queue's reference, so the cell needs this one first.
    cell->retain();
    cell->autorelease();  // alive until the frame ends, by which time the table holds it
    free_.erase(it);
    return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
    auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::getVisibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [index, cell] : used_)
        cells.push_back(cell.get());
    return cells;
}

void TableView::layoutCells() {
    if (!loaded_) return;
    // Handing out a cell may scroll or reload the table; finish this pass, then redo it.
    if (layingOut_) {
        layoutAgain_ = true;
        return;
    }
    RefPtr<TableView> keep(this);
    layingOut_ = true;
    do {
        layoutAgain_ = false;
        Range range = visibleRange();
        // Collected before recycling, because recycle() erases from used_, which must not happen
        // while the loop walks it. An empty range is 0 to -1, so every used row lands here.
        std::vector<int> gone;
        for (const auto& [index, cell] : used_)
            if (index < range.first || index > range.last) gone.push_back(index);
        for (int index : gone)
            recycle(index);  // first, so the rows coming in can reuse them
        // A nested layout request ends this loop early, since the range may be out of date; the
        // next pass computes it afresh and keeps the cells already placed that are still in range.
        for (int index = range.first; index <= range.last && !layoutAgain_; ++index)
            if (!used_.count(index)) placeCell(index);
    } while (layoutAgain_);
    layingOut_ = false;
}

void TableView::placeCell(int index) {
    TableViewDataSource* source = getDataSource();
    if (!source) return;
    RefPtr<TableViewCell> cell = source->cellForIndex(*this, index);
    if (!cell || index >= getCellCount() || used_.count(index)) return;  // the source changed the table
    // A data source that skipped the queue, or handed out a cell already in sight.
    std::erase_if(free_, [&](const RefPtr<TableViewCell>& queued) { return queued == cell; });
    std::erase_if(used_, [&](const auto& entry) { return entry.second == cell; });

    auto i = static_cast<size_t>(index);
    // Set only after the data source has filled the cell, so cellForIndex() has to go by the index
    // it is passed, not by getIdx().
    cell->setIdx(index);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(cellPosition(index));
    cell->setContentSize(sizes_[i]);
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent();
        getContainer()->addChild(cell);
    }
    used_[index] = cell;
}

void TableView::recycle(int index) {
    auto it = used_.find(index);
    if (it == used_.end()) return;
    // Holds the cell while both the map entry and the container let go of it.
    RefPtr<TableViewCell> cell = it->second;
    used_.erase(it);
    cell->removeFromParent(false);  // a queued cell keeps its timers, paused off the stage
    cell->reset();
    free_.push_back(cell);
}

void TableView::recycleAll() {
    while (!used_.empty())
        recycle(used_.begin()->first);
}

// ---- scrolling and touch ----

void TableView::didScroll() {
    // Cells are laid out before the delegate hears of the scroll, so outside a running layout pass
    // it finds the cells for the new offset.
    layoutCells();
    ScrollView::didScroll();
}

void TableView::onTap(Touch& touch) {
    auto* delegate = dynamic_cast<TableViewDelegate*>(getDelegate());
    if (!delegate) return;
    // Returning right after the delegate call matters: a reload there changes used_, and the loop
    // could not go on.
    for (const auto& [index, cell] : used_) {
        Size size = cell->getContentSize();
        if (!Rect{0, 0, size.width, size.height}.containsPoint(cell->convertToNodeSpace(touch.getLocation())))
            continue;
        RefPtr<TableView> keepTable(this);
        RefPtr<TableViewCell> keepCell(cell);  // the delegate may reload the table
        delegate->tableCellTouched(*this, *keepCell);
        return;
    }
}

}  // namespace engine
