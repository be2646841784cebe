// controls.ini: the player's bindings, the stick's dead zone and the pointer's drag offset.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "host/desktop/ControlBindings.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

// Feeds controls-file text to parseControls, or a real file to loadControls, then compares the
// resulting bindings and problem messages with what is expected. Each check starts from the
// default bindings, so a test covers both what a line changed and what it left alone. inputsOf
// pulls one action's inputs out of a key or button table in table order, so the comparisons are
// sensitive to order as well as content.
std::vector<int> inputsOf(const std::vector<std::pair<int, Control>>& table, Control control) {
    std::vector<int> inputs;
    for (const auto& [input, bound] : table)
        if (bound == control) inputs.push_back(input);
    return inputs;
}

TEST(ControlsFile, ALineReplacesItsActionsDefaultsAndLeavesTheRest) {
    // The text mixes a trailing comment, a key name with a space in it, a line without spaces
    // around its equals sign, a CRLF ending and a blank line; none of them may count as a problem.
    ParsedControls parsed = parseControls(
        "# my controls\n"
        "[keys]\n"
        "bomb = B, Left Ctrl   # two keys\n"
        "pause=Pause\r\n"
        "\n"
        "[pad]\n"
        "boost = leftshoulder\n"
        "dead_zone = 0.4\n"
        "[pointer]\n"
        "drag_offset = 0 -32.5\n");
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    const ControlBindings& b = parsed.bindings;
    EXPECT_EQ(inputsOf(b.keys, Control::Bomb), (std::vector<int>{SDLK_b, SDLK_LCTRL}));
    EXPECT_EQ(inputsOf(b.keys, Control::Pause), (std::vector<int>{SDLK_PAUSE}));
    // No line names shield, so both its default keys remain.
    EXPECT_EQ(inputsOf(b.keys, Control::Shield), (std::vector<int>{SDLK_2, SDLK_x}));
    EXPECT_EQ(inputsOf(b.buttons, Control::Boost), (std::vector<int>{SDL_CONTROLLER_BUTTON_LEFTSHOULDER}));
    // Keys and pad buttons are separate tables: rebinding pause under [keys] leaves the pad's
    // start button on it.
    EXPECT_EQ(inputsOf(b.buttons, Control::Pause), (std::vector<int>{SDL_CONTROLLER_BUTTON_START}));
    EXPECT_FLOAT_EQ(b.deadZone, 0.4f);
    ASSERT_TRUE(b.dragOffset.has_value());
    EXPECT_EQ(*b.dragOffset, (engine::Vec2{0, -32.5f}));
}

TEST(ControlsFile, AnEmptyValueUnbindsAndNoneIsThePhonesDrag) {
    // The offset is set first so that none has something to clear; alone it would match the
    // default and prove nothing.
    ParsedControls parsed =
        parseControls("[keys]\nmenu =\n[pointer]\ndrag_offset = 1 2\ndrag_offset = none\n");
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    EXPECT_TRUE(inputsOf(parsed.bindings.keys, Control::Menu).empty());
    EXPECT_FALSE(parsed.bindings.dragOffset.has_value());
}

struct BadControlsLine {
    const char* text;
    const char* problem;  // how the message starts
};

void PrintTo(const BadControlsLine& c, std::ostream* out) {
    *out << c.problem;
}

class ControlsFileBadLine : public testing::TestWithParam<BadControlsLine> {};

// A bad line is skipped with its message; the lines around it and the defaults stand.
TEST_P(ControlsFileBadLine, IsSkippedAndNamed) {
    ParsedControls parsed =
        parseControls(std::string("[keys]\nbomb = B\n") + GetParam().text + "\n[keys]\nboost = N\n");
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_TRUE(parsed.problems[0].starts_with(GetParam().problem)) << parsed.problems[0];
    const ControlBindings& b = parsed.bindings;
    EXPECT_EQ(inputsOf(b.keys, Control::Bomb), (std::vector<int>{SDLK_b}));
    EXPECT_EQ(inputsOf(b.keys, Control::Boost), (std::vector<int>{SDLK_n}));
    // For "shield = 2, Nokey" the whole line is dropped: the valid 2 does not replace the default
    // pair on its own.
    EXPECT_EQ(inputsOf(b.keys, Control::Shield), (std::vector<int>{SDLK_2, SDLK_x}));
    // A value out of range, such as 0.95, is not clamped to 0.9; the default stays.
    EXPECT_FLOAT_EQ(b.deadZone, ControlBindings::defaults().deadZone);
    EXPECT_FALSE(b.dragOffset.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ControlsFileBadLine,
    testing::Values(BadControlsLine{"shield = 2, Nokey", "line 3: unknown key \"Nokey\""},
                    BadControlsLine{"fire = F", "line 3: unknown action \"fire\""},
                    BadControlsLine{"shield 2", "line 3: needs NAME = VALUE"},
                    BadControlsLine{"[joystick]", "line 3: unknown section [joystick]"},
                    BadControlsLine{"[pad", "line 3: a section needs its closing ]"},
                    BadControlsLine{"[pad]\nshield = triangle", "line 4: unknown pad button \"triangle\""},
                    BadControlsLine{"[pad]\ndead_zone = 0.95",
                                    "line 4: dead_zone needs a number from 0 to 0.9"},
                    BadControlsLine{"[pad]\ndead_zone = wide", "line 4: dead_zone needs a number"},
                    BadControlsLine{"[pointer]\ndrag_offset = 0", "line 4: drag_offset needs X Y"},
                    BadControlsLine{"[pointer]\ndrag_offset = 0 40 2", "line 4: drag_offset needs X Y"},
                    BadControlsLine{"[pointer]\nspeed = 2", "line 4: unknown setting \"speed\""}));

TEST(ControlsFile, TheWritableDirectorysFileIsReadAndItsAbsenceMeansTheDefaults) {
    engine::ScratchDir dir;
    ControlBindings none = loadControls(dir.path());
    EXPECT_EQ(inputsOf(none.keys, Control::Pause), (std::vector<int>{SDLK_p}));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadControls reads it.
    std::ofstream(std::filesystem::path(dir.path()) / kControlsFileName)
        << "[keys]\npause = Q, nokey\n[pad]\ndead_zone = 0.1\n";
    ControlBindings read = loadControls(dir.path());
    EXPECT_EQ(inputsOf(read.keys, Control::Pause), (std::vector<int>{SDLK_p})) << "the bad line is skipped";
    EXPECT_FLOAT_EQ(read.deadZone, 0.1f);
}

}  // namespace
}  // namespace host
