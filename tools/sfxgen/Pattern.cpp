/*
 * Parses the song notation into notes, chords and step characters. Text is cut into bars or words
 * as views into the caller's string, which are then read from the front piece by piece. Every
 * parser reports bad input through one throwing helper, so a result that is returned has passed
 * its checks. The melody and step parsers also insist on full bars, and the sequencer relies on
 * that when it repeats a pattern.
 */
#include "tools/sfxgen/Pattern.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace sfxgen {

namespace {

// Being noreturn lets callers end a branch here without returning a value.
[[noreturn]] void fail(std::string_view what, std::string_view text) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(text) + "\"");
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The `<=` keeps empty parts: "a|" gives "a" and "", and an empty text gives one empty part. A
    // trailing bar sign therefore becomes an empty bar, which the 16-step checks reject.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of blanks are skipped whole, so padding never yields an empty word. The cast is
        // needed because isspace is undefined for negative char values.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

int pitchClass(char letter, std::string_view text) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            fail("not a note letter", text);
    }
}

// Reads a letter and an optional accidental from the front of `text`, advancing past them.
// The result is in semitones above C and may be -1 ("Cb") or 12 ("B#").
int readSemitone(std::string_view& text, std::string_view whole) {
    if (text.empty()) fail("missing note letter", whole);
    int semitone = pitchClass(text.front(), whole);
    text.remove_prefix(1);
    // At most one accidental is taken. A second one stays in the text and fails later, as in
    // "C##5", where "#5" is not a number.
    if (!text.empty() && text.front() == '#') {
        ++semitone;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == 'b') {
        --semitone;
        text.remove_prefix(1);
    }
    return semitone;
}

int parseInt(std::string_view text, std::string_view whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters such as "2x"; empty and overflowing text fail
    // through the error code. A minus sign is accepted, so callers check the range themselves.
    if (error != std::errc() || end != text.data() + text.size()) fail("not a number", whole);
    return value;
}

}  // namespace

float parseNoteName(std::string_view name) {
    std::string_view octave = name;
    const int semitone = readSemitone(octave, name);
    if (octave.empty()) fail("missing octave", name);
    // "A5" gives 12 * (5 + 1) + 9 = 81. The accidental does not change the octave: "Cb4" is 59 and
    // "B#4" is 72.
    return static_cast<float>(12 * (parseInt(octave, name) + 1) + semitone);
}

std::vector<NoteEvent> parseMelody(std::string_view text) {
    std::vector<NoteEvent> notes;
    int barStart = 0;
    for (std::string_view bar : split(text, '|')) {
        int step = barStart;
        for (std::string_view token : words(bar)) {
            const std::size_t colon = token.find(':');
            const std::string_view head = token.substr(0, colon);
            const int length = colon == std::string_view::npos ? 1 : parseInt(token.substr(colon + 1), token);
            if (length <= 0) fail("a note needs a positive length", token);
            // A rest adds no event and only moves the position. Events come out in ascending step
            // order, which Loop::melody depends on to stop early.
            if (head != ".") notes.push_back({step, length, parseNoteName(head), 1.f});
            step += length;
        }
        // For "F5:3 E5:1 F5:2 A5:2 G5:6 .:2" the notes start at 0, 3, 4, 6 and 8, and the rest
        // brings the sum to 16.
        if (step - barStart != kStepsPerBar) fail("bar does not add up to 16 steps", bar);
        barStart = step;
    }
    return notes;
}

int Chord::tone(int index, int octave) const {
    const int size = static_cast<int>(intervals.size());
    // Indexes past the last interval start over an octave higher. For "Am" in octave 4, index 3
    // gives 60 + 9 + 0 + 12 = 81; on "G7" the same index is still inside the chord and gives 60 +
    // 7 + 10 = 77. The index must not be negative, nor the interval list empty.
    return 12 * (octave + 1) + root + intervals[index % size] + 12 * (index / size);
}

std::vector<Chord> parseProgression(std::string_view text) {
    std::vector<Chord> chords;
    for (std::string_view symbol : words(text)) {
        std::string_view quality = symbol;
        Chord chord;
        // Folds the two outliers back into 0 to 11: "Cb" goes from -1 to 11 and "B#" from 12 to 0.
        chord.root = (readSemitone(quality, symbol) + 12) % 12;
        if (quality.empty())
            chord.intervals = {0, 4, 7};
        else if (quality == "m")
            chord.intervals = {0, 3, 7};
        else if (quality == "7")
            chord.intervals = {0, 4, 7, 10};
        else if (quality == "m7")
            chord.intervals = {0, 3, 7, 10};
        else if (quality == "maj7")
            chord.intervals = {0, 4, 7, 11};
        else if (quality == "sus2")
            chord.intervals = {0, 2, 7};
        else if (quality == "sus4")
            chord.intervals = {0, 5, 7};
        else if (quality == "dim")
            chord.intervals = {0, 3, 6};
        else
            fail("unknown chord quality", symbol);
        chords.push_back(std::move(chord));
    }
    return chords;
}

std::vector<char> parseSteps(std::string_view text) {
    std::vector<char> steps;
    for (std::string_view bar : split(text, '|')) {
        std::size_t count = 0;
        for (char c : bar) {
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            steps.push_back(c);
            ++count;
        }
        // The result is thus never empty and its size is a multiple of 16, so callers can take a
        // bar offset modulo the size and read 16 steps from there. Which characters are valid is
        // left to them.
        if (count != kStepsPerBar) fail("bar does not have 16 steps", bar);
    }
    return steps;
}

}  // namespace sfxgen
