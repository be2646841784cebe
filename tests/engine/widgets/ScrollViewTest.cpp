/*
 * Drives a ScrollView with simulated touches and frame steps and checks the content offset it ends
 * up with, along with its delegate reports, touch claims, paging and clipping. ScrollStage builds
 * the usual scene; tests drag or flick through the harness, step until the view is at rest, then
 * compare offsets. Offsets are the position of the content relative to the window, so they become
 * more negative as the content moves left or down. Whether the finger rests before it is lifted
 * decides between staying put and gliding on, which is why the tests step a few frames before some
 * releases.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "tests/engine/widgets/Gestures.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Keeps the offset read from the view at every report, so tests can check both the number of
// reports and the last one.
struct OffsetLog : ScrollViewDelegate {
    std::vector<Vec2> seen;
    void scrollViewDidScroll(ScrollView& view) override { seen.push_back(view.getContentOffset()); }
};

// A 200 x 100 window at (60, 200) onto 600 x 300 of content: offsets run from (-400, -200)
// to (0, 0).
struct ScrollStage {
    OffsetLog log;  // first: outlives the stage the harness tears down
    // Members are built in the order they are declared, so the harness is up before the first node
    // is created.
    Harness h;
    Scene* scene = Scene::create();
    Node* content = Node::create();
    ScrollView* view = nullptr;

    explicit ScrollStage(ScrollView::Direction direction = ScrollView::Direction::Both, Vec2 offset = {}) {
        content->setContentSize({600, 300});
        view = ScrollView::create({200, 100}, content);
        view->setPosition(60, 200);
        view->setDirection(direction);
        // The starting offset is set before the delegate is attached, so the log does not record
        // it.
        view->setContentOffset(offset);
        view->setDelegate(&log);
        scene->addChild(view);
        h.run(scene);
    }
    // Steps frames until any glide, spring or snap has finished. It ends as soon as the view stops
    // moving, so it suits motions whose length a test does not know.
    void settle() {
        h.stepUntil([&] { return !view->isMoving(); });
    }
};

void expectOffset(Vec2 actual, Vec2 expected) {
    // The small tolerance absorbs float rounding from offsets that are summed up or interpolated
    // over many frames.
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

struct DirectionCase {
    const char* name;
    ScrollView::Direction direction;
    Vec2 expected;  // from (-100, -100) after a finger travel of (-60, +30)
};
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollDrag : public testing::TestWithParam<DirectionCase> {};

TEST_P(ScrollDrag, ContentFollowsTheFingerAlongItsDirection) {
    const DirectionCase& c = GetParam();
    ScrollStage s(c.direction, {-100, -100});
    // The touch starts at the centre of the window, which covers x 60..260 and y 200..300, so the
    // view claims it.
    s.h.touchBegin({160, 250});
    for (int i = 1; i <= 6; ++i) {
        s.h.step();
        // Each position is computed from the start, not from the previous one; after six moves the
        // finger has travelled (-60, 30). With both directions free, (-100, -100) becomes (-160,
        // -70), while a locked axis keeps its -100.
        s.h.touchMove(Vec2{160, 250} + Vec2{-10, 5} * static_cast<float>(i));
    }
    expectOffset(s.view->getContentOffset(), c.expected);
    EXPECT_TRUE(s.view->isDragging());
    // Two frames without movement let the finger come to rest, so the release does not start a
    // glide.
    s.h.step(2);
    s.h.touchEnd({100, 280});
    s.h.step(30);  // lifted at rest and in range: it stays
    expectOffset(s.view->getContentOffset(), c.expected);
    ASSERT_FALSE(s.log.seen.empty());
    expectOffset(s.log.seen.back(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ScrollDrag,
    testing::Values(DirectionCase{"Horizontal", ScrollView::Direction::Horizontal, {-160, -100}},
                    DirectionCase{"Vertical", ScrollView::Direction::Vertical, {-100, -70}},
                    DirectionCase{"Both", ScrollView::Direction::Both, {-160, -70}}),
    [](const testing::TestParamInfo<DirectionCase>& test) { return std::string(test.param.name); });

// The offset expected while the finger is still down, and the one after everything has settled.
// They differ only when the view may bounce.
struct BounceCase {
    const char* name;
    bool bounceable;
    Vec2 start, fingerTravel;
    Vec2 whileHeld, atRest;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollBounce : public testing::TestWithParam<BounceCase> {};

TEST_P(ScrollBounce, DraggedPastAnEndItSpringsBack) {
    const BounceCase& c = GetParam();
    ScrollStage s(ScrollView::Direction::Both, c.start);
    s.view->setBounceable(c.bounceable);
    s.h.touchBegin({160, 250});
    s.h.step();
    s.h.touchMove(Vec2{160, 250} + c.fingerTravel);
    // While held, a bounceable view follows the finger one to one even past the end: -350 - 120 =
    // -470. Without bounce the same drag stops at -400.
    expectOffset(s.view->getContentOffset(), c.whileHeld);
    s.h.step(2);
    s.h.touchEnd(Vec2{160, 250} + c.fingerTravel);
    expectOffset(s.view->getContentOffset(), c.whileHeld);  // springs back over time, not at once
    // A few frames after the release the content must be on its way, neither where it was let go
    // nor already home.
    if (c.bounceable) {
        s.h.step(3);
        Vec2 midway = s.view->getContentOffset();
        EXPECT_NE(midway, c.whileHeld);
        EXPECT_NE(midway, c.atRest);
    }
    // The extra tenth of a second is a margin, so the spring has surely ended when the offset is
    // compared.
    s.h.stepSeconds(ScrollView::kAnimationDuration + 0.1);
    expectOffset(s.view->getContentOffset(), c.atRest);
    EXPECT_FALSE(s.view->isMoving());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBounce,
    testing::Values(BounceCase{"PastTheStart", true, {0, -100}, {80, 0}, {80, -100}, {0, -100}},
                    BounceCase{"PastTheFarEnd", true, {-350, -150}, {-120, -90}, {-470, -240}, {-400, -200}},
                    BounceCase{"StopsAtTheEndWithoutBounce", false, {0, -100}, {80, 0}, {0, -100}, {0, -100}},
                    BounceCase{
                        "FarEndWithoutBounce", false, {-350, -150}, {-120, -90}, {-400, -200}, {-400, -200}}),
    [](const testing::TestParamInfo<BounceCase>& test) { return std::string(test.param.name); });

TEST(ScrollFling, ContentLiftedWhileMovingGlidesOnAndStopsTheSameWayEveryRun) {
    // Each run builds its own stage, so equal results show that the glide depends on the frames
    // stepped and not on real time.
    auto run = [] {
        ScrollStage s(ScrollView::Direction::Horizontal, {-50, 0});
        flick(s.h, {250, 250}, {200, 250});  // 10 points a frame to the left
        Vec2 atLift = s.view->getContentOffset();
        s.h.step();
        EXPECT_LT(s.view->getContentOffset().x, atLift.x);
        s.settle();
        return s.view->getContentOffset();
    };
    Vec2 first = run();
    // The drag alone takes -50 to -100; another 50 points or more must come from the glide, which
    // still may not pass the end at -400.
    EXPECT_LT(first.x, -100 - 50);  // went well beyond where the finger left it
    EXPECT_GE(first.x, -400);
    expectOffset(run(), first);
}

TEST(ScrollFling, FlungIntoAnEndItComesToRestThere) {
    ScrollStage s(ScrollView::Direction::Horizontal, {-300, 0});
    // The drag of 100 points already brings -300 to the end at -400, so the momentum that remains
    // pushes against it.
    flick(s.h, {250, 250}, {150, 250});
    s.settle();
    expectOffset(s.view->getContentOffset(), {-400, 0});
}

TEST(ScrollOffset, SetDirectlyOrAnimated) {
    ScrollStage s;
    // Drops reports left from setting up the stage, so the counts below start at zero.
    s.log.seen.clear();
    s.view->setContentOffset({-120, -30});
    expectOffset(s.view->getContentOffset(), {-120, -30});
    EXPECT_EQ(s.log.seen.size(), 1u);
    s.view->setContentOffset({-120, -30});  // no change, no report
    EXPECT_EQ(s.log.seen.size(), 1u);

    // An animated change only schedules the motion: the offset stays as it is until the next
    // frame.
    s.view->setContentOffset({-300, -150}, true);
    expectOffset(s.view->getContentOffset(), {-120, -30});
    s.h.step();
    Vec2 early = s.view->getContentOffset();
    EXPECT_LT(early.x, -120);
    EXPECT_GT(early.x, -300);
    s.h.stepSeconds(ScrollView::kAnimationDuration);
    expectOffset(s.view->getContentOffset(), {-300, -150});
    EXPECT_GT(s.log.seen.size(), 3u);  // told on every frame of the way
    expectOffset(s.log.seen.back(), {-300, -150});

    // Only this direct call may leave the range; drags settle back into it, and page numbers are
    // clamped.
    s.view->setContentOffset({50, 50});  // code may go past the ends
    expectOffset(s.view->getContentOffset(), {50, 50});
}

TEST(ScrollOffset, ContentSmallerThanTheWindowHugsTheTopLeft) {
    ScrollStage s;
    // The content is resized after the view was made, so the limits have to follow its current
    // size. With y pointing up, hugging the top takes an offset of 100 - 60 = 40, and equal limits
    // leave no room to scroll.
    s.content->setContentSize({150, 60});
    expectOffset(s.view->minContainerOffset(), {0, 40});
    expectOffset(s.view->maxContainerOffset(), {0, 40});
    dragAndRest(s.h, {160, 250}, {100, 230});
    s.settle();
    expectOffset(s.view->getContentOffset(), {0, 40});
}

// A touch position, the two switches that affect routing, and who should notice the touch: the
// view itself and a listener below it.
struct RoutingCase {
    const char* name;
    Vec2 at;
    bool swallows;
    bool touchEnabled;
    bool viewClaims, belowHears;
};
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRouting : public testing::TestWithParam<RoutingCase> {};

TEST_P(ScrollRouting, ClaimsTouchesInsideItsWindow) {
    const RoutingCase& c = GetParam();
    Harness h;
    Scene* scene = Scene::create();
    Node* content = Node::create();
    content->setContentSize({600, 300});
    ScrollView* view = ScrollView::create({200, 100}, content);
    view->setPosition(60, 200);
    view->setSwallowsTouches(c.swallows);
    view->setTouchEnabled(c.touchEnabled);
    scene->addChild(view);
    bool belowHeard = false;
    TouchListener* below = TouchListener::create();
    // Assigns and returns true at once: it notes that the touch arrived and claims it.
    below->onBegan = [&](Touch&) { return belowHeard = true; };
    TouchDispatcher::instance().addStandardListener(scene, below, 0);
    h.run(scene);

    h.touchBegin(c.at);
    EXPECT_EQ(view->isTouchTracked(), c.viewClaims);
    EXPECT_EQ(belowHeard, c.belowHears);
    h.touchEnd(c.at);
}

// The point (260, 300) is the window's top-right corner, 60 + 200 and 200 + 100, so the border
// counts as inside. A view with touch turned off lets the touch through even though swallowing is
// on.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollRouting,
                         testing::Values(RoutingCase{"InsideSwallowed", {100, 250}, true, true, true, false},
                                         RoutingCase{"InsideShared", {100, 250}, false, true, true, true},
                                         RoutingCase{"Outside", {30, 250}, true, true, false, true},
                                         RoutingCase{"OnTheEdge", {260, 300}, true, true, true, false},
                                         RoutingCase{"TouchOff", {100, 250}, true, false, false, true}),
                         [](const testing::TestParamInfo<RoutingCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ScrollRouting, HiddenViewDoesNotScroll) {
    ScrollStage s(ScrollView::Direction::Horizontal, {-100, 0});
    // The scene is hidden, not the view, so the view has to take its ancestors' visibility into
    // account. The same drag on a visible view would end at -160.
    s.scene->setVisible(false);
    dragAndRest(s.h, {160, 250}, {100, 250});
    expectOffset(s.view->getContentOffset(), {-100, 0});
}

// Pages are numbered from 0, and a negative travel moves the finger left, towards higher pages.
struct PageCase {
    const char* name;
    int startPage;
    float fingerTravel;
    int page;
};
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollPaging : public testing::TestWithParam<PageCase> {};

// Five pages of 200 points behind a window one page wide.
TEST_P(ScrollPaging, ReleasedDragSettlesOnTheNearestPage) {
    const PageCase& c = GetParam();
    ScrollStage s(ScrollView::Direction::Horizontal);
    s.content->setContentSize({1000, 100});
    s.view->setPageWidth(200);
    // Jumps without animation, so the start page is in place before the drag begins.
    s.view->scrollToPage(c.startPage, false);
    ASSERT_EQ(s.view->getCurrentPage(), c.startPage);
    // The finger rests before the release, so the distance alone picks the page: -90 is 0.45 of a
    // page and stays on 0, -110 is 0.55 and moves to 1.
    dragAndRest(s.h, {160, 250}, {160 + c.fingerTravel, 250});
    s.settle();
    EXPECT_EQ(s.view->getCurrentPage(), c.page);
    expectOffset(s.view->getContentOffset(), {-200.f * static_cast<float>(c.page), 0});
}

// From page 1, 150 points to the left give an offset of -350, or 1.75 pages, so page 2 is nearest.
// From page 4 the same drag reaches 4.75, which is held at the last page.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollPaging,
    testing::Values(PageCase{"ShortDragStays", 0, -90, 0}, PageCase{"PastHalfwayMoves", 0, -110, 1},
                    PageCase{"LongDragNearest", 1, -150, 2}, PageCase{"Backwards", 2, 120, 1},
                    PageCase{"BeforeTheFirst", 0, 90, 0}, PageCase{"AfterTheLast", 4, -150, 4}),
    [](const testing::TestParamInfo<PageCase>& test) { return std::string(test.param.name); });

TEST(ScrollPaging, PagesCountedAndScrolledToByNumber) {
    ScrollStage s(ScrollView::Direction::Horizontal);
    s.content->setContentSize({1000, 100});
    EXPECT_EQ(s.view->getPageCount(), 1);  // paging off
    s.view->setPageWidth(200);
    EXPECT_EQ(s.view->getPageCount(), 5);
    // Scrolling is animated unless the second argument is false, hence the wait. Five pages end at
    // number 4, so the offset is -4 * 200 = -800.
    s.view->scrollToPage(7);  // past the last: the last
    s.h.stepSeconds(ScrollView::kAnimationDuration);
    expectOffset(s.view->getContentOffset(), {-800, 0});
    EXPECT_EQ(s.view->getCurrentPage(), 4);
    s.view->scrollToPage(-1, false);
    EXPECT_EQ(s.view->getCurrentPage(), 0);
    // 1050 / 200 is 5.25, counted as 6.
    s.content->setContentSize({1050, 100});  // a partial page counts
    EXPECT_EQ(s.view->getPageCount(), 6);
}

TEST(ScrollPaging, FlickSnapsToAPageToo) {
    ScrollStage s(ScrollView::Direction::Horizontal);
    s.content->setContentSize({1000, 100});
    s.view->setPageWidth(200);
    // At the lift the content has moved 120 points, 0.6 of a page. The speed of the flick must not
    // carry it further than the next page.
    flick(s.h, {250, 250}, {130, 250});
    s.settle();
    EXPECT_EQ(s.view->getCurrentPage(), 1);
    expectOffset(s.view->getContentOffset(), {-200, 0});
}

// Records the clip calls and which nodes draw between them.
struct ClipRecorder : NullRenderer {
    std::vector<std::string> calls;
    Rect clip;
    AffineTransform clipTransform;
    // The rectangle arrives in the view's own coordinates and the transform takes it to the world,
    // so both are kept and checked separately.
    void pushClip(const Rect& rect, const AffineTransform& nodeToWorld) override {
        calls.push_back("push");
        clip = rect;
        clipTransform = nodeToWorld;
    }
    void popClip() override { calls.push_back("pop"); }
};

// Logs its draw into the same list as the clip calls, which makes their order visible. The list is
// held by reference and must outlive any drawing of the probe.
class DrawProbe : public Node {
public:
    static DrawProbe* create(std::vector<std::string>& calls) {
        auto* probe = new DrawProbe(calls);
        // Hands the first reference to the autorelease pool; the parent the probe is added to
        // keeps it alive after that.
        probe->autorelease();
        return probe;
    }
    void draw(Renderer&, const AffineTransform&, float) override { calls_.push_back("draw"); }

private:
    explicit DrawProbe(std::vector<std::string>& calls) : calls_(calls) {}
    std::vector<std::string>& calls_;
};

TEST(ScrollDrawing, ContentIsDrawnInsideTheWindowsClip) {
    ScrollStage s;
    ClipRecorder renderer;
    s.content->addChild(DrawProbe::create(renderer.calls));
    // The scene is visited by hand with the recorder in place of the harness's renderer, so only
    // this one pass is logged.
    s.scene->visit(renderer, AffineTransform::identity(), 1);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"push", "draw", "pop"}));
    EXPECT_EQ(renderer.clip, Rect(0, 0, 200, 100));
    // The origin of the clip maps to the position of the view, (60, 200).
    EXPECT_EQ(renderer.clipTransform.apply(Vec2{0, 0}), Vec2(60, 200));

    // Cleared so that the second pass is compared on its own.
    renderer.calls.clear();
    s.view->setClippingToBounds(false);
    s.scene->visit(renderer, AffineTransform::identity(), 1);
    EXPECT_EQ(renderer.calls, std::vector<std::string>{"draw"});
}

// A delegate that is also a reference-counted node. It counts into a variable of the test, which
// can still be read after the node is gone.
class NodeDelegate : public Node, public ScrollViewDelegate {
public:
    static NodeDelegate* create(int& calls) {
        auto* node = new NodeDelegate(calls);
        node->autorelease();
        return node;
    }
    void scrollViewDidScroll(ScrollView&) override { ++calls_; }

private:
    explicit NodeDelegate(int& calls) : calls_(calls) {}
    int& calls_;
};

TEST(ScrollDelegate, AnEngineObjectDelegateIsForgottenWhenDestroyed) {
    ScrollStage s;
    int calls = 0;
    // The RefPtr holds a reference of its own, so the delegate stays alive until the reset below.
    RefPtr<NodeDelegate> delegate = NodeDelegate::create(calls);
    s.view->setDelegate(delegate.get());
    s.view->setContentOffset({-10, 0});
    EXPECT_EQ(calls, 1);
    // Gives up the test's reference. The view does not keep its delegate alive, so the node is
    // destroyed once the pool is drained as well.
    delegate.reset();
    s.h.step();  // the autorelease pool lets it go
    EXPECT_EQ(s.view->getDelegate(), nullptr);
    // The offset really changes here, so a delegate that was still attached would raise the count
    // to 2.
    s.view->setContentOffset({-20, 0});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
