/*
 * Drives buttons with simulated touches and checks what they show, play and report. A press goes
 * through a ButtonLayer, which routes the finger to its child buttons, or straight to a button
 * that was told to listen by itself. On release the button plays its sound and calls its target,
 * here a Clicks node that records the sender. The fixture puts the layer and the recorder on the
 * stage, so tests mostly add buttons, touch and count. Later tests cover clicks that destroy their
 * own button's layer, clipping by a scroll view and the caption button.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"
#include "engine/core/WeakRef.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "frame/BaseScene.h"
#include "frame/SceneManager.h"
#include "kit/BuildButtonItem.h"
#include "kit/ButtonLayer.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

// Whatever a click reaches: it notes the sender.
class Clicks : public Node {
public:
    static Clicks* create() { return engine::create<Clicks>(); }
    void clicked(Ref* sender) { senders.push_back(sender); }
    // Kept only for counting and comparing; these pointers do not hold the senders alive.
    std::vector<Ref*> senders;

protected:
    // Lets the engine's factory reach the protected constructor, so that create() is the way to
    // make one.
    friend struct engine::Construct;
    Clicks() = default;
};

class Buttons : public UiStage {
protected:
    void SetUp() override {
        UiStage::SetUp();
        clicks = Clicks::create();
        // The stage keeps the recorder alive; a button does not hold its target.
        stage->addChild(clicks);
        layer = ButtonLayer::create();
        stage->addChild(layer);
    }

    // Makes a button on the layer that reports to the recorder. The position is in the layer's own
    // coordinates.
    ButtonItem* add(Vec2 at, int style = ButtonItem::kStyleShrink,
                    const std::string& frame = "common_btn_03.png") {
        ButtonItem* button = ButtonItem::createItem(frame, style);
        // An EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_NE(button, nullptr);
        button->setPosition(at);
        button->setTarget(clicks, &Clicks::clicked);
        layer->addChild(button);
        return button;
    }
    int clickCount() const { return static_cast<int>(clicks->senders.size()); }

    Clicks* clicks = nullptr;
    ButtonLayer* layer = nullptr;
};

TEST_F(Buttons, PressShrinksTheButtonToItsScaleTimesEightyFiveAndReleaseRestoresItExactly) {
    ButtonItem* button = add({160, 200});
    // A scale other than 1 tells a factor from a fixed size: pressed, the button must show 0.8 x
    // 0.85 = 0.68, not 0.85.
    button->setScale(0.8f);
    h().touchBegin({160, 200});
    EXPECT_TRUE(button->isHeld());
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f * 0.85f);
    EXPECT_EQ(button->getpressState(), 1);
    EXPECT_EQ(clickCount(), 0);  // a click comes with the release
    h().touchEnd({160, 200});
    // Compared exactly: dividing the pressed scale by 0.85 again could be off by a rounding error.
    EXPECT_EQ(button->getScale(), 0.8f);
    EXPECT_EQ(button->getpressState(), 0);
    ASSERT_EQ(clickCount(), 1);
    EXPECT_EQ(clicks->senders[0], button);
    EXPECT_EQ(timesPlayed("ef_click"), 1);
}

// The finger's path over two buttons side by side, left at x 80 and right at x 240; the
// right one comes first among the layer's children, so both slide directions cross the
// child order.
struct RouteCase {
    // Also becomes part of the gtest name, so it may hold letters and digits only.
    const char* name;
    std::vector<Vec2> path;  // down at the first point, moves through the others, up at the last
    int clicked;             // 0 none, 1 left, 2 right
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Routing : public Buttons, public testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, TheButtonUnderTheLiftedFingerClicksAndNoneStaysShrunk) {
    ButtonItem* right = add({240, 200});
    ButtonItem* left = add({80, 200});
    const auto& path = GetParam().path;
    h().touchBegin(path.front());
    // A path of one point skips this loop and lifts where it went down, which is a tap. On longer
    // paths the last move already reaches the point of release.
    for (size_t i = 1; i < path.size(); ++i)
        h().touchMove(path[i]);
    h().touchEnd(path.back());
    // An ASSERT, so that the sender is not read from an empty list when no click came.
    ASSERT_EQ(clickCount(), GetParam().clicked == 0 ? 0 : 1);
    if (GetParam().clicked) {
        EXPECT_EQ(clicks->senders[0], GetParam().clicked == 1 ? left : right);
    }
    // Both are checked, because a slide can leave the button it came from shrunk as well as the
    // one it reached.
    for (ButtonItem* b : {left, right}) {
        EXPECT_EQ(b->getScale(), 1.0f);
        EXPECT_FALSE(b->isHeld());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Routing,
                         testing::Values(RouteCase{"TapLeft", {{80, 200}}, 1},
                                         RouteCase{"LeftSlidToRight", {{80, 200}, {160, 200}, {240, 205}}, 2},
                                         RouteCase{"RightSlidToLeft", {{240, 200}, {80, 195}}, 1},
                                         RouteCase{"SlidOffEverything", {{80, 200}, {80, 400}}, 0},
                                         RouteCase{"SlidOffAndBack", {{80, 200}, {80, 400}, {82, 202}}, 1},
                                         RouteCase{"DownBesideButtons", {{160, 400}, {80, 200}}, 0}),
                         [](const testing::TestParamInfo<RouteCase>& c) {
                             // gtest would number the cases otherwise; this names them after their
                             // paths.
                             return std::string(c.param.name);
                         });

TEST_F(Buttons, ASecondFingerNeitherPressesAgainNorClicks) {
    ButtonItem* a = add({80, 200});
    ButtonItem* b = add({240, 200});
    // The second argument is the finger's number. Finger 0 holds the left button while 1 and 2 try
    // that one and the other.
    h().touchBegin({80, 200}, 0);
    h().touchBegin({82, 198}, 1);   // on the pressed button
    h().touchBegin({240, 200}, 2);  // on the other one
    // A second press would have shrunk it again, to 0.85 x 0.85 = 0.7225.
    EXPECT_FLOAT_EQ(a->getScale(), 0.85f);
    // Had the second finger saved the scale anew, this would be 0.85 and the release would restore
    // the wrong size.
    EXPECT_FLOAT_EQ(a->getsavedScale(), 1.0f);
    EXPECT_FALSE(b->isHeld());
    h().touchEnd({82, 198}, 1);
    h().touchEnd({240, 200}, 2);
    EXPECT_EQ(clickCount(), 0);
    // Only the finger that pressed can click, and the others' lifting has not ended its press.
    h().touchEnd({80, 200}, 0);
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(a->getScale(), 1.0f);
    EXPECT_EQ(b->getScale(), 1.0f);
}

TEST_F(Buttons, ACancelledTouchOrAFrozenLayerReleasesThePressedButtonWithoutAClick) {
    ButtonItem* button = add({160, 200});
    h().touchBegin({160, 200});
    h().touchCancel({160, 200});
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_FALSE(button->isHeld());

    h().touchBegin({160, 200});
    // Called directly, so the layer stays among the stage's children; the onEnter below must match
    // it.
    layer->onExit();  // a dialog over the screen freezes it
    EXPECT_EQ(button->getScale(), 1.0f);
    layer->onEnter();
    // This finger's press was dropped by the freeze, so lifting it after the layer is back must
    // not click.
    h().touchEnd({160, 200});
    EXPECT_EQ(clickCount(), 0);

    h().tap({160, 200});  // and it works as before
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(Buttons, ADisabledButtonIsGreyAndCannotBePressedAHiddenOneNeither) {
    ButtonItem* button = add({160, 200});
    button->setClicked(false);
    EXPECT_EQ(button->getColor(), (Color3B{125, 125, 125}));
    h().touchBegin({160, 200});
    EXPECT_EQ(button->getScale(), 1.0f);
    h().touchEnd({160, 200});
    EXPECT_EQ(clickCount(), 0);

    button->setClicked(true);
    EXPECT_EQ(button->getColor(), (Color3B{255, 255, 255}));
    h().tap({160, 200});
    EXPECT_EQ(clickCount(), 1);

    // Hiding also turns off clicking, so the tap that follows finds nothing to press.
    button->setButtonVise(false);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->getisClickable());
    h().tap({160, 200});
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(Buttons, WithTheGateOpenClicksComeAtMostOnceASecond) {
    ButtonItem* button = add({160, 200});
    button->setJoinOpen(true);
    h().tap({160, 200});
    // The second tap comes half a second after the first click and is refused, without a sound.
    // The third comes a full second after that click and passes, so the refused tap did not start
    // the wait again.
    h().stepSeconds(0.5);
    h().tap({160, 200});
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(timesPlayed("ef_click"), 1);
    h().stepSeconds(0.5);
    h().tap({160, 200});
    EXPECT_EQ(clickCount(), 2);
    EXPECT_EQ(timesPlayed("ef_click"), 2);
}

TEST_F(Buttons, AnEmptySoundIsSilentAndAGoneTargetOnlySounds) {
    ButtonItem* quiet = add({80, 200});
    quiet->setPlaySound("");
    h().tap({80, 200});
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(timesPlayed("ef_click"), 0);

    ButtonItem* orphan = add({240, 200});
    Clicks* gone = Clicks::create();
    orphan->setTarget(gone, &Clicks::clicked);
    // The pool held the only reference, so draining it destroys the target while the button still
    // names it.
    AutoreleasePool::instance().drain();  // nothing held the target
    h().tap({240, 200});
    // The silent button added nothing to this count, so the one sound is that of the button whose
    // target is gone.
    EXPECT_EQ(timesPlayed("ef_click"), 1);
}

TEST_F(Buttons, TheSwapStyleShowsTheSecondFrameWhilePressedTheToggleFlipsOnEachPress) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    SpriteFrame* up = frames.getSpriteFrameByName("common_btn_03.png");
    SpriteFrame* down = frames.getSpriteFrameByName("common_btn_03_se.png");
    ButtonItem* swap =
        ButtonItem::createItem("common_btn_03.png", "common_btn_03_se.png", ButtonItem::kStyleSwapFrame);
    // Swap and toggle take the same two frames and differ only in style: the first goes back on
    // release, the second stays as the press left it.
    ButtonItem* toggle =
        ButtonItem::createItem("common_btn_03.png", "common_btn_03_se.png", ButtonItem::kStyleToggle);
    ASSERT_TRUE(swap && toggle);
    swap->setPosition(80, 200);
    toggle->setPosition(240, 200);
    layer->addChild(swap);
    layer->addChild(toggle);

    h().touchBegin({80, 200});
    EXPECT_TRUE(swap->isFrameDisplayed(down));
    h().touchEnd({80, 200});
    EXPECT_TRUE(swap->isFrameDisplayed(up));

    h().tap({240, 200});
    EXPECT_TRUE(toggle->isFrameDisplayed(down));
    // For a toggle the press state outlives the touch: 1 after the first tap and 0 after the
    // second.
    EXPECT_EQ(toggle->getpressState(), 1);
    h().tap({240, 200});
    EXPECT_TRUE(toggle->isFrameDisplayed(up));
    EXPECT_EQ(toggle->getpressState(), 0);
    // Sets the state from code, without a touch, and the frame follows.
    toggle->setOverturn(1);
    EXPECT_TRUE(toggle->isFrameDisplayed(down));
}

TEST_F(Buttons, ATextButtonIsAsLargeAsItsLabelAndColoursItWhilePressed) {
    ButtonItem* text = ButtonItem::createItemText("Debug", ButtonItem::kStyleTextColour);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->getlabel(), nullptr);
    // This button has no frame to take its size from, so the label's size stands in for it.
    EXPECT_EQ(text->getContentSize(), text->getlabel()->getContentSize());
    EXPECT_GT(text->getContentSize().width, 0);
    text->setPosition(160, 300);
    layer->addChild(text);
    EXPECT_EQ(text->getlabel()->getColor(), (Color3B{0, 0, 255}));
    h().touchBegin({160, 300});
    EXPECT_EQ(text->getlabel()->getColor(), (Color3B{0, 255, 0}));
    h().touchEnd({160, 300});
    EXPECT_EQ(text->getlabel()->getColor(), (Color3B{0, 0, 255}));
}

// Either frame missing is enough, whichever position it has, and the caption button's builder
// returns null as well. Callers have to check before using the result.
TEST_F(Buttons, AMissingFrameGivesNoButton) {
    EXPECT_EQ(ButtonItem::createItem("no_such_frame.png", 1), nullptr);
    EXPECT_EQ(ButtonItem::createItem("common_btn_03.png", "no_such_frame.png", 2), nullptr);
    EXPECT_EQ(ButtonItem::createItem("no_such_frame.png", "common_btn_03.png", 2), nullptr);
    EXPECT_EQ(global::BuildButtonItem("no_such_frame.png", "Back", 16), nullptr);
}

TEST_F(Buttons, ASingleButtonListensOnceOnlyWhenAskedAndOnlyOnTheStage) {
    TouchDispatcher& touches = TouchDispatcher::instance();
    ButtonItem* single = ButtonItem::createItem("common_btn_03.png", ButtonItem::kStyleShrink);
    single->setTarget(clicks, &Clicks::clicked);
    single->setPosition(160, 100);
    // A child of the stage and not of the layer, so no ButtonLayer passes touches on to it.
    stage->addChild(single);
    // The fixture may have listeners already, so counts are compared with this one and not with
    // zero.
    const size_t before = touches.listenerCount();
    single->setSingle(false);
    EXPECT_EQ(touches.listenerCount(), before);
    single->setSingle(true);
    // The repeated call must not register a second listener, which would handle every touch twice.
    single->setSingle(true);
    EXPECT_EQ(touches.listenerCount(), before + 1);

    // Pressed where it lands, clicked wherever it lifts; a cancel only lets go.
    h().touchBegin({160, 100});
    EXPECT_FLOAT_EQ(single->getScale(), 0.85f);
    // Far from the button, yet it clicks: a single button does not test where the finger lifts,
    // unlike one in a layer, where sliding off gives no click.
    h().touchEnd({10, 500});
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(single->getScale(), 1.0f);
    h().touchBegin({160, 100});
    h().touchCancel({160, 100});
    EXPECT_EQ(single->getScale(), 1.0f);
    EXPECT_EQ(clickCount(), 1);

    // Leaving the stage takes the listener away but not the wish to listen, so adding the button
    // back registers it without another setSingle call.
    single->removeFromParent(false);
    EXPECT_EQ(touches.listenerCount(), before);
    stage->addChild(single);  // back on the stage, listening again
    EXPECT_EQ(touches.listenerCount(), before + 1);
    single->setSingle(false);
    EXPECT_EQ(touches.listenerCount(), before);
    // With its listener gone the button takes no touch, so the count stays at 1.
    h().tap({160, 100});
    EXPECT_EQ(clickCount(), 1);
}

// A panel whose button closes the panel that holds it.
class ClosingPanel : public ButtonLayer {
public:
    static ClosingPanel* create() { return engine::create<ClosingPanel>(); }
    bool init() override {
        if (!ButtonLayer::init()) return false;
        ButtonItem* close = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink);
        close->setPosition(160, 240);
        // The panel is the target of its own child, so closing it drops the button while that
        // button's click is still being handled.
        close->setTarget(this, &ClosingPanel::close);
        addChild(close);
        return true;
    }
    // Reads and writes the panel after removing it, so the panel has to stay alive until this
    // returns.
    void close(Ref*) {
        if (asPopUp)
            SceneManager::hidePop();
        else
            removeFromParent();
        closedAt = getChildrenCount();  // still here for the rest of the call
    }
    // Picks how the panel closes: as the scene's pop-up or as an ordinary child. Set it before the
    // tap.
    bool asPopUp = false;
    size_t closedAt = 0;

protected:
    friend struct engine::Construct;
    ClosingPanel() = default;
};

TEST_F(Buttons, AClickMayCloseTheLayerThatHoldsItsButton) {
    // A weak reference turns null when the panel is destroyed, without keeping it alive itself.
    WeakRef<ClosingPanel> panel = ClosingPanel::create();
    stage->addChild(panel.get());
    AutoreleasePool::instance().drain();  // only the stage holds it now
    h().tap({160, 240});
    // The panel may last until the click is over; after one more frame it must be gone.
    h().step();
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_EQ(timesPlayed("ef_click"), 1);
}

TEST_F(Buttons, AClickMayCloseThePopUpItIsIn) {
    BaseScene* scene = BaseScene::create();
    // The scene must be running first, because hidePop is called without naming a scene.
    h().run(scene);
    ClosingPanel* made = ClosingPanel::create();
    made->asPopUp = true;
    WeakRef<ClosingPanel> panel = made;
    scene->showPopLayer(made);
    // Drops the reference left from creation, so that after the close nothing is left to hold the
    // panel.
    AutoreleasePool::instance().drain();
    h().tap({160, 240});
    h().step();
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_FALSE(scene->hasPopUp());
}

TEST_F(Buttons, InsideAScrollViewAButtonIsTouchedOnlyWhereTheWindowShowsIt) {
    // A 120-point plate centred on the right edge of a 200-point window: half of it is hidden.
    ScrollView* view = ScrollView::create({200, 100});
    view->setPosition(50, 100);
    view->getContainer()->setContentSize({400, 100});
    // Removing the layer from the stage could drop its last reference, so it is retained until the
    // container holds it.
    layer->retain();
    layer->removeFromParent();
    view->getContainer()->addChild(layer);
    layer->release();
    stage->addChild(view);
    // The view stands at x 50, so the plate's centre is at 250 on the stage and it covers 190 to
    // 310. The window ends at 250: x 270 is on the plate but hidden, while 230 is on it and
    // visible.
    add({200, 50});
    h().step();

    h().tap({270, 150});  // on the hidden half
    EXPECT_EQ(clickCount(), 0);
    h().tap({230, 150});
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(Buttons, TheCaptionButtonShowsItsTextOverAShadow) {
    ButtonItem* button = global::BuildButtonItem("common_btn_07.png", "Back", 16);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getpressStyle(), ButtonItem::kStyleShrink);
    Size s = button->getBoundingBox().size;
    ASSERT_EQ(button->getChildrenCount(), 2u);
    // The shadow comes first among the children, so at equal depth it is drawn beneath the text.
    auto* shadow = dynamic_cast<Label*>(button->getChildren()[0]);
    auto* text = dynamic_cast<Label*>(button->getChildren()[1]);
    ASSERT_TRUE(shadow && text);
    EXPECT_EQ(shadow->getString(), "Back");
    EXPECT_EQ(text->getString(), "Back");
    EXPECT_FLOAT_EQ(shadow->getFontSize(), 16);
    EXPECT_EQ(shadow->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(shadow->getOpacity(), 125);
    // The shadow is 1 right of and 1 above the plate's middle and the text 2 above it, so the
    // shadow falls 1 to the right of the text and 1 below.
    EXPECT_EQ(shadow->getPosition(), (Vec2{s.width / 2 + 1, s.height / 2 + 1}));
    EXPECT_EQ(text->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(text->getPosition(), (Vec2{s.width / 2, s.height / 2 + 2}));
}

}  // namespace
