/*
 * Writes three songs as text and renders each into a stereo loop. Each function takes the same
 * path: it creates a Loop with a tempo, a bar count and a seed, parses one chord per bar, layers
 * the parts and returns the mix. Parts have to be added before mix, which sums what has been
 * placed so far. Note seeds come from a counter shared by the whole Loop, so adding or moving a
 * part also changes the seeds handed to notes placed after it.
 */
#include "tools/sfxgen/Music.h"

#include <string>
#include <string_view>

#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Pattern.h"
#include "tools/sfxgen/Sequencer.h"

namespace sfxgen::music {

namespace ins = instruments;

Sound menuTheme() {
    // 126 bpm, 20 bars: a four-bar intro of rhythm and arpeggio, then two eight-bar tunes.
    Loop loop(126, 20, 10);
    // Chords are looked up by the loop's own bar number, so the rows have to add up to its length:
    // 4 + 8 + 8 = 20. With fewer, the progression would start over early and drift away from the
    // tune.
    const auto progression = parseProgression(
        "C Am F G "
        "C G Am F C G F G "
        "Am F C G Am F Dm G");
    const Bars intro{0, 4};
    // Bars count from zero and the second number is a length, not an end: this covers bars 4 to
    // 19.
    const Bars tune{4, 16};

    // Sixteen notated bars fill `tune` exactly once, starting at bar 4 where the progression's
    // second row begins. A longer range would repeat the phrase, a shorter one would cut it off.
    loop.melody(ins::lead,
                // first tune
                "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 | D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 |"
                "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 | F5:3 E5:1 F5:2 A5:2 G5:6 .:2 |"
                "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4 | B5:2 D6:2 G6:4 F6:2 D6:2 B5:4 |"
                "A5:2 C6:2 F6:4 E6:2 C6:2 A5:4 | B5:4 D6:4 G5:8 |"
                // second tune
                "E6:6 D6:2 C6:4 B5:4 | C6:6 A5:2 F5:4 A5:4 | G5:6 C6:2 E6:4 G6:4 | F6:4 E6:2 D6:2 B5:8 |"
                "C6:2 B5:2 A5:2 B5:2 C6:4 E6:4 | F6:6 E6:2 C6:4 A5:4 | D6:2 F6:2 A6:4 G6:2 F6:2 D6:4 |"
                "B5:4 D6:4 G6:4 .:4",
                {.gain = 0.42f, .pan = 0.f, .echo = 0.35f, .reverb = 0.25f}, tune);
    // In the intro a bell-like pluck hints at the tune.
    loop.melody(ins::pluck, "E6:2 G6:2 C7:4 .:8 | .:16 | C6:2 E6:2 A6:4 .:8 | .:16",
                {.gain = 0.22f, .pan = -0.3f, .echo = 0.5f, .reverb = 0.3f}, intro);

    // On a three-note chord the digit 4 is the root an octave up: for C in octave 4 the digits 1
    // to 4 give MIDI notes 60, 64, 67 and 72.
    loop.chordPattern(ins::pluck, progression, "1234323412343234", 4,
                      {.gain = 0.13f, .pan = 0.45f, .echo = 0.3f, .reverb = 0.2f});
    loop.chords(ins::pad, progression, 4, {.gain = 0.09f, .pan = -0.2f, .reverb = 0.5f}, tune);
    // A dash holds the tone before it, so "1-." is two steps of root and one of rest.
    loop.chordPattern(ins::bass, progression, "1-.14-.11-.14-3.", 2, {.gain = 0.5f});

    loop.drums(ins::kick, "x.......x.x.....", {.gain = 0.6f});
    loop.drums(ins::snare, "....x.......x...", {.gain = 0.48f, .reverb = 0.2f}, tune);
    // Pattern bars count from the start of the range: three silent bars cover 0 to 2 and the fill
    // lands in bar 3, leading into the tune.
    loop.drums(ins::snare, "................|................|................|....x.......x.gg",
               {.gain = 0.48f}, intro);
    loop.drums(ins::hat, "x.g.x.g.x.g.x.gx", {.gain = 0.2f, .pan = 0.3f});
    // The two crashes mark where the tunes start, bar 4 and bar 12. A count of 1 keeps the one-bar
    // pattern from repeating.
    loop.drums(ins::crash, "X...............", {.gain = 0.18f, .pan = -0.3f, .reverb = 0.2f}, {4, 1});
    loop.drums(ins::crash, "X...............", {.gain = 0.18f, .pan = 0.3f, .reverb = 0.2f}, {12, 1});
    return loop.mix({.echoSteps = 3, .echoFeedback = 0.35f, .reverbSize = 0.8f});
}

Sound battleTheme() {
    // 140 bpm, 24 bars: two eight-bar tunes and a lighter bridge that runs back into the first.
    Loop loop(140, 24, 20);
    const auto progression = parseProgression(
        "Am F G Am Am F G E "
        "F G Em Am F G E E "
        "Dm F C G Dm F E E");

    // Kept apart because two parts play it. The closing bar sign lets it be joined into the full
    // melody, but on its own it would open an empty fifth bar and be rejected, so the pluck part
    // gets the text without its last character.
    const std::string_view bridge =
        "D5:2 F5:2 A5:2 D6:4 .:2 A5:2 F5:2 | F5:2 A5:2 C6:2 F6:4 .:2 C6:2 A5:2 |"
        "E5:2 G5:2 C6:2 E6:4 .:2 C6:2 G5:2 | D6:4 B5:4 G5:4 B5:4 |";
    // 16 bars, the bridge's 4 and 4 more fill the loop's 24. The final piece must not end in a bar
    // sign.
    const std::string melody = std::string(
                                   "A5:3 C6:3 E6:2 D6:2 C6:2 B5:2 C6:2 | A5:4 F5:2 A5:2 C6:4 A5:4 |"
                                   "B5:3 D6:3 G6:2 F6:2 E6:2 D6:2 B5:2 | C6:4 A5:4 E5:4 A5:4 |"
                                   "A5:3 C6:3 E6:2 A6:4 G6:2 E6:2 | F6:4 E6:2 C6:2 A5:4 C6:4 |"
                                   "D6:3 B5:3 G5:2 D6:2 E6:2 F6:2 D6:2 | E6:8 G#5:4 B5:4 |"
                                   "C6:2 A5:2 C6:2 F6:6 E6:2 C6:2 | D6:2 B5:2 D6:2 G6:6 F6:2 D6:2 |"
                                   "E6:4 B5:2 E6:2 G6:4 B6:4 | A6:6 G6:2 E6:4 C6:4 |"
                                   "A5:2 C6:2 F6:2 A6:2 G6:2 F6:2 C6:4 | B5:2 D6:2 G6:2 B6:2 A6:2 G6:2 D6:4 |"
                                   "G#6:4 E6:4 B5:4 G#5:4 | B5:8 .:8 |") +
                               std::string(bridge) +
                               "A5:3 D6:3 F6:2 E6:2 D6:2 C6:2 A5:2 | C6:3 F6:3 A6:2 G6:2 F6:2 E6:2 C6:2 |"
                               "B5:2 G#5:2 B5:2 E6:2 G#6:4 B6:4 | A6:2 G#6:2 F6:2 E6:2 D6:2 C6:2 B5:2 G#5:2";
    loop.melody(ins::lead, melody, {.gain = 0.4f, .pan = 0.f, .echo = 0.3f, .reverb = 0.2f});
    // The bridge opens with a pluck doubling the tune an octave down.
    loop.melody(ins::pluck, bridge.substr(0, bridge.size() - 1), {.gain = 0.2f, .pan = -0.5f, .echo = 0.4f},
                {16, 4}, -12.f);

    // Only root, fifth and upper root sound here; the third of each chord comes from the pad.
    loop.chordPattern(ins::pluck, progression, "1314131413141314", 4,
                      {.gain = 0.11f, .pan = -0.4f, .echo = 0.25f, .reverb = 0.1f});
    loop.chords(ins::pad, progression, 4, {.gain = 0.08f, .pan = 0.3f, .reverb = 0.4f});
    loop.chordPattern(ins::bass, progression, "1.4.1.4.1.4.1.43", 2, {.gain = 0.45f});

    loop.drums(ins::kick, "x...x...x...x...", {.gain = 0.6f});
    // Eight bars played three times, so the fill closes bars 7, 15 and 23. The capitals lift its
    // last two hits to full velocity.
    loop.drums(ins::snare,
               "....x.......x...|....x.......x...|....x.......x...|....x.......x...|"
               "....x.......x...|....x.......x...|....x.......x...|....x...x.x.xxXX",
               {.gain = 0.48f, .reverb = 0.15f});
    loop.drums(ins::hat, "xgxgxgxgxgxgxgxg", {.gain = 0.16f, .pan = 0.35f});
    loop.drums(ins::openHat, "..x...x...x...x.", {.gain = 0.1f, .pan = -0.35f});
    // The silent bars space the crash out to bars 0, 8 and 16.
    loop.drums(ins::crash,
               "X...............|................|................|................|"
               "................|................|................|................",
               {.gain = 0.17f, .pan = -0.3f, .reverb = 0.2f});
    return loop.mix({.echoSteps = 3, .echoFeedback = 0.3f, .reverbSize = 0.78f});
}

Sound bossTheme() {
    // 150 bpm, 24 bars: a menacing theme, a racing second part and a wide-open climb.
    Loop loop(150, 24, 30);
    const auto progression = parseProgression(
        "Dm Dm Bb Bb Gm Gm A A "
        "Dm Bb Gm A Dm Bb Gm A "
        "Bb C Dm Dm Bb C A A");
    // This is 24 bars long, so both lead parts play it once. A note without a colon lasts one
    // step: "A5 D6 F6 A6" is a run of four sixteenths.
    const std::string_view theme =
        "D5:2 F5:2 A5:2 D6:6 C#6:2 D6:2 | E6:2 F6:2 E6:2 D6:2 A5:8 |"
        "D6:2 F6:2 D6:2 Bb5:6 A5:2 Bb5:2 | C6:2 D6:2 C6:2 Bb5:2 F5:8 |"
        "G5:2 Bb5:2 D6:2 G6:6 F6:2 G6:2 | A6:2 Bb6:2 A6:2 G6:2 D6:8 |"
        "C#6:4 E6:4 A6:4 G6:4 | F6:4 E6:4 C#6:4 A5:4 |"
        "A5 D6 F6 A6 G6:2 F6:2 E6:2 F6:2 D6:4 | F5 Bb5 D6 F6 E6:2 D6:2 C6:2 D6:2 Bb5:4 |"
        "D5 G5 Bb5 D6 C6:2 Bb5:2 A5:2 Bb5:2 G5:4 | E5 A5 C#6 E6 F6:2 E6:2 D6:2 C#6:2 A5:4 |"
        "A5 D6 F6 A6 G6:2 F6:2 E6:2 F6:2 D6:4 | F5 Bb5 D6 F6 E6:2 D6:2 C6:2 D6:2 Bb5:4 |"
        "D5 G5 Bb5 D6 C6:2 Bb5:2 A5:2 Bb5:2 G5:4 | E6:2 C#6:2 A5:2 E5:2 A5:4 C#6:4 |"
        "F6:8 D6:4 Bb5:4 | E6:8 G6:4 C6:4 | A6:12 G6:2 F6:2 | E6:4 F6:4 D6:8 |"
        "F6:8 Bb6:4 A6:4 | G6:8 E6:4 C6:4 | C#6:8 E6:4 A6:4 | G6:2 F6:2 E6:2 D6:2 C#6:2 Bb5:2 A5:4";
    loop.melody(ins::lead, theme, {.gain = 0.48f, .pan = 0.1f, .echo = 0.25f, .reverb = 0.2f});
    // The same line an octave down gives the theme its weight.
    loop.melody(ins::lead, theme, {.gain = 0.17f, .pan = -0.25f, .reverb = 0.15f}, {}, -12.f);

    loop.chordPattern(ins::pluck, progression, "1.3.4.3.1.3.4.3.", 4,
                      {.gain = 0.13f, .pan = 0.45f, .echo = 0.3f, .reverb = 0.1f});
    // The pad enters for bars 16 to 23 and plays the third row of chords, since the lookup follows
    // the loop's bar and not the start of the range.
    loop.chords(ins::pad, progression, 3, {.gain = 0.08f, .pan = -0.3f, .reverb = 0.45f}, {16, 8});
    loop.chordPattern(ins::bass, progression, "1.111.111.111.14", 2, {.gain = 0.45f});

    loop.drums(ins::kick, "x..x..x...x..x..", {.gain = 0.6f});
    loop.drums(ins::snare, "....x.......x...", {.gain = 0.5f, .reverb = 0.15f});
    loop.drums(ins::hat, "xgxgxgxgxgxgxgxg", {.gain = 0.15f, .pan = 0.35f});
    loop.drums(ins::crash,
               "X...............|................|................|................|"
               "................|................|................|................",
               {.gain = 0.17f, .pan = 0.3f, .reverb = 0.2f});
    // A tom run closes every eight bars, falling in pitch.
    for (int bar = 7; bar < 24; bar += 8) {
        const float pitches[] = {57.f, 53.f, 50.f, 45.f};
        // The run fills the last beat of its bar, steps 124 to 127 the first time, while the pan
        // moves from 0.4 on the right to -0.35 on the left.
        for (int i = 0; i < 4; ++i) {
            loop.note(ins::tom, bar * kStepsPerBar + 12 + i, 1, pitches[i], 0.9f,
                      {.gain = 0.5f, .pan = 0.4f - 0.25f * i});
        }
    }
    return loop.mix({.echoSteps = 3, .echoFeedback = 0.3f, .reverbSize = 0.8f});
}

}  // namespace sfxgen::music
