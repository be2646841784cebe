// The keyboard and pads as the game hears them: the bindings' presses reach the running
// scene (the back and menu keys through the director), what is held becomes the craft's
// steer, and a script's key, pad and axis lines do what the window's events do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/Create.h"
#include "engine/scene/Director.h"
#include "frame/BaseScene.h"
#include "frame/PlayerControls.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/InputScript.h"
#include "tests/host/ListeningLayer.h"
#include "tests/support/Harness.h"

namespace host {
namespace {

// A game scene that notes the presses it is handed, with a layer that notes the keys.
class PressedScene : public BaseScene {
public:
    static PressedScene* create() { return engine::create<PressedScene>(); }
    void controlPressed(ControlCommand command) override {
        pressed.push_back(command);
        pressedAt.push_back(engine::Director::instance().getTotalFrames());
    }
    std::vector<ControlCommand> pressed;
    std::vector<uint64_t> pressedAt;  // the frames run when each came

protected:
    friend struct engine::Construct;
    PressedScene() = default;
};

class ControlInputTest : public testing::Test {
protected:
    ControlInputTest() {
        scene_ = PressedScene::create();
        scene_->addChild(ListeningLayer::create(&heard_));
        harness_.run(scene_);
    }
    engine::Vec2 steerHanded() {
        controls_.applySteer();
        return PlayerControls::shared().steer();
    }

    // Frames as a headless run goes through them until `frames` have run: the script's events
    // due, the steer, then the frame itself.
    void runScript(InputScriptPlayer& script, uint64_t frames) {
        engine::Director& director = engine::Director::instance();
        while (director.getTotalFrames() < frames) {
            script.deliver(director.getTotalFrames(), controls_);
            controls_.applySteer();
            harness_.step();
        }
    }

