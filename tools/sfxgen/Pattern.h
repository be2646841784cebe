#pragma once
#include <string_view>
#include <vector>

// The text notation the songs are written in. A bar is 16 steps (sixteenth notes); bars are
// separated by '|'. Anything malformed, including a bar that does not add up to 16 steps,
// throws std::invalid_argument naming the offending text, so a typo in a song fails the build.
namespace sfxgen {

inline constexpr int kStepsPerBar = 16;

struct NoteEvent {
    int step = 0;  // from the start of the pattern
    int length = 1;
    float pitch = 60.f;  // MIDI note number
    float velocity = 1.f;
};

// "A5:3 C6:3 E6:2 . B5 |..." : a note name (letter, optional '#' or 'b', octave) or '.' for a
// rest, each with an optional ":steps" (default 1).
std::vector<NoteEvent> parseMelody(std::string_view text);

// Midi number of a note name such as "C4" (60), "F#5" or "Bb3".
float parseNoteName(std::string_view name);

// A chord as a root pitch class (C = 0) and the intervals above it.
struct Chord {
    int root = 0;
    std::vector<int> intervals;

    // The index-th chord tone counting from 0 = root, continuing into higher octaves,
    // as a MIDI note with the root placed in `octave` (4 = the octave of middle C).
    int tone(int index, int octave) const;
};

// "C Am F G7 Bb Dsus4" : one chord per bar, space separated; qualities "", "m", "7", "m7",
// "maj7", "sus2", "sus4", "dim".
std::vector<Chord> parseProgression(std::string_view text);

// A step pattern: one character per step, e.g. "x...x...x...x..." for drums or "1.1.4.1." for
// chord tones. Returns the per-step characters of all bars, '|' removed, each bar checked.
std::vector<char> parseSteps(std::string_view text);

}  // namespace sfxgen
