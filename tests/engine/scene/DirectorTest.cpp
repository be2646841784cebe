/*
 * Drives the director through the test harness and checks how a pixel frame maps to design points,
 * when scenes swap, whether the clock ticks, and which layers hear the keys. Scene changes are
 * requested first and take effect in a later step, so the tests step before they look at the
 * result. Hook order is observed through a string log that the test owns and that its scenes and
 * layers append to by pointer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

struct DesignCase {
    Size frame;
    float designHeight;
    float frameToDesignScale;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter; without
// it the case would be printed as raw bytes.
void PrintTo(const DesignCase& c, std::ostream* os) {
    *os << c.frame.width << " x " << c.frame.height << " pixels";
}

class NoBorderDesign : public testing::TestWithParam<DesignCase> {};

TEST_P(NoBorderDesign, KeepsThreeHundredTwentyPointsAcross) {
    const DesignCase& c = GetParam();
    Harness h(c.frame);  // sets the game's design resolution for this frame
    Director& d = h.director();
    EXPECT_FLOAT_EQ(d.getWinSize().width, 320.f);
    // The table's heights are rounded to two decimals: 533.33 stands for 533.333..., which is off
    // by 0.0033 and still inside 0.005.
    EXPECT_NEAR(d.getWinSize().height, c.designHeight, 0.005);
    EXPECT_FLOAT_EQ(d.getContentScaleFactor(), 2.f);
    EXPECT_NEAR(d.getScaleX(), c.frameToDesignScale, 1e-5);
    EXPECT_NEAR(d.getScaleY(), c.frameToDesignScale, 1e-5);
    // Same aspect: nothing is cut off.
    EXPECT_NEAR(d.getVisibleOrigin().x, 0, 1e-3);
    EXPECT_NEAR(d.getVisibleOrigin().y, 0, 1e-3);
    // The window's top-left pixel is the design area's top-left corner.
    Vec2 topLeft = d.convertFrameToDesign({0, 0});
    // Frame y runs down and design y runs up, so frame row 0 maps to the full design height.
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, c.designHeight, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Phones, NoBorderDesign,
                         testing::Values(DesignCase{{720, 1280}, 568.89f, 2.25f},
                                         DesignCase{{480, 800}, 533.33f, 1.5f},
                                         DesignCase{{640, 960}, 480.f, 2.f}));

TEST(NoBorderDesign, OtherAspectIsCroppedEvenly) {
    Harness h({720, 1280});
    Director& d = h.director();
    // NoBorder takes the larger of 720 / 320 = 2.25 and 1280 / 480 = 2.667, so the height fits
    // exactly and the width overflows. Only 720 / 2.667 = 270 of 320 points show, and the 50
    // hidden ones split into 25 on each side.
    d.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);  // taller frame than design
    EXPECT_NEAR(d.getScaleX(), 2.6666667f, 1e-4);
    EXPECT_NEAR(d.getVisibleSize().height, 480, 1e-3);
    EXPECT_NEAR(d.getVisibleSize().width, 270, 1e-3);
    EXPECT_NEAR(d.getVisibleOrigin().x, 25, 1e-3);
}

// Logs its hooks.
class LoggedScene : public Scene {
public:
    static LoggedScene* create(std::vector<std::string>* log, std::string name) {
        auto* scene = new LoggedScene(log, std::move(name));
        scene->init();
        scene->autorelease();
        return scene;
    }
    // The entry hooks log after the base class has run and onExit logs before it, so each line is
    // written while the base class still has the scene entered.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".entered");
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }

private:
    LoggedScene(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

TEST(SceneSwitch, FadeKeepsBothScenesForHalfASecondThenSwaps) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    RefPtr<LoggedScene> menu = LoggedScene::create(&log, "menu");
    RefPtr<LoggedScene> battle = LoggedScene::create(&log, "battle");
    h.run(menu);
    h.director().replaceScene(TransitionFade::create(0.5f, battle));
    // Drops what menu logged on entering, so the comparisons below see the switch alone.
    log.clear();
    h.step();  // the transition takes the stage at the start of the frame
    auto* fade = dynamic_cast<TransitionFade*>(h.scene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(menu->isRunning());
    EXPECT_TRUE(battle->isRunning());
    EXPECT_FALSE(TouchDispatcher::instance().isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"battle.enter"}));
    // With the step above, 15 of the fade's 30 frames have run, hence 0.5. One frame is worth
    // 1/30, about 0.033, so a fade running a whole frame early or late misses the 0.02 tolerance.
    h.step(14);
    EXPECT_NEAR(fade->getProgress(), 0.5f, 0.02f);
    h.step(15);  // 0.5 s after the fade started
    EXPECT_EQ(h.scene(), battle.get());
    EXPECT_FALSE(menu->isRunning());
    EXPECT_TRUE(TouchDispatcher::instance().isEnabled());
    // The old scene exits before the new one hears that its transition finished.
    EXPECT_EQ(log, (std::vector<std::string>{"battle.enter", "menu.exit", "battle.entered"}));
}

TEST(SceneSwitch, ReplacedSceneIsReleasedOncePlainSwitchHappens) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    Scene* first = LoggedScene::create(&log, "first");
    h.run(first);
    h.director().replaceScene(LoggedScene::create(&log, "second"));
    h.step(2);
    // Without a transition the old scene exits before the new one enters; in the fade above,
    // battle enters while menu is still running.
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.entered", "first.exit", "second.enter",
                                             "second.entered"}));
}

TEST(SceneSwitch, PushAndPopKeepTheSceneBelow) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    // Held here because the test still reads the scene after another has taken its place.
    RefPtr<Scene> below = LoggedScene::create(&log, "below");
    h.run(below);
    h.director().pushScene(LoggedScene::create(&log, "above"));
    h.step();
    EXPECT_FALSE(below->isRunning());
    h.director().popScene();
    h.step();
    EXPECT_EQ(h.scene(), below.get());
    EXPECT_TRUE(below->isRunning());
}

TEST(FrameClock, StoppedAnimationAdvancesNothing) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int ticks = 0;
    scene->schedule("t", [&](float) { ++ticks; });
    h.director().stopAnimation();
    h.step(10);
    EXPECT_EQ(ticks, 0);
    h.director().startAnimation();
    h.step(10);
    // Ten ticks, not twenty: the frames stepped while stopped are not made up later.
    EXPECT_EQ(ticks, 10);
}

class KeyLayer : public Layer {
public:
    static KeyLayer* create(std::vector<std::string>* log, std::string name) {
        auto* layer = new KeyLayer(log, std::move(name));
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Logs before forwarding, so a parent's line precedes its children's. The menu key is not
    // passed on, which is why only main reports it.
    void keyBackClicked() override {
        log_->push_back(name_ + ".back");
        forwardKeyToChildLayers(*this, Key::Back);
    }
    void keyMenuClicked() override { log_->push_back(name_ + ".menu"); }

private:
    KeyLayer(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

TEST(KeyDispatch, ReachesRunningKeyEnabledLayersOnly) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    Scene* scene = Scene::create();
    KeyLayer* main = KeyLayer::create(&log, "main");
    KeyLayer* screen = KeyLayer::create(&log, "screen");
    KeyLayer* deaf = KeyLayer::create(&log, "deaf");
    main->setKeyEnabled(true);
    screen->setKeyEnabled(true);
    main->addChild(screen);
    main->addChild(deaf);
    scene->addChild(main);
    h.run(scene);
    h.backKey();
    h.menuKey();
    EXPECT_EQ(log, (std::vector<std::string>{"main.back", "screen.back", "main.menu"}));
    log.clear();
    // Called directly, this stops the layer while it remains main's child with keys enabled, so
    // not running is the only reason it is passed over.
    screen->onExit();  // frozen under a pop-up
    h.backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"main.back"}));
}

}  // namespace
}  // namespace engine
