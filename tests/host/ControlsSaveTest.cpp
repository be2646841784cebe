// Saving the controls the in-game screen changes: controls.ini is rewritten around what the
// screen does not show, reads back as it was set, and only keys the file can hold are bound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "host/desktop/ControlBindings.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/ControlsDesktopSetup.h"
#include "host/desktop/ControlsFile.h"
#include "host/desktop/GameSession.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

std::vector<int> keysOf(const ControlBindings& bindings, Control control) {
    std::vector<int> keys;
    for (const auto& [code, bound] : bindings.keys)
        if (bound == control) keys.push_back(code);
    return keys;
}

ControlBindings changedBindings() {
    ControlBindings b = ControlBindings::defaults();
    std::erase_if(b.keys, [](const auto& entry) {
        return entry.second == Control::Bomb || entry.second == Control::Up;
    });
    b.keys.emplace_back(SDLK_k, Control::Bomb);
    b.keys.emplace_back(SDLK_i, Control::Up);
    b.keys.emplace_back(SDLK_LCTRL, Control::Up);
    b.deadZone = 0.4f;
    b.dragOffset = engine::Vec2{0, 60};
    return b;
}

// Everything the screen does not show stays where it was: comments, blank lines, the pad's
// buttons, the keys of press and menu, an unknown line; a replaced line keeps its comment.
TEST(ControlsSave, TheFileIsRewrittenAroundWhatTheScreenDoesNotShow) {
    const std::string old =
        "# my controls, tuned for a small keyboard\n"
        "[keys]\n"
        "bomb = B   # the big key\n"
        "press = Return\n"
        "frobnicate = Q\n"
        "\n"
        "[pad]\n"
        "boost = leftshoulder\n"
        "# the end\n";
    const std::string text = controlsText(old, changedBindings());
    EXPECT_EQ(text.rfind("# my controls, tuned for a small keyboard\n[keys]\nbomb = K  # the big key\n", 0),
              0u)
        << text;
    for (const char* kept :
         {"\npress = Return\n", "\nfrobnicate = Q\n", "\nboost = leftshoulder\n", "\n# the end\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " is lost:\n" << text;
    // What the file lacked goes into its section (the keys before the blank line that ends
    // them), and a missing section is added.
    EXPECT_NE(text.find("frobnicate = Q\nup = I, Left Ctrl\n"), std::string::npos) << text;
    EXPECT_NE(text.find("boost = leftshoulder\ndead_zone = 0.40\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[pointer]\ndrag_offset = 0 60\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("bomb = B"), std::string::npos) << text;

    // Saved again, the text stays the same.
    EXPECT_EQ(controlsText(text, changedBindings()), text);
}

// What a save writes reads back as it was set, from no file as from a file of other lines;
// the pad's buttons the file named stay the file's.
TEST(ControlsSave, TheSavedFileReadsBackAsItWasSet) {
    for (const std::string& old : {std::string(), std::string("[pad]\nbomb = x\n[keys]\nmenu =\n")}) {
        SCOPED_TRACE(old);
        ParsedControls parsed = parseControls(controlsText(old, changedBindings()));
        ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front();
        const ControlBindings& b = parsed.bindings;
        for (Control control : kScreenControls)
            EXPECT_EQ(keysOf(b, control), keysOf(changedBindings(), control)) << actionName(control);
        EXPECT_FLOAT_EQ(b.deadZone, 0.4f);
        EXPECT_EQ(b.dragOffset, (std::optional<engine::Vec2>{engine::Vec2{0, 60}}));
        if (!old.empty()) {
            EXPECT_TRUE(keysOf(b, Control::Menu).empty());
        }
    }
    // An action left with no key, and the phone's drag, read back too.
    ControlBindings bare = ControlBindings::defaults();
    std::erase_if(bare.keys, [](const auto& entry) { return entry.second == Control::Pause; });
    ParsedControls parsed = parseControls(controlsText("", bare));
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    EXPECT_TRUE(keysOf(parsed.bindings, Control::Pause).empty());
    EXPECT_FALSE(parsed.bindings.dragOffset.has_value());
}

TEST(ControlsSave, ASaveWritesTheWritableDirectorysFileAndLeavesNoTemporaryOne) {
    engine::ScratchDir dir("controls-save");
    std::ofstream(dir / kControlsFileName) << "# mine\n[pad]\npause = y\n";
    ASSERT_TRUE(saveControls(dir.path(), changedBindings()));
    ControlBindings loaded = loadControls(dir.path());
    EXPECT_EQ(keysOf(loaded, Control::Bomb), (std::vector<int>{SDLK_k}));
    EXPECT_EQ(engine::FileUtils::readFile(dir / kControlsFileName)
                  .value_or("")
                  .rfind("# mine\n[pad]\npause = y\n", 0),
              0u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

class DesktopSetup : public testing::Test {
protected:
    ControlInput controls_;
    DesktopControlsSetup setup_{controls_, ""};
};

// A key bound to an action is its only key and leaves the other actions the screen shows;
// the press key keeps it too.
TEST_F(DesktopSetup, ABoundKeyIsItsActionsOnlyKeyAndLeavesTheOtherActions) {
    ASSERT_TRUE(setup_.bindKey(BindableAction::Bomb, "W"));
    EXPECT_EQ(setup_.keysOf(BindableAction::Bomb), (std::vector<std::string>{"W"}));
    EXPECT_EQ(setup_.keysOf(BindableAction::Up), (std::vector<std::string>{"Up"}));
    ASSERT_TRUE(setup_.bindKey(BindableAction::Pause, "Space"));
    EXPECT_EQ(keysOf(controls_.bindings(), Control::Press),
              (std::vector<int>{SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}));
    // Binding the action's own key again changes nothing.
    ASSERT_TRUE(setup_.bindKey(BindableAction::Pause, "Space"));
    EXPECT_EQ(setup_.keysOf(BindableAction::Pause), (std::vector<std::string>{"Space"}));
}

TEST_F(DesktopSetup, KeysTheFileCannotHoldAreRefused) {
    for (const char* name : {"", "No Such Key", "Keypad ,", "#"}) {
        EXPECT_FALSE(setup_.bindKey(BindableAction::Bomb, name)) << name;
        EXPECT_EQ(setup_.keysOf(BindableAction::Bomb), (std::vector<std::string>{"1", "Z"})) << name;
    }
}

TEST_F(DesktopSetup, TheDeadZoneStaysInItsRangeAndDefaultsBringEverythingBack) {
    setup_.setDeadZone(2);
    EXPECT_FLOAT_EQ(setup_.deadZone(), 0.9f);
    setup_.setDeadZone(-1);
    EXPECT_FLOAT_EQ(setup_.deadZone(), 0);
    setup_.setDragOffset(engine::Vec2{0, 40});
    ASSERT_TRUE(setup_.bindKey(BindableAction::Left, "J"));
    setup_.restoreDefaults();
    EXPECT_FLOAT_EQ(setup_.deadZone(), 0.25f);
    EXPECT_FALSE(setup_.dragOffset().has_value());
    EXPECT_EQ(setup_.keysOf(BindableAction::Left), (std::vector<std::string>{"Left", "A"}));
}

TEST_F(DesktopSetup, ARunWithoutAWritableDirectorySavesNothing) {
    EXPECT_FALSE(setup_.canSave());
    EXPECT_EQ(setup_.save(), ControlsSetup::Saved::NowhereToSave);
}

// The key caught for the screen acts nowhere: not while down, not when let go.
TEST_F(DesktopSetup, ACaughtKeyIsHandedOverByNameAndNeverHeld) {
    std::string heard;
    setup_.listenForKey([&](const std::string& name) { heard = name; });
    controls_.key(SDLK_LEFT, true);
    EXPECT_EQ(heard, "Left");
    EXPECT_EQ(controls_.steer(), (engine::Vec2{0, 0}));
    controls_.key(SDLK_LEFT, false);
    controls_.key(SDLK_RIGHT, true);  // listening ended with the catch
    EXPECT_EQ(heard, "Left");
    EXPECT_EQ(controls_.steer(), (engine::Vec2{1, 0}));
    controls_.key(SDLK_RIGHT, false);
    // Stopped before any key: the next key acts again.
    setup_.listenForKey([&](const std::string& name) { heard = name; });
    setup_.listenForKey({});
    controls_.key(SDLK_DOWN, true);
    EXPECT_EQ(heard, "Left");
    EXPECT_EQ(controls_.steer(), (engine::Vec2{0, -1}));
}

// Only an empty scene: the session is what is looked at.
class BareApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct RunCase {
    const char* name;
    void (*set)(Options& options, const std::string& dir);
    bool saves;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class RunsThatSave : public testing::TestWithParam<RunCase> {};

// The controls screen saves where the run saves the rest of the player's data, and nowhere
// in a run that keeps nothing.
TEST_P(RunsThatSave, TheSessionGivesTheScreenTheDataDirectoryOnlyWhenTheRunSavesThere) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::ScratchDir dir("controls-run");
    Options options;
    options.headless = true;
    options.frames = 1;
    GetParam().set(options, dir.path());
    {
        GameSession session(options);
        ASSERT_TRUE(session.launch({450, 800}, std::make_unique<engine::NullRenderer>(),
                                   std::make_unique<BareApplication>()));
        ControlsSetup* setup = ControlsSetup::current();
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->canSave(), GetParam().saves);
        ASSERT_TRUE(setup->bindKey(BindableAction::Bomb, "K"));
        EXPECT_EQ(setup->save(),
                  GetParam().saves ? ControlsSetup::Saved::Yes : ControlsSetup::Saved::NowhereToSave);
        EXPECT_EQ(keysOf(session.controls().bindings(), Control::Bomb), (std::vector<int>{SDLK_k}));
    }
    EXPECT_EQ(ControlsSetup::current(), nullptr) << "the setup outlived the session's controls";
    EXPECT_EQ(std::filesystem::exists(dir / kControlsFileName), GetParam().saves);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunsThatSave,
    testing::Values(RunCase{"a player's run", [](Options& o, const std::string& d) { o.dataDir = d; }, true},
                    RunCase{"a replay",
                            [](Options& o, const std::string& d) {
                                o.dataDir = d;
                                o.replayFile = d + "/replay.txt";
                            },
                            false},
                    RunCase{"another copy owns the directory",
                            [](Options& o, const std::string& d) {
                                o.dataDir = d;
                                o.dataDirInUse = true;
                            },
                            false},
                    RunCase{"the autopilot without a data directory",
                            [](Options& o, const std::string&) { o.autoplay = true; }, false}));

}  // namespace
}  // namespace host
