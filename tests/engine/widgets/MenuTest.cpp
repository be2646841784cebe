/*
 * Checks how a menu turns touches into selections and callbacks, and how it lays out its items.
 * Touches enter through the harness at screen points; the result is read back from the menu's
 * selected item, from which image an item shows, and from a `fired` list or counter that the item
 * callbacks update. One stage puts the menu straight on a layer, the other inside a clipping
 * scroll view, and both start the scene in their constructor, so a test can touch at once. The
 * gesture and silence cases are tables run by one test body each; the rest cover layout, listener
 * order and nodes removed during a touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// A bare node with a size and nothing to draw. It stands in for an item's image, since these tests
// look only at bounds and visibility.
Node* box(Size size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

// A running scene with one menu at the origin, so item positions are screen points.
struct MenuStage {
    // Declared first, so the harness is built before any node is created and destroyed after
    // `held` has let go of its node.
    Harness h;
    // These plain pointers own nothing. Once a node leaves the tree they may dangle, unless
    // something else, such as `held`, keeps a reference to it.
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Menu* menu = Menu::create();
    RefPtr<Node> held;  // keeps a node that a case takes off the stage
    std::vector<std::string> fired;

    MenuStage() {
        menu->setPosition(0, 0);
        layer->addChild(menu);
        scene->addChild(layer);
        // Run last, with the tree already built. Items that `add` puts in later join a menu that
        // is on stage.
        h.run(scene);
    }

    // Gives the item a separate box for each of its three looks, so a test can tell them apart by
    // pointer. The callback captures `this`, so the stage must stay where it is for as long as the
    // item can fire.
    MenuItemImage* add(const std::string& name, Vec2 centre, Size size = {100, 40}) {
        auto* item = MenuItemImage::create(box(size), box(size), box(size),
                                           [this, name](MenuItem*) { fired.push_back(name); });
        item->setName(name);
        item->setPosition(centre);
        menu->addChild(item);
        return item;
    }

    // An empty string means no selection, so items that are compared this way need a name.
    std::string selectedName() const {
        return menu->getSelectedItem() ? menu->getSelectedItem()->getName() : "";
    }
};

enum class Phase { Down, Move, Up, Cancel };
struct TouchStep {
    Phase phase;
    Vec2 at;
};

struct GestureCase {
    const char* name;
    std::vector<TouchStep> steps;
    // Needs one entry for each step, because the whole list is compared at once.
    std::vector<std::string> selectedAfterEachStep;  // "" for none
    std::vector<std::string> fired;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Failures then print the case's name instead of the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuGesture : public testing::TestWithParam<GestureCase> {};

// Items: A centred at (100, 100) and B at (220, 100), both 100 x 40; C at (100, 200) is disabled.
TEST_P(MenuGesture, SelectsWhileDownAndActivatesWhereLifted) {
    MenuStage s;
    s.add("A", {100, 100});
    s.add("B", {220, 100});
    // C covers y 180 to 220 and A covers y 80 to 120, so a finger can slide from one to the other
    // without touching B.
    s.add("C", {100, 200})->setEnabled(false);
    const GestureCase& c = GetParam();
    std::vector<std::string> selected;
    for (const TouchStep& step : c.steps) {
        switch (step.phase) {
            case Phase::Down:
                s.h.touchBegin(step.at);
                break;
            case Phase::Move:
                s.h.touchMove(step.at);
                break;
            case Phase::Up:
                s.h.touchEnd(step.at);
                break;
            case Phase::Cancel:
                s.h.touchCancel(step.at);
                break;
        }
        // Read before the frame is stepped: the selection has to change with the touch event
        // itself, not one frame later.
        selected.push_back(s.selectedName());
        s.h.step();
    }
    EXPECT_EQ(selected, c.selectedAfterEachStep);
    EXPECT_EQ(s.fired, c.fired);
}

// A spans x 50 to 150 and y 80 to 120, so the edge case at (150, 120) presses its very corner.
// LiftedOffAfterLastMove sends no move before lifting at (100, 300), so the lift point itself must
// be tested, not the last selection. In DisabledItemIgnored and DownBesideEveryItemIsNotClaimed
// the finger later reaches A, but a touch that began on no enabled item stays ignored. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuGesture,
    testing::Values(
        GestureCase{"TapOnItem", {{Phase::Down, {100, 100}}, {Phase::Up, {100, 100}}}, {"A", ""}, {"A"}},
        GestureCase{
            "EdgeOfItemCounts", {{Phase::Down, {150, 120}}, {Phase::Up, {150, 120}}}, {"A", ""}, {"A"}},
        GestureCase{"SlideOffAndLift",
                    {{Phase::Down, {100, 100}}, {Phase::Move, {100, 300}}, {Phase::Up, {100, 300}}},
                    {"A", "", ""},
                    {}},
        GestureCase{"SlideOffAndBack",
                    {{Phase::Down, {100, 100}},
                     {Phase::Move, {100, 300}},
                     {Phase::Move, {110, 105}},
                     {Phase::Up, {110, 105}}},
                    {"A", "", "A", ""},
                    {"A"}},
        GestureCase{"SlideOntoAnotherItem",
                    {{Phase::Down, {100, 100}}, {Phase::Move, {220, 100}}, {Phase::Up, {220, 100}}},
                    {"A", "B", ""},
                    {"B"}},
        GestureCase{
            "LiftedOffAfterLastMove", {{Phase::Down, {100, 100}}, {Phase::Up, {100, 300}}}, {"A", ""}, {}},
        GestureCase{"CancelActivatesNothing",
                    {{Phase::Down, {100, 100}}, {Phase::Cancel, {100, 100}}},
                    {"A", ""},
                    {}},
        GestureCase{"DisabledItemIgnored",
                    {{Phase::Down, {100, 200}}, {Phase::Move, {100, 100}}, {Phase::Up, {100, 100}}},
                    {"", "", ""},
                    {}},
        GestureCase{"DisabledItemNotSelectedWhenSlidOnto",
                    {{Phase::Down, {100, 100}}, {Phase::Move, {100, 200}}, {Phase::Up, {100, 200}}},
                    {"A", "", ""},
                    {}},
        GestureCase{"DownBesideEveryItemIsNotClaimed",
                    {{Phase::Down, {10, 10}}, {Phase::Move, {100, 100}}, {Phase::Up, {100, 100}}},
                    {"", "", ""},
                    {}}),
    [](const testing::TestParamInfo<GestureCase>& test) { return std::string(test.param.name); });

TEST(MenuItemImageLook, ShowsTheImageForItsState) {
    MenuStage s;
    MenuItemImage* item = s.add("A", {100, 100});
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());

    s.h.touchBegin({100, 100});
    // No frame is stepped in this test, so the images have to swap within the touch call or the
    // setter.
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    s.h.touchEnd({100, 100});
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
}

TEST(MenuItemImageLook, MissingImagesFallBackToTheNormalOne) {
    Harness h;
    Node* normal = box({80, 30});
    // Only the normal image is given. Both the selected and the disabled look must then keep
    // showing it rather than hide it and leave the item blank.
    MenuItemImage* item = MenuItemImage::create(normal, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 30));
    item->selected();
    EXPECT_EQ(item->getShownImage(), normal);
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), normal);
    EXPECT_TRUE(normal->isVisible());
    // The normal image is the one that cannot be left out: without it no item is made, even when a
    // selected image is given.
    EXPECT_EQ(MenuItemImage::create(nullptr, box({1, 1})), nullptr);
}

TEST(MenuItemImageLook, FromSpriteFrameNames) {
    Harness h;
    Texture* page = Texture::create("widgets.png");
    for (const char* name : {"btn.png", "btn_se.png"})
        SpriteFrameCache::instance().addSpriteFrame(
            SpriteFrame::create(page, {0, 0, 120, 48}, false, {}, {120, 48}), name);
    // The names are looked up in the shared frame cache, so the frames have to be registered
    // before this call.
    MenuItemImage* item = MenuItemImage::createWithSpriteFrameNames("btn.png", "btn_se.png", "");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(),
              SpriteFrameCache::instance().getSpriteFrameByName("btn.png")->getOriginalSize());
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}

TEST(MenuLayout, HorizontalRowCentredWithPaddingBetweenScaledItems) {
    MenuStage s;
    s.menu->setPosition(160, 200);
    MenuItemImage* cancel = s.add("Cancel", {0, 0});
    MenuItemImage* done = s.add("Done", {0, 0});
    // Scaled before aligning, so that the layout has the 80 point widths to work with. The row is
    // 172 points wide and starts at -86, which puts the first centre at -86 + 40 = -46.
    cancel->setScale(0.8f);
    done->setScale(0.8f);
    s.menu->alignItemsHorizontallyWithPadding(12);
    // Each is 80 points wide once scaled: 80 + 12 + 80 centred on the menu's origin.
    EXPECT_FLOAT_EQ(cancel->getPositionX(), -46);
    EXPECT_FLOAT_EQ(done->getPositionX(), 46);
    EXPECT_FLOAT_EQ(cancel->getPositionY(), 0);
    // The gap between them is no item, and hit tests follow the scaled size.
    EXPECT_EQ(s.menu->itemAt({160, 200}), nullptr);
    // On screen Cancel spans x 74 to 154 and Done 166 to 246, so 153 and 167 each lie one point
    // inside the edge facing the gap. At full size Cancel would reach 164 and cover the gap's
    // middle at 160.
    EXPECT_EQ(s.menu->itemAt({160 - 46 + 39, 200}), cancel);
    EXPECT_EQ(s.menu->itemAt({160 + 46 - 39, 215}), done);
    // Unscaled, the item would reach 20 points up and this point would hit it.
    EXPECT_EQ(s.menu->itemAt({160 + 46, 200 + 17}), nullptr);  // 16 points is half the scaled height
}

TEST(MenuLayout, VerticalColumnTopToBottom) {
    MenuStage s;
    MenuItemImage* top = s.add("top", {0, 0}, {60, 30});
    MenuItemImage* bottom = s.add("bottom", {0, 0}, {60, 50});
    s.menu->alignItemsVerticallyWithPadding(10);
    // 30 + 10 + 50 points centred: the top item's centre 30 above the origin.
    EXPECT_FLOAT_EQ(top->getPositionY(), 30);
    // The column's top is at 45. Going down 30 for the first item, 10 for the padding and half of
    // 50 gives 45 - 30 - 10 - 25 = -20.
    EXPECT_FLOAT_EQ(bottom->getPositionY(), -20);
    EXPECT_FLOAT_EQ(bottom->getPositionX(), 0);
}

struct SilenceCase {
    const char* name;
    // Changes a running stage that already holds item A, just before the tap.
    std::function<void(MenuStage&)> setUp;
};
void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuSilence : public testing::TestWithParam<SilenceCase> {};

TEST_P(MenuSilence, TapsDoNothing) {
    MenuStage s;
    s.add("A", {100, 100});
    // Called after A is added, because the HiddenItem case reaches for the menu's first child.
    GetParam().setUp(s);
    s.h.tap({100, 100});
    EXPECT_TRUE(s.fired.empty());
    EXPECT_EQ(s.menu->getSelectedItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuSilence,
    testing::Values(SilenceCase{"HiddenMenu", [](MenuStage& s) { s.menu->setVisible(false); }},
                    SilenceCase{"HiddenParent", [](MenuStage& s) { s.layer->setVisible(false); }},
                    SilenceCase{"HiddenItem",
                                [](MenuStage& s) { s.menu->getChildren()[0]->setVisible(false); }},
                    SilenceCase{"DisabledMenu", [](MenuStage& s) { s.menu->setEnabled(false); }},
                    SilenceCase{"OffStage",
                                [](MenuStage& s) {
                                    // Taken before the removal, which could otherwise drop the
                                    // last reference; the test body still reads the menu's
                                    // selection after the tap.
                                    s.held = s.menu;
                                    s.menu->removeFromParent();
                                }},
                    SilenceCase{"FrozenLayer", [](MenuStage& s) { s.layer->onExit(); }}),
    [](const testing::TestParamInfo<SilenceCase>& test) { return std::string(test.param.name); });

TEST(MenuTouchOrder, HearsFirstAndSwallowsOnlyWhatItClaims) {
    MenuStage s;
    s.add("A", {100, 100});
    int heardBelow = 0;
    TouchListener* below = TouchListener::create();
    // Claims each touch it hears, so a count of zero after the tap on A shows that the menu was
    // asked first and kept the touch to itself.
    below->onBegan = [&](Touch&) {
        ++heardBelow;
        return true;
    };
    TouchDispatcher::instance().addTargetedListener(s.layer, below, 0);

    s.h.tap({100, 100});
    EXPECT_EQ(s.fired, std::vector<std::string>{"A"});
    EXPECT_EQ(heardBelow, 0);

    s.h.tap({10, 10});  // on no item: the menu lets it through
    EXPECT_EQ(heardBelow, 1);
}

TEST(MenuTouchOrder, PrioritySetBeforeTheStageCounts) {
    Harness h;
    Scene* scene = Scene::create();
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    // Lower numbers are heard first, so 10 puts the menu behind the swallowing listener at 0. The
    // menu of the test above beats a listener at 0, so losing this value on the way to the stage
    // would let the item fire.
    menu->setTouchPriority(10);
    int fired = 0;
    auto* item = MenuItemImage::create(box({100, 40}), nullptr, [&](MenuItem*) { ++fired; });
    item->setPosition(100, 100);
    menu->addChild(item);
    scene->addChild(menu);
    TouchListener* first = TouchListener::create();
    first->swallowTouches = true;
    first->onBegan = [](Touch&) { return true; };
    TouchDispatcher::instance().addTargetedListener(scene, first, 0);
    h.run(scene);

    h.tap({100, 100});
    EXPECT_EQ(fired, 0);
}

TEST(MenuSafety, CallbackMayRemoveTheMenusLayer) {
    MenuStage s;
    // Weak references, because the stage's own pointers to the layer and the menu must not be used
    // once the callback has removed them.
    WeakRef<Layer> layer(s.layer);
    WeakRef<Menu> menu(s.menu);
    auto* item = MenuItemImage::create(box({100, 40}), box({100, 40}), [&](MenuItem* sender) {
        s.fired.push_back(sender->getName());
        layer->removeFromParent();
    });
    item->setName("close");
    item->setPosition(100, 100);
    s.menu->addChild(item);

    s.h.tap({100, 100});
    EXPECT_EQ(s.fired, std::vector<std::string>{"close"});
    // The layer and the menu need only be gone after the next frame, not the moment the callback
    // returns.
    s.h.step();
    EXPECT_FALSE(layer);
    EXPECT_FALSE(menu);
    s.h.tap({100, 100});  // nothing is listening there any more
    EXPECT_EQ(s.fired.size(), 1u);
}

TEST(MenuSafety, CallbackMayRemoveItsOwnItem) {
    MenuStage s;
    auto* item = MenuItemImage::create(box({100, 40}), nullptr, [&](MenuItem* sender) {
        // The lambda goes on to use its captured `s` after its own item has left the menu, so the
        // callback must outlive that removal.
        sender->removeFromParent();
        s.fired.push_back("gone");
    });
    item->setPosition(100, 100);
    s.menu->addChild(item);
    s.h.tap({100, 100});
    s.h.step();
    EXPECT_EQ(s.fired, std::vector<std::string>{"gone"});
    EXPECT_EQ(s.menu->getChildrenCount(), 0u);
}

TEST(MenuSafety, LeavingTheStageMidTouchDropsTheTouch) {
    MenuStage s;
    MenuItemImage* item = s.add("A", {100, 100});
    s.h.touchBegin({100, 100});
    ASSERT_TRUE(item->isSelected());
    // The extra reference carries the layer over the gap between leaving the scene and being added
    // again; the release below balances it once the scene holds the layer.
    s.layer->retain();
    s.layer->removeFromParent();
    // Leaving the stage clears the selection at once, without waiting for another touch event.
    EXPECT_FALSE(item->isSelected());
    s.scene->addChild(s.layer);
    s.layer->release();
    // The menu is back under the finger by now, but this lift belongs to the touch it dropped, so
    // nothing fires.
    s.h.touchEnd({100, 100});
    EXPECT_TRUE(s.fired.empty());
    s.h.tap({100, 100});  // and the menu takes new touches once back
    EXPECT_EQ(s.fired, std::vector<std::string>{"A"});
}

// A menu inside a horizontal scroll view whose window is 200 x 100 at (50, 50); item A is
// centred 10 points inside the window's right edge, so 40 of its 100 points hang outside
// and are not drawn.
struct ClippedMenuStage {
    Harness h;
    Scene* scene = Scene::create();
    ScrollView* view = ScrollView::create({200, 100});
    Menu* menu = Menu::create();
    std::vector<std::string> fired;

    ClippedMenuStage() {
        view->setPosition(50, 50);
        view->setDirection(ScrollView::Direction::Horizontal);
        // Twice as wide as the window, which leaves 200 points to scroll.
        view->getContainer()->setContentSize({400, 100});
        menu->setPosition(0, 0);
        view->getContainer()->addChild(menu);
        auto* item =
            MenuItemImage::create(box({100, 40}), nullptr, [this](MenuItem*) { fired.push_back("A"); });
        // On screen A is centred at (240, 100) and spans x 190 to 290, while the window ends at x
        // 250.
        item->setPosition(190, 50);
        menu->addChild(item);
        scene->addChild(view);
        h.run(scene);
    }
};

TEST(MenuInScrollView, AnItemIsTouchedOnlyWhereTheWindowShowsIt) {
    ClippedMenuStage s;
    s.h.tap({230, 100});  // on A, inside the window
    EXPECT_EQ(s.fired, std::vector<std::string>{"A"});
    s.h.tap({270, 100});  // on A, past the window's right edge
    EXPECT_EQ(s.fired.size(), 1u);
    EXPECT_EQ(s.menu->itemAt({270, 100}), nullptr);

    // Pressed inside, lifted on the hidden part: nothing.
    s.h.touchBegin({240, 100});
    // Point 280 is within A's own bounds but past the window's edge, so the move alone has to drop
    // the selection.
    s.h.touchMove({280, 100});
    EXPECT_EQ(s.menu->getSelectedItem(), nullptr);
    s.h.touchEnd({280, 100});
    EXPECT_EQ(s.fired.size(), 1u);

    // Scrolled 100 points left, the whole item is in the window and every point of it counts.
    s.view->setContentOffset({-100, 0});
    s.h.step();
    // With A now spanning x 90 to 190, this is the same spot on the item that was hidden at x 270
    // before.
    s.h.tap({170, 100});
    EXPECT_EQ(s.fired.size(), 2u);
    // ... and the part scrolled out past the left edge no longer does.
    s.view->setContentOffset({-220, 0});
    s.h.step();
    // At this offset A would span x -30 to 70, so the point is on the item but left of the window,
    // which starts at 50.
    s.h.tap({30, 100});
    EXPECT_EQ(s.fired.size(), 2u);
}

TEST(MenuInScrollView, AViewThatDoesNotClipHidesNothing) {
    ClippedMenuStage s;
    s.view->setClippingToBounds(false);
    // The same point that does nothing while the view clips: only the clipping hides the item's
    // right end, not the size of the view.
    s.h.tap({270, 100});
    EXPECT_EQ(s.fired, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace engine
