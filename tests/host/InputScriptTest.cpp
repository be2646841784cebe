/*
 * Feeds short scripts written inline to parseInputScript and checks the events that come back,
 * sorted by frame, or the error that takes their place. Good scripts cover touches, keys, pad
 * buttons and axes, and the key and pad test also sends its events through inputLine and parses
 * them again. Refused scripts sit in a table of BadLine rows, which one parameterized test runs
 * and PrintTo labels. The last test goes through loadInputScript, where a file that cannot be read
 * is reported through the same InputScript error.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/desktop/InputScript.h"

namespace host {
namespace {

TEST(InputScriptParsing, ReadsEventsCommentsAndBlankLines) {
    InputScript script = parseInputScript(
        "# a drag, then the keys\n"
        "\n"
        "10 down 160 100\n"
        "11 move 161.5 -2.25   # off the bottom edge is allowed\n"
        "  12\tup 162 99\n"
        "30 back\n"
        "31 menu\r\n"
        "0 down 1e1 5\n"
        "0 up 10 5\n");
    ASSERT_TRUE(script.ok()) << script.error;
    // ASSERT ends the test here, since the indexing below would run past the end of a shorter
    // list. Sorted by frame, the list is 0 down, 0 up, 10 down, 11 move, 12 up, 30 back, 31 menu.
    ASSERT_EQ(script.events.size(), 7u);

    // In frame order; the two frame-0 lines keep their file order.
    const InputEvent& first = script.events[0];
    EXPECT_EQ(first.frame, 0u);
    EXPECT_EQ(first.kind, InputKind::Down);
    // The script writes this X as 1e1, so exponents are read as well as plain decimals.
    EXPECT_FLOAT_EQ(first.at.x, 10.f);
    // Comment and blank lines count towards the line number: the first two lines of the text give
    // no event, and "0 down" is the eighth.
    EXPECT_EQ(first.line, 8);
    EXPECT_EQ(script.events[1].kind, InputKind::Up);

    const InputEvent& move = script.events[3];
    EXPECT_EQ(move.frame, 11u);
    EXPECT_EQ(move.kind, InputKind::Move);
    EXPECT_FLOAT_EQ(move.at.x, 161.5f);
    EXPECT_FLOAT_EQ(move.at.y, -2.25f);
    EXPECT_EQ(move.line, 4);

    // This line starts with spaces and has a tab after its frame; both separate words.
    EXPECT_EQ(script.events[4].frame, 12u);
    EXPECT_EQ(script.events[5].kind, InputKind::Back);
    EXPECT_EQ(script.events[5].frame, 30u);
    // The menu line ends in \r\n, and the carriage return must not become part of the word.
    EXPECT_EQ(script.events[6].kind, InputKind::Menu);
}

// Some editors begin UTF-8 text with a byte-order mark: the first line reads as without it.
TEST(InputScriptParsing, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literals are split after the mark because a hex escape takes in all the hex digits that
    // follow it: \xBF joined to "10" would be read as one escape, \xBF10.
    for (const char* text : {"\xEF\xBB\xBF"
                             "10 down 160 100\n",
                             "\xEF\xBB\xBF"
                             "# a drag\n10 down 160 100\n"}) {
        InputScript script = parseInputScript(text);
        ASSERT_TRUE(script.ok()) << script.error;
        ASSERT_EQ(script.events.size(), 1u);
        EXPECT_EQ(script.events[0].frame, 10u);
    }
    // Only at the very start: a mark inside the text is a bad line as before.
    EXPECT_FALSE(parseInputScript("10 down 160 100\n\xEF\xBB\xBF"
                                  "11 up 160 100\n")
                     .ok());
}

TEST(InputScriptParsing, ReadsTheKeyboardAndThePad) {
    InputScript script = parseInputScript(
        "4 key Left Shift down  # SDL's names, spaces and all\n"
        "5 key a down\n"
        "6 key Return up\n"
        "7 pad dpup down\n"
        "8 pad start up\n"
        "9 axis leftx -0.5\n"
        "10 axis lefty 1\n"
        "11 key Left Shift held  # down since before the recording: no press\n"
        "12 pad x held\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 9u);
    struct Expected {
        InputKind kind;
        int code;
        bool down;
        float value;
        bool held = false;
    };
    // One row for each script line, in frame order. A "held" line gives both down and held, so
    // code that looks at down alone still sees the key as down.
    const Expected expected[] = {
        {InputKind::Key, SDLK_LSHIFT, true, 0},
        {InputKind::Key, SDLK_a, true, 0},
        {InputKind::Key, SDLK_RETURN, false, 0},
        {InputKind::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true, 0},
        {InputKind::Pad, SDL_CONTROLLER_BUTTON_START, false, 0},
        {InputKind::Axis, SDL_CONTROLLER_AXIS_LEFTX, false, -0.5f},
        {InputKind::Axis, SDL_CONTROLLER_AXIS_LEFTY, false, 1},
        {InputKind::Key, SDLK_LSHIFT, true, 0, true},
        {InputKind::Pad, SDL_CONTROLLER_BUTTON_X, true, 0, true},
    };
    for (size_t i = 0; i < script.events.size(); ++i) {
        const InputEvent& event = script.events[i];
        // The frames run from 4 to 12 without a gap, so row i belongs to frame i + 4: row 8 is the
        // pad x line at frame 12.
        EXPECT_EQ(event.frame, i + 4) << i;
        EXPECT_EQ(event.kind, expected[i].kind) << i;
        EXPECT_EQ(event.code, expected[i].code) << i;
        EXPECT_EQ(event.down, expected[i].down) << i;
        EXPECT_FLOAT_EQ(event.value, expected[i].value) << i;
        EXPECT_EQ(event.held, expected[i].held) << i;
        // A recording writes it back as it was read.
        EXPECT_EQ(parseInputScript(inputLine(event)).events.at(0).held, expected[i].held) << i;
    }
}

// No events is not a failure in itself: a refused script has an empty list too, so callers must
// ask ok() to tell the two apart.
TEST(InputScriptParsing, AnEmptyScriptIsGood) {
    InputScript script = parseInputScript("# nothing happens\n\n");
    EXPECT_TRUE(script.ok());
    EXPECT_TRUE(script.events.empty());
}

struct BadLine {
    const char* text;
    const char* error;  // how the message starts
};

// The case by the message it expects, as ctest names it, and the script that gives it, since
// some messages are expected of more than one script.
void PrintTo(const BadLine& c, std::ostream* out) {
    // Keeps the label on one line: a final newline is dropped and the inner ones become a
    // backslash and an n. The search resumes at the replacement, which holds no newline, so the
    // loop moves on and ends.
    std::string text = c.text;
    if (text.ends_with('\n')) text.pop_back();
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "\\n");
    *out << c.error << " (" << text << ")";
}

class InputScriptBadLine : public testing::TestWithParam<BadLine> {};

// One bad line discards the whole script, even when good lines come before it, as "1 back" does in
// the first row. The expected text is just the start of the message, which may go on after it.
TEST_P(InputScriptBadLine, NamesTheLine) {
    InputScript script = parseInputScript(GetParam().text);
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.events.empty());
    EXPECT_TRUE(script.error.starts_with(GetParam().error)) << script.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    testing::Values(BadLine{"1 back\nx down 1 2\n", "line 2: the frame \"x\""},
                    BadLine{"-1 back\n", "line 1: the frame"}, BadLine{"1.5 back\n", "line 1: the frame"},
                    BadLine{"# c\n\n5\n", "line 3: needs an event"},
                    BadLine{"5 press 1 2\n", "line 1: unknown event \"press\""},
                    BadLine{"5 DOWN 1 2\n", "line 1: unknown event"},
                    BadLine{"5 down 1\n", "line 1: \"down\" needs X and Y"},
                    BadLine{"5 down 1 2 3\n", "line 1: \"down\" needs X and Y"},
                    BadLine{"5 down one 2\n", "line 1: X and Y must be numbers"},
                    BadLine{"5 down 1 nan\n", "line 1: X and Y must be numbers"},
                    BadLine{"5 back 1 2\n", "line 1: \"back\" takes no coordinates"},
                    BadLine{"5 menu now\n", "line 1: \"menu\" takes no coordinates"},
                    // The finger's order is checked in time order, not file order.
                    BadLine{"5 move 1 2\n", "line 1: the finger is not down"},
                    BadLine{"5 down 1 2\n6 up 1 2\n7 up 1 2\n", "line 3: the finger is not down"},
                    BadLine{"9 up 1 2\n5 down 1 2\n6 down 1 2\n", "line 3: the finger is already down"},
                    // The keyboard and the pad.
                    BadLine{"5 key Nokey down\n", "line 1: unknown key \"Nokey\""},
                    BadLine{"5 key Left Shoe down\n", "line 1: unknown key \"Left Shoe\""},
                    BadLine{"5 key a\n", "line 1: \"key\" needs a key's name and down or up"},
                    BadLine{"5 key a pressed\n", "line 1: \"key\" ends with down, up or held"},
                    BadLine{"5 pad triangle down\n", "line 1: unknown pad button \"triangle\""},
                    BadLine{"5 pad a\n", "line 1: \"pad\" needs BUTTON and down or up"},
                    BadLine{"5 pad a Held\n", "line 1: \"pad\" ends with down, up or held"},
                    BadLine{"5 axis rightx 0.5\n", "line 1: unknown axis \"rightx\""},
                    BadLine{"5 axis leftx\n", "line 1: \"axis\" needs leftx or lefty and a VALUE"},
                    BadLine{"5 axis leftx 1.5\n", "line 1: an axis VALUE is a number from -1 to 1"},
                    BadLine{"5 axis lefty inf\n", "line 1: an axis VALUE is a number from -1 to 1"}));

TEST(InputScriptParsing, MissingFileIsAnError) {
    InputScript script = loadInputScript("/nonexistent/zephrak/script.txt");
    EXPECT_FALSE(script.ok());
    EXPECT_NE(script.error.find("/nonexistent/zephrak/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace host
