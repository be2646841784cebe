#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "tools/sfxgen/Pattern.h"
#include "tools/sfxgen/Sequencer.h"

namespace sfxgen {
namespace {

// 150 bpm: a sixteenth is exactly 4410 samples, a bar 70560.
constexpr std::size_t kStep = 4410;

// A flat block of 1.0 three steps long, whatever the note: easy to find in the mix.
std::vector<float> block(const instruments::Voice&) {
    return std::vector<float>(3 * kStep, 1.f);
}

// A single unit sample, to follow an echo.
std::vector<float> impulse(const instruments::Voice&) {
    return {1.f};
}

TEST(Loop, LastBarTailsWrapRoundToTheStart) {
    Loop loop(150, 1, 1);
    ASSERT_EQ(loop.frames(), 16 * kStep);
    loop.note(block, 15, 1, 60.f, 1.f, {.gain = 1.f, .pan = -1.f});  // hard left: gain 1 on the left
    const Sound mix = loop.mix({});
    const auto& left = mix.channels[0];
    EXPECT_FLOAT_EQ(left[15 * kStep], 1.f);
    EXPECT_FLOAT_EQ(left.back(), 1.f);
    // The two steps that did not fit land at the start of the loop, and nothing after them.
    EXPECT_FLOAT_EQ(left[0], 1.f);
    EXPECT_FLOAT_EQ(left[2 * kStep - 1], 1.f);
    EXPECT_FLOAT_EQ(left[2 * kStep], 0.f);
    EXPECT_FLOAT_EQ(left[14 * kStep], 0.f);
    EXPECT_NEAR(mix.channels[1][0], 0.f, 1e-6f);
}

TEST(Loop, EchoesOfTheLastBarRingIntoTheFirst) {
    Loop loop(150, 1, 1);
    loop.note(impulse, 15, 1, 60.f, 1.f, {.gain = 1.f, .pan = -1.f, .echo = 1.f});
    const Sound mix = loop.mix({.echoSteps = 3, .echoFeedback = 0.5f, .reverbSize = 0.8f});
    // Three steps after the last step is step 2 of the next pass: the first repeat, on the left.
    EXPECT_GT(mix.channels[0][2 * kStep], 0.1f);
    // The second repeat crosses to the right three steps later, darker and quieter.
    double right = 0.0;
    for (std::size_t i = 5 * kStep; i < 5 * kStep + 200; ++i)
        right += mix.channels[1][i];
    EXPECT_GT(right, 0.01);
    // Before the first repeat the start of the loop is silent.
    EXPECT_FLOAT_EQ(mix.channels[0][kStep], 0.f);
}

TEST(Loop, MelodyRepeatsToFillItsBars) {
    Loop loop(150, 4, 1);
    loop.melody(impulse, "C4:16 | .:16", {.gain = 1.f, .pan = -1.f}, {1, 3});
    const Sound mix = loop.mix({});
    // Bars 1 and 3 get the note, bars 0 and 2 stay silent.
    EXPECT_FLOAT_EQ(mix.channels[0][16 * kStep], 1.f);
    EXPECT_FLOAT_EQ(mix.channels[0][48 * kStep], 1.f);
    EXPECT_FLOAT_EQ(mix.channels[0][0], 0.f);
    EXPECT_FLOAT_EQ(mix.channels[0][32 * kStep], 0.f);
}

struct NoteNameCase {
    const char* name;
    float midi;
};

void PrintTo(const NoteNameCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteName : public ::testing::TestWithParam<NoteNameCase> {};

TEST_P(NoteName, ReadsAsItsMidiNumber) {
    EXPECT_FLOAT_EQ(parseNoteName(GetParam().name), GetParam().midi);
}

INSTANTIATE_TEST_SUITE_P(Names, NoteName,
                         ::testing::Values(NoteNameCase{"C4", 60.f}, NoteNameCase{"A4", 69.f},
                                           NoteNameCase{"F#5", 78.f}, NoteNameCase{"Bb3", 58.f},
                                           NoteNameCase{"Cb4", 59.f}, NoteNameCase{"B#3", 60.f},
                                           NoteNameCase{"G#6", 92.f}));

TEST(Notation, PlacesNotesAndRestsAtTheirSteps) {
    const auto notes = parseMelody("A5:3 . C6:4 .:8 | E6:16");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].length, 3);
    EXPECT_EQ(notes[1].step, 4);
    EXPECT_FLOAT_EQ(notes[1].pitch, 84.f);
    EXPECT_EQ(notes[2].step, 16);
    EXPECT_EQ(notes[2].length, 16);
}

TEST(Notation, ChordTonesClimbThroughOctaves) {
    const auto chords = parseProgression("Am G7 Bb");
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[0].tone(0, 2), 45);  // A2
    EXPECT_EQ(chords[0].tone(1, 2), 48);  // C3, the minor third
    EXPECT_EQ(chords[0].tone(3, 2), 57);  // A3, the root an octave up
    EXPECT_EQ(chords[1].tone(3, 4), 77);  // F5, the seventh of G7
    EXPECT_EQ(chords[2].tone(0, 3), 58);  // Bb3
}

// A typo in a song must stop the build rather than shift every later note.
TEST(Notation, RejectsMalformedText) {
    EXPECT_THROW(parseMelody("C4:15"), std::invalid_argument);       // bar short of 16 steps
    EXPECT_THROW(parseMelody("C4:8 D4:9"), std::invalid_argument);   // bar past 16 steps
    EXPECT_THROW(parseMelody("H4:16"), std::invalid_argument);       // no such note
    EXPECT_THROW(parseMelody("C:16"), std::invalid_argument);        // no octave
    EXPECT_THROW(parseMelody("C4:x E4:15"), std::invalid_argument);  // bad length
    EXPECT_THROW(parseProgression("Cmaj9"), std::invalid_argument);
    EXPECT_THROW(parseSteps("x...x...x...x.."), std::invalid_argument);
    EXPECT_THROW(Loop(150, 1, 1).drums(impulse, "x...x...x...x..?", {}), std::invalid_argument);
}

}  // namespace
}  // namespace sfxgen
