/*
 * Drives a TableView with reloads and scripted touches, then checks which rows have cells, where
 * those cells lie and how many cells were ever made. Rows serves as data source and delegate and
 * records what the table asks of it and reports to it. TableStage puts such a table into a running
 * scene, and most results are read back through shown() or shownIndexes(), in the table's own
 * coordinates with y pointing up. The table takes up a changed row count in reloadData(), so the
 * tests change Rows first and reload afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TableView.h"
#include "tests/engine/widgets/Gestures.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Rows of 200 x 40 unless told otherwise; each cell is named for the row it was filled for,
// and every cell made (rather than reused) is counted.
struct Rows : TableViewDataSource, TableViewDelegate {
    int count = 100;
    std::function<Size(int)> sizeOf = [](int) { return Size{200, 40}; };
    int made = 0;
    // asked gains an entry at each cellForIndex() call, whether the cell is new or reused; touched
    // keeps the index the cell had when the touch was reported.
    std::vector<int> asked, touched;

    int cellCount(TableView&) override { return count; }
    Size cellSize(TableView&, int index) override { return sizeOf(index); }
    TableViewCell* cellForIndex(TableView& table, int index) override {
        asked.push_back(index);
        TableViewCell* cell = table.dequeueCell("row");
        if (!cell) {
            cell = TableViewCell::create("row");
            ++made;
        }
        // Set on both paths, because a dequeued cell still bears the name of the row it last
        // served; shown() relies on this to catch a cell that was not filled again.
        cell->setName("row " + std::to_string(index));
        return cell;
    }
    void tableCellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.getIdx()); }
};

// A 200 x 200 table (five rows of 40) at (60, 200).
struct TableStage {
    Rows rows;  // first: outlives the stage the harness tears down
    // Members are initialised in the order written, so the harness is already up when the scene
    // and the table are created.
    Harness h;
    Scene* scene = Scene::create();
    TableView* table = TableView::create(&rows, {200, 200});

    // The table is created while rows.count is still 100, so the count, direction and fill order
    // are all set before reloadData(), which then makes the first load use them.
    explicit TableStage(int count = 100, ScrollView::Direction direction = ScrollView::Direction::Vertical,
                        TableView::FillOrder order = TableView::FillOrder::TopDown) {
        rows.count = count;
        table->setPosition(60, 200);
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setDelegate(&rows);
        table->reloadData();
        scene->addChild(table);
        h.run(scene);
    }

    // Each cell in sight: its row, and its rectangle in the table's window.
    struct Shown {
        int index;
        Rect rect;
        // Compares the floats exactly, which suits layouts made of whole numbers; the tests that
        // scroll use EXPECT_NEAR on the edges instead.
        bool operator==(const Shown&) const = default;
    };
    // Going through world space and back into the table's space takes the scroll offset into
    // account. After scrolling 60 points, row 1 has moved from 120 to 180, so its top is at 220,
    // above the window's edge at 200.
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        for (TableViewCell* cell : table->getVisibleCells()) {
            EXPECT_EQ(cell->getName(), "row " + std::to_string(cell->getIdx())) << "filled for another row";
            Size size = cell->getContentSize();
            Vec2 bottomLeft = table->convertToNodeSpace(cell->convertToWorldSpace({0, 0}));
            out.push_back({cell->getIdx(), Rect{bottomLeft, size}});
        }
        return out;
    }
    std::vector<int> shownIndexes() const {
        std::vector<int> out;
        for (const Shown& s : shown())
            out.push_back(s.index);
        return out;
    }
    // A positive distance moves the finger up and brings later rows into sight; a negative one
    // pulls towards the start. The drag begins 5 points above the table's bottom edge, so 190
    // points end at y 395, still under the top edge at 400. Longer ways are made of several drags.
    void scrollUp(float points) { dragAndRest(h, {160, 205}, {160, 205 + points}); }
};

// Both ends are included; a last below first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const TableStage::Shown& s, std::ostream* os) {
    *os << "row " << s.index << " at (" << s.rect.origin.x << ", " << s.rect.origin.y << ") "
        << s.rect.size.width << " x " << s.rect.size.height;
}

// The expected cells are compared as a list, so they must stand in the order getVisibleCells()
// gives them, with rectangles in the table's space.
struct LayoutCase {
    const char* name;
    ScrollView::Direction direction;
    TableView::FillOrder order;
    std::function<Size(int)> sizeOf;
    std::vector<TableStage::Shown> expected;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class TableLayout : public testing::TestWithParam<LayoutCase> {};

// Sets up its own table because TableStage's constructor has already loaded rows of 200 x 40
// before a case could replace sizeOf. The table's position does not matter here, as the rectangles
// are converted back into its own space.
TEST_P(TableLayout, FirstLoadShowsTheStartOfTheList) {
    const LayoutCase& c = GetParam();
    Rows rows;
    rows.sizeOf = c.sizeOf;
    Harness h;
    Scene* scene = Scene::create();
    TableView* table = TableView::create(&rows, {200, 200});
    table->setDirection(c.direction);
    table->setVerticalFillOrder(c.order);
    table->reloadData();
    scene->addChild(table);
    h.run(scene);
    std::vector<TableStage::Shown> shown;
    for (TableViewCell* cell : table->getVisibleCells())
        shown.push_back({cell->getIdx(), Rect{table->convertToNodeSpace(cell->convertToWorldSpace({0, 0})),
                                              cell->getContentSize()}});
    EXPECT_EQ(shown, c.expected);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), c.expected.size());  // only rows in sight have cells
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TableLayout,
    testing::Values(
        LayoutCase{"TopDown",
                   ScrollView::Direction::Vertical,
                   TableView::FillOrder::TopDown,
                   [](int) {
                       // Row 0 hangs from the window's top, so its bottom is at 200 - 40 = 160,
                       // and row 4 ends at 0. Row 5 would only touch the bottom edge and gets no
                       // cell.
                       return Size{200, 40};
                   },
                   {{0, {0, 160, 200, 40}},
                    {1, {0, 120, 200, 40}},
                    {2, {0, 80, 200, 40}},
                    {3, {0, 40, 200, 40}},
                    {4, {0, 0, 200, 40}}}},
        LayoutCase{
            "BottomUp",
            ScrollView::Direction::Vertical,
            TableView::FillOrder::BottomUp,
            [](int) {
                // Row i starts at 50 * i, counted from the bottom. Row 4 would start at 200, the
                // window's top edge, so four rows are in sight.
                return Size{200, 50};
            },
            {{0, {0, 0, 200, 50}}, {1, {0, 50, 200, 50}}, {2, {0, 100, 200, 50}}, {3, {0, 150, 200, 50}}}},
        LayoutCase{"RowsOfTwoHeights",
                   ScrollView::Direction::Vertical,
                   TableView::FillOrder::TopDown,
                   [](int i) {
                       // Even rows are 30 high and odd rows 50, so the tops lie at 200, 170, 120,
                       // 90, 40 and 10. Row 5 has just 10 points inside the window and reaches
                       // down to -40, yet it needs a cell.
                       return Size{180, i % 2 ? 50.f : 30.f};
                   },
                   {{0, {0, 170, 180, 30}},
                    {1, {0, 120, 180, 50}},
                    {2, {0, 90, 180, 30}},
                    {3, {0, 40, 180, 50}},
                    {4, {0, 10, 180, 30}},
                    {5, {0, -40, 180, 50}}}},
        LayoutCase{"Horizontal",
                   ScrollView::Direction::Horizontal,
                   TableView::FillOrder::TopDown,
                   [](int) {
                       // Columns start at 0, 70 and 140. The third reaches 210, 10 points past the
                       // window's edge, and a fourth would start there, out of sight.
                       return Size{70, 200};
                   },
                   {{0, {0, 0, 70, 200}}, {1, {70, 0, 70, 200}}, {2, {140, 0, 70, 200}}}}),
    [](const testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

struct ScrollCase {
    const char* name;
    float fingerUp;
    std::vector<int> shown;
    float topOfFirst;  // in the window
};
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class TableScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(TableScroll, ShowsTheRowsInSightWhereTheyBelong) {
    const ScrollCase& c = GetParam();
    TableStage s;
    s.scrollUp(c.fingerUp);
    // A list pulled past its start needs further frames to spring back, so positions are read once
    // it has come to rest.
    s.h.stepUntil([&] { return !s.table->isMoving(); });
    auto shown = s.shown();
    EXPECT_EQ(s.shownIndexes(), c.shown);
    ASSERT_FALSE(shown.empty());
    for (const auto& cell : shown)  // each row 40 below the one before
        EXPECT_NEAR(cell.rect.maxY(),
                    c.topOfFirst - 40.f * static_cast<float>(cell.index - shown.front().index), 1e-3);
}

// After 60 points row 0 lies at 220 to 260, fully above the window, and row 1 is cut by its top
// edge, while row 6 shows its upper 20 points. After 80 points row 1 just touches the top edge and
// no longer counts, so rows 2 to 6 fit exactly. A pull of -70 has nowhere to go and must end where
// it began.
INSTANTIATE_TEST_SUITE_P(Cases, TableScroll,
                         testing::Values(ScrollCase{"PartRow", 60, range(1, 6), 220},
                                         ScrollCase{"WholeRows", 80, range(2, 6), 200},
                                         ScrollCase{"PastTheTopSpringsBack", -70, range(0, 4), 200}),
                         [](const testing::TestParamInfo<ScrollCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(TableReuse, ScrollingAHundredRowsThroughFiveMakesSevenCellsAtMost) {
    TableStage s;
    float scrolled = 0;
    // 100 rows of 40 are 4000 points high and the window shows 200 of them, so the list can travel
    // 3800 points, which is 20 * 190.
    for (int drag = 0; drag < 20; ++drag) {  // 20 drags of 190 points: the whole list
        s.scrollUp(190);
        scrolled += 190;
        int first = static_cast<int>(scrolled / 40);
        // The half point keeps out a row that merely touches the window's bottom. At 760 points,
        // 959.5 / 40 gives row 23, where 960 / 40 would give row 24. At 190 points the same sums
        // give rows 4 to 9.
        int last = std::min(99, static_cast<int>((scrolled + 200 - 0.5f) / 40));
        ASSERT_EQ(s.shownIndexes(), range(first, last)) << "after " << scrolled << " points";
        // Cells that leave the window must also leave the container, so its children stay as few
        // as the rows in sight.
        ASSERT_EQ(s.table->getContainer()->getChildrenCount(), static_cast<size_t>(last - first + 1));
    }
    EXPECT_EQ(s.shownIndexes(), range(95, 99));
    EXPECT_NEAR(s.shown().back().rect.minY(), 0, 1e-3);  // the last row sits on the window's bottom
    // A window that starts part way into a row can cut two rows and show six, as after the first
    // drag, so fewer than six cells cannot do. The upper bound leaves room for one more, far from
    // one per row.
    EXPECT_GE(s.rows.made, 6);
    EXPECT_LE(s.rows.made, 7);
}

TEST(TableReuse, AFlingThroughTheListReusesToo) {
    TableStage s;
    for (int i = 0; i < 6; ++i) {
        flick(s.h, {160, 210}, {160, 390});
        // Each flick coasts to rest before the next one starts. The places in between are not
        // checked; the test counts on six flicks carrying the list to its end.
        s.h.stepUntil([&] { return !s.table->isMoving(); });
    }
    EXPECT_EQ(s.shownIndexes(), range(95, 99));
    EXPECT_LE(s.rows.made, 7);
}

// The gesture works on a fresh stage with count rows; an empty touched list means that the
// delegate must hear nothing.
struct TapCase {
    const char* name;
    int count;
    std::function<void(TableStage&)> gesture;
    std::vector<int> touched;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TableTap : public testing::TestWithParam<TapCase> {};

TEST_P(TableTap, ReportsTheTappedRowOnly) {
    const TapCase& c = GetParam();
    TableStage s(c.count);
    c.gesture(s);
    // Forty more frames give a late report time to arrive, so an empty list does not just mean
    // that the test looked too early.
    s.h.step(40);
    EXPECT_EQ(s.rows.touched, c.touched);
}

// Rows 0..4 fill the window from its top at y 400 down to 200.
INSTANTIATE_TEST_SUITE_P(Cases, TableTap,
                         testing::Values(TapCase{"TapOnRowTwo",
                                                 100,
                                                 [](TableStage& s) {
                                                     // Row i spans 400 - 40 * (i + 1) to 400 - 40 * i on
                                                     // the stage, so y 300 falls in row 2, which spans
                                                     // 280 to 320.
                                                     s.h.tap({160, 300});
                                                 },
                                                 {2}},
                                         TapCase{"TapOnTopRow",
                                                 100,
                                                 [](TableStage& s) {
                                                     s.h.tap({100, 399});
                                                 },
                                                 {0}},
                                         TapCase{"FingerJitterStillATap",
                                                 100,
                                                 [](TableStage& s) {
                                                     // The finger moves 3 across and 4 up, 5 points in
                                                     // all, which must still count as a tap.
                                                     s.h.touchBegin({160, 300});
                                                     s.h.touchMove({163, 304});
                                                     s.h.touchEnd({163, 304});
                                                 },
                                                 {2}},
                                         TapCase{"DragIsNoTap",
                                                 100,
                                                 [](TableStage& s) {
                                                     // The finger travels 40 points, a whole row, so the
                                                     // touch scrolls the list and must not be reported
                                                     // when it ends.
                                                     dragAndRest(s.h, {160, 300}, {160, 340});
                                                 },
                                                 {}},
                                         TapCase{"CancelIsNoTap",
                                                 100,
                                                 [](TableStage& s) {
                                                     s.h.touchBegin({160, 300});
                                                     s.h.touchCancel({160, 300});
                                                 },
                                                 {}},
                                         TapCase{"BelowTheLastRow",
                                                 3,
                                                 [](TableStage& s) {
                                                     // Three rows reach from 400 down to 280, so this
                                                     // touch lands inside the table but on no cell.
                                                     s.h.tap({160, 250});
                                                 },
                                                 {}},
                                         TapCase{"OutsideTheTable",
                                                 100,
                                                 [](TableStage& s) {
                                                     // Lies 20 points above the table's top edge at 400.
                                                     s.h.tap({160, 420});
                                                 },
                                                 {}},
                                         TapCase{"TapThatStopsAFling",
                                                 100,
                                                 [](TableStage& s) {
                                                     flick(s.h, {160, 210}, {160, 390});
                                                     // One frame leaves the list still coasting, so the
                                                     // tap that follows serves to stop it and must not
                                                     // select the row under the finger.
                                                     s.h.step();
                                                     s.h.tap({160, 300});
                                                 },
                                                 {}},
                                         TapCase{"AfterScrolling",
                                                 100,
                                                 [](TableStage& s) {
                                                     s.scrollUp(100);  // row 4 now spans window y 100..140
                                                     // Stage y 310 is window y 110, inside row 4; before
                                                     // scrolling the same touch would have hit row 2.
                                                     s.h.tap({160, 310});
                                                 },
                                                 {4}}),
                         [](const testing::TestParamInfo<TapCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(TableReload, FollowsTheNewCountAndKeepsThePlace) {
    TableStage s;
    s.scrollUp(190);
    s.scrollUp(190);
    s.scrollUp(20);  // 400 points down: rows 10..14
    ASSERT_EQ(s.shownIndexes(), range(10, 14));
    int made = s.rows.made;

    // 50 rows are 2000 points high, so an offset of 400 points is still within the list and the
    // same rows must stay in sight.
    s.rows.count = 50;
    s.table->reloadData();
    EXPECT_EQ(s.shownIndexes(), range(10, 14));

    // Three rows need 120 points, less than the window's 200, so the old place cannot be kept and
    // the list goes back to its start.
    s.rows.count = 3;
    s.table->reloadData();
    auto shown = s.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(s.shownIndexes(), range(0, 2));
    EXPECT_NEAR(shown.front().rect.maxY(), 200, 1e-3);  // a short list hangs from the top
    EXPECT_EQ(s.table->getContainer()->getChildrenCount(), 3u);

    s.rows.count = 0;
    s.table->reloadData();
    EXPECT_TRUE(s.shownIndexes().empty());

    // The old place is not remembered across the empty list, so the table starts at row 0. The
    // five cells it needs have to survive in the queue through the reloads with 3 and 0 rows.
    s.rows.count = 100;
    s.table->reloadData();
    EXPECT_EQ(s.shownIndexes(), range(0, 4));
    EXPECT_EQ(s.rows.made, made);  // every cell came from the queue
}

TEST(TableUpdate, AsksAgainForOneRowInSight) {
    TableStage s;
    // Building the stage has already asked for the rows in sight; clearing the list leaves just
    // what updateCellAtIndex() asks for.
    s.rows.asked.clear();
    s.table->updateCellAtIndex(2);
    EXPECT_EQ(s.rows.asked, std::vector<int>{2});
    ASSERT_NE(s.table->cellAtIndex(2), nullptr);
    EXPECT_EQ(s.table->cellAtIndex(2)->getName(), "row 2");
    EXPECT_EQ(s.shownIndexes(), range(0, 4));

    // Row 50 exists but has no cell, while -1 and 100 lie just outside the valid 0 to 99. None of
    // the three may reach the data source, so asked still holds the single 2.
    s.table->updateCellAtIndex(50);  // out of sight: nothing to refresh
    s.table->updateCellAtIndex(-1);
    s.table->updateCellAtIndex(100);
    EXPECT_EQ(s.rows.asked, std::vector<int>{2});
    EXPECT_EQ(s.table->cellAtIndex(50), nullptr);
}

TEST(TableReuse, CellsAreReusedOnlyForTheirIdentifier) {
    Rows rows;
    Harness h;
    TableView* table = TableView::create(&rows, {200, 200});
    table->reloadData();
    rows.count = 0;
    table->reloadData();  // the five cells in sight now wait in the queue
    EXPECT_EQ(table->dequeueCell("other"), nullptr);
    TableViewCell* cell = table->dequeueCell("row");
    ASSERT_NE(cell, nullptr);
    // A queued cell has given up both its row and its parent, so whoever dequeues it can add it
    // elsewhere and sees no stale index.
    EXPECT_EQ(cell->getIdx(), TableViewCell::kNoIndex);
    EXPECT_EQ(cell->getParent(), nullptr);
}

// A data source that is also a Node, so that its life is governed by reference counting. Its cells
// are made anew at each request, as reuse plays no part in the test that uses it.
class NodeRows : public Node, public TableViewDataSource {
public:
    static NodeRows* create() {
        auto* rows = new NodeRows();
        // Hands the creation reference to the autorelease pool; a caller that needs the object for
        // longer must hold it in a RefPtr.
        rows->autorelease();
        return rows;
    }
    int cellCount(TableView&) override { return 10; }
    Size cellSize(TableView&, int) override { return {200, 40}; }
    TableViewCell* cellForIndex(TableView&, int) override { return TableViewCell::create(); }
};

TEST(TableDataSource, AnEngineObjectSourceIsForgottenWhenDestroyed) {
    Harness h;
    RefPtr<NodeRows> rows = NodeRows::create();
    // This table belongs to no scene, so the RefPtr is what keeps it alive across the step below.
    RefPtr<TableView> table = TableView::create(rows.get(), {200, 200});
    table->reloadData();
    EXPECT_EQ(table->getVisibleCells().size(), 5u);
    // Drops the test's own reference. The step then gives the autorelease pool its chance to let
    // go, so the source is gone before the table is asked about it.
    rows.reset();
    h.step();
    EXPECT_EQ(table->getDataSource(), nullptr);
    // With its source gone, a reload must empty the table rather than call through the old
    // pointer.
    table->reloadData();
    EXPECT_TRUE(table->getVisibleCells().empty());
}

}  // namespace
}  // namespace engine