    engine::Harness harness_;
    PressedScene* scene_ = nullptr;
    std::vector<Heard> heard_;
    ControlInput controls_;
};

struct PressCase {
    const char* input;
    bool pad;
    ControlCommand command;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << (c.pad ? "pad " : "key ") << c.input;
}

class DefaultPresses : public ControlInputTest, public testing::WithParamInterface<PressCase> {};

TEST_P(DefaultPresses, EachInputPressesItsCommandOncePerPress) {
    const PressCase& c = GetParam();
    int code = c.pad ? SDL_GameControllerGetButtonFromString(c.input) : SDL_GetKeyFromName(c.input);
    auto press = [&](bool down) { c.pad ? controls_.button(code, down) : controls_.key(code, down); };
    press(true);
    press(true);  // the keyboard's repeat, or a second event for the same press
    press(false);
    press(false);
    ASSERT_FALSE(scene_->pressed.empty());
    EXPECT_EQ(scene_->pressed.front(), c.command);
    EXPECT_EQ(std::count(scene_->pressed.begin(), scene_->pressed.end(), c.command), 1);
    EXPECT_TRUE(heard_.empty()) << "not the back or menu key";
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, DefaultPresses,
    testing::Values(
        PressCase{"1", false, ControlCommand::Bomb}, PressCase{"Z", false, ControlCommand::Bomb},
        PressCase{"2", false, ControlCommand::Shield}, PressCase{"X", false, ControlCommand::Shield},
        PressCase{"3", false, ControlCommand::Magnet}, PressCase{"C", false, ControlCommand::Magnet},
        PressCase{"4", false, ControlCommand::Boost}, PressCase{"V", false, ControlCommand::Boost},
        PressCase{"P", false, ControlCommand::Pause}, PressCase{"Return", false, ControlCommand::Press},
        PressCase{"Up", false, ControlCommand::Up}, PressCase{"S", false, ControlCommand::Down},
        PressCase{"a", true, ControlCommand::Bomb}, PressCase{"x", true, ControlCommand::Shield},
        PressCase{"y", true, ControlCommand::Magnet}, PressCase{"rightshoulder", true, ControlCommand::Boost},
        PressCase{"start", true, ControlCommand::Pause}, PressCase{"dpleft", true, ControlCommand::Left}));

TEST_F(ControlInputTest, ThePadsAButtonAlsoPressesTheFocusedButton) {
    controls_.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(scene_->pressed, (std::vector<ControlCommand>{ControlCommand::Bomb, ControlCommand::Press}));
}

TEST_F(ControlInputTest, EscapeAndThePadsBAreTheBackKey) {
    controls_.key(SDLK_ESCAPE, true);
    controls_.button(SDL_CONTROLLER_BUTTON_B, true);
    controls_.key(SDLK_F1, true);
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[0].what, "back");
    EXPECT_EQ(heard_[1].what, "back");
    EXPECT_EQ(heard_[2].what, "menu");
    EXPECT_TRUE(scene_->pressed.empty());
}

TEST_F(ControlInputTest, HeldDirectionsSteerAndShiftAsksForPrecision) {
    controls_.key(SDLK_RIGHT, true);
    EXPECT_EQ(steerHanded(), (engine::Vec2{1, 0}));
    EXPECT_FALSE(PlayerControls::shared().precise());
    controls_.key(SDLK_w, true);  // a diagonal is no faster
    engine::Vec2 diagonal = steerHanded();
    EXPECT_NEAR(diagonal.x, 0.7071f, 1e-4);
    EXPECT_NEAR(diagonal.y, 0.7071f, 1e-4);
    controls_.key(SDLK_LSHIFT, true);
    steerHanded();
    EXPECT_TRUE(PlayerControls::shared().precise());
    // The arrow and its WASD twin hold the same way: letting one go keeps it held.
    controls_.key(SDLK_UP, true);
    controls_.key(SDLK_w, false);
    EXPECT_NEAR(steerHanded().y, 0.7071f, 1e-4);
    controls_.key(SDLK_UP, false);
    controls_.key(SDLK_RIGHT, false);
    controls_.key(SDLK_LSHIFT, false);
    EXPECT_EQ(steerHanded(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(PlayerControls::shared().precise());
}

struct AxisCase {
    float x, y;
    engine::Vec2 steer;  // up positive
};

class StickAxes : public ControlInputTest, public testing::WithParamInterface<AxisCase> {};

// Through a script, as a headless run is driven: the default dead zone is 0.25.
TEST_P(StickAxes, TheStickSteersOnlyBeyondItsDeadZone) {
    const AxisCase& c = GetParam();
    InputScript script = parseInputScript("1 axis leftx " + std::to_string(c.x) + "\n1 axis lefty " +
                                          std::to_string(c.y) + "\n");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(script.events);
    player.deliver(1, controls_);
    engine::Vec2 steer = steerHanded();
    EXPECT_NEAR(steer.x, c.steer.x, 1e-4);
    EXPECT_NEAR(steer.y, c.steer.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Tilts, StickAxes,
                         testing::Values(AxisCase{0.2f, 0, {0, 0}}, AxisCase{0.15f, -0.15f, {0, 0}},
                                         AxisCase{0.25f, 0, {0, 0}},
                                         // Just past the zone is slow; full tilt is full speed.
                                         AxisCase{0.625f, 0, {0.5f, 0}}, AxisCase{1, 0, {1, 0}},
                                         AxisCase{0, -1, {0, 1}}, AxisCase{0, 0.625f, {0, -0.5f}}));

// Held past the dead zone the stick steps the menus once, then again after the repeat's delay
// and at its pace; back inside the zone it stops, and the next push steps at once.
TEST_F(ControlInputTest, AHeldStickRepeatsItsStepInFramesAndTheDeadZoneRearmsIt) {
    InputScript script = parseInputScript(
        "10 axis lefty 0.9\n"
        "50 axis lefty 0.2\n"   // inside the zone: the repeat stops
        "60 axis lefty -0.8\n"  // a new push, up
        "70 axis leftx 0.95\n"  // leaning right more than up: a turn steps at once
        "80 axis leftx 0\n"     // up again, the stick never centred: a step up
        "90 axis lefty 0\n");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(script.events);
    runScript(player, 120);
    using C = ControlCommand;
    const uint64_t delay = ControlInput::kStickRepeatDelay, every = ControlInput::kStickRepeatEvery;
    ASSERT_EQ(delay, 24u);
    ASSERT_EQ(every, 9u);
    EXPECT_EQ(scene_->pressed, (std::vector<C>{C::Down, C::Down, C::Down, C::Up, C::Right, C::Up}));
    EXPECT_EQ(scene_->pressedAt, (std::vector<uint64_t>{10, 34, 43, 60, 70, 80}));
}

struct LeanCase {
    float x, y;
    std::optional<ControlCommand> step;
};

class StickLeans : public ControlInputTest, public testing::WithParamInterface<LeanCase> {};

TEST_P(StickLeans, StepTheWayTheStickLeansMostOnlyPastTheDeadZone) {
    const LeanCase& c = GetParam();
    controls_.axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    controls_.axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    if (!c.step) {
        EXPECT_TRUE(scene_->pressed.empty());
        return;
    }
    // Each axis is an event of its own: the last step is the way the two lean together.
    ASSERT_FALSE(scene_->pressed.empty());
    EXPECT_EQ(scene_->pressed.back(), *c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Leans, StickLeans,
    testing::Values(LeanCase{0.2f, 0, std::nullopt}, LeanCase{0.17f, -0.17f, std::nullopt},
                    LeanCase{0.6f, 0, ControlCommand::Right}, LeanCase{-0.6f, 0, ControlCommand::Left},
                    LeanCase{0, 0.6f, ControlCommand::Down}, LeanCase{0.5f, -0.7f, ControlCommand::Up},
                    LeanCase{-0.7f, 0.5f, ControlCommand::Left}));

// A wider dead zone takes a lean stick back inside it: the repeat stops.
TEST_F(ControlInputTest, ANewDeadZoneTakesEffectOnTheHeldStick) {
    controls_.axis(SDL_CONTROLLER_AXIS_LEFTY, 0.5f);
    ASSERT_EQ(scene_->pressed.size(), 1u);
    ControlBindings wide = ControlBindings::defaults();
    wide.deadZone = 0.6f;
    controls_.setBindings(wide);
    InputScriptPlayer nothing;
    runScript(nothing, 60);
    EXPECT_EQ(scene_->pressed.size(), 1u);
}

// Keys held while the bindings change are held as the new bindings say, and let go of cleanly.
TEST_F(ControlInputTest, KeysHeldAcrossARebindingFollowTheNewBindings) {
    controls_.key(SDLK_LEFT, true);
    ASSERT_EQ(steerHanded(), (engine::Vec2{-1, 0}));
    ControlBindings bindings = ControlBindings::defaults();
    std::erase_if(bindings.keys, [](const auto& entry) { return entry.first == SDLK_LEFT; });
    bindings.keys.emplace_back(SDLK_LEFT, Control::Right);
    controls_.setBindings(bindings);
    EXPECT_EQ(steerHanded(), (engine::Vec2{1, 0}));
    controls_.key(SDLK_LEFT, false);
    EXPECT_EQ(steerHanded(), (engine::Vec2{0, 0}));
}

TEST_F(ControlInputTest, AnUnpluggedPadLetsGoOfWhatItHeld) {
    controls_.axis(SDL_CONTROLLER_AXIS_LEFTX, -1);
    controls_.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    steerHanded();
    EXPECT_TRUE(PlayerControls::shared().precise());
    controls_.releasePad();
    EXPECT_EQ(steerHanded(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(PlayerControls::shared().precise());
}

TEST_F(ControlInputTest, ScriptedKeysGoThroughTheBindings) {
    ControlBindings bindings = ControlBindings::defaults();
    bindings.keys = {{SDLK_k, Control::Bomb}};
    controls_.setBindings(bindings);
    InputScript script = parseInputScript("2 key K down\n3 key K up\n4 key 1 down\n5 pad start down\n");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(script.events);
    player.deliver(3, controls_);
    EXPECT_EQ(scene_->pressed, (std::vector<ControlCommand>{ControlCommand::Bomb}));
    player.deliver(5, controls_);  // 1 is no longer bound; the pad keeps its defaults
    EXPECT_EQ(scene_->pressed, (std::vector<ControlCommand>{ControlCommand::Bomb, ControlCommand::Pause}));
}

// Keys and buttons held from before a replayed battle began: they steer, slow and hold as the
// bindings say, but press nothing (not P's pause, not a tool, not a menu step, not back), and
// let go and pressed again they act as any key does.
TEST_F(ControlInputTest, HeldFromBeforeSteersButPressesNothing) {
    InputScript script = parseInputScript(
        "0 key P held\n0 key 1 held\n0 key Right held\n0 key Escape held\n0 pad leftshoulder held\n"
        "0 pad start held\n0 pad a held\n"
        "2 key 1 up\n3 key 1 down\n");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(script.events);
    player.deliver(0, controls_);
    EXPECT_TRUE(scene_->pressed.empty());
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(steerHanded(), (engine::Vec2{1, 0}));
    EXPECT_TRUE(PlayerControls::shared().precise());
    // Held again, as the keyboard's repeat would say it, is no new press either.
    controls_.keyHeld(SDLK_p);
    controls_.key(SDLK_p, true);
    EXPECT_TRUE(scene_->pressed.empty());

    player.deliver(3, controls_);
    EXPECT_EQ(scene_->pressed, (std::vector<ControlCommand>{ControlCommand::Bomb}));
    controls_.key(SDLK_RIGHT, false);
    controls_.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    EXPECT_EQ(steerHanded(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(PlayerControls::shared().precise());
}

}  // namespace
}  // namespace host
