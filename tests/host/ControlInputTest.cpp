// The keyboard and pads as the game hears them: the bindings' presses reach the running
// scene (the back and menu keys through the director), what is held becomes the craft's
// steer, and a script's key, pad and axis lines do what the window's events do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/Create.h"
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
    void controlPressed(ControlCommand command) override { pressed.push_back(command); }
    std::vector<ControlCommand> pressed;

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

}  // namespace
}  // namespace host
