#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

class TableView;

// One row (or column) of a table view. The table places it by its bottom-left corner and
// sizes it to the row; what it shows is up to the data source, which usually hangs one
// widget on it and refills that widget whenever the cell is handed out again.
class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    // Cells are reused only for requests with the same identifier.
    static TableViewCell* create(const std::string& reuseIdentifier = "");
    bool init() override;

    const std::string& getReuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    // The row the cell shows; kNoIndex while it waits for reuse.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Called when the cell scrolls out of sight and joins the reuse queue.
    virtual void reset() { idx_ = kNoIndex; }

protected:
    friend struct Construct;
    TableViewCell() = default;

private:
    std::string reuseIdentifier_;
    int idx_ = kNoIndex;
};

// What a table shows. Asked for cells only as they come into sight.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int cellCount(TableView& table) = 0;
    // The size of row `index`; rows may differ along the scrolling direction.
    virtual Size cellSize(TableView& table, int index) = 0;
    // A cell filled for row `index`: one from table.dequeueCell(), or a new one when the
    // queue is empty. Null shows nothing there.
    virtual TableViewCell* cellForIndex(TableView& table, int index) = 0;
};

// Told about touched cells, and (as a scroll-view delegate) about every scroll.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on a cell: down and up without dragging the table.
    virtual void tableCellTouched(TableView& table, TableViewCell& cell) = 0;
    void scrollViewDidScroll(ScrollView&) override {}
};

// A scroll view whose content is a list of rows from a data source. Only the rows in
// sight have cells in the tree; a row scrolling out hands its cell to a reuse queue, from
// which the data source takes cells for the rows coming in, so a long list needs about as
// many cells as fit in the window, plus one. Vertical tables fill from the top by default
// (row 0 at the top); horizontal ones from the left.
//
// The table's delegate (set with setDelegate) is told about taps on cells when it is a
// TableViewDelegate. Data source and delegate that are engine objects are held weakly.
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };

    // Vertical; no cells until reloadData().
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    virtual bool initWithDataSource(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_.get(); }
    // Vertical tables only; a loaded table lays itself out again.
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything: the count, the sizes and the cells in
    // sight. The list stays scrolled as far from its start as before, as far as the new
    // length allows; the first load shows the start. Call it again after changing the
    // direction.
    void reloadData();
    // Asks the data source again for one row's cell, if that row is in sight.
    void updateCellAtIndex(int index);
    // A queued cell made with this identifier, or null: for the data source.
    TableViewCell* dequeueCell(const std::string& reuseIdentifier = "");
    // The cell showing row `index`, or null when that row is not in sight.
    TableViewCell* cellAtIndex(int index) const;
    // The cells in sight, by row.
    std::vector<TableViewCell*> getVisibleCells() const;
    int getCellCount() const { return static_cast<int>(sizes_.size()); }

protected:
    TableView() = default;
    void didScroll() override;
    void onTap(Touch& touch) override;

private:
    struct Range {
        int first = 0, last = -1;  // inclusive; empty when last < first
    };

    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    float totalLength() const { return starts_.empty() ? 0 : starts_.back(); }
    float viewLength() const;
    // How far the window's leading edge is from the list's start, along the list.
    float scrolledDistance() const;
    Vec2 offsetForDistance(float distance) const;
    Range visibleRange() const;
    Vec2 cellPosition(int index) const;
    void layoutCells();
    void placeCell(int index);
    void recycle(int index);
    void recycleAll();

    InterfacePtr<TableViewDataSource> dataSource_;
    FillOrder fillOrder_ = FillOrder::TopDown;

    std::vector<Size> sizes_;    // per row
    std::vector<float> starts_;  // row i spans [starts_[i], starts_[i + 1]) from the list's start
    std::map<int, RefPtr<TableViewCell>> used_;  // in sight, by row
    std::vector<RefPtr<TableViewCell>> free_;    // waiting for reuse, oldest first
    bool loaded_ = false;
    bool layingOut_ = false;
    bool layoutAgain_ = false;
};

}  // namespace engine
