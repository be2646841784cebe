#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Pattern.h"
#include "tools/sfxgen/Sound.h"

// A step sequencer for music that loops: a whole number of 4/4 bars of sixteenth steps, where
// every note is rendered in full and whatever rings past the last bar wraps round to the first,
// so the loop's end flows into its start without a seam.
namespace sfxgen {

// How one part sits in the mix: level, stereo position (-1 left .. 1 right) and how much of it
// is sent to the echo and the reverb.
struct Part {
    float gain = 1.f;
    float pan = 0.f;
    float echo = 0.f;
    float reverb = 0.f;
};

// A range of bars of the loop; by default all of them.
struct Bars {
    int first = 0;
    int count = 1 << 20;
};

// The room the loop is mixed into.
struct Space {
    int echoSteps = 3;  // a dotted eighth
    float echoFeedback = 0.35f;
    float reverbSize = 0.8f;
};

class Loop {
public:
    // Tempos where a sixteenth is a whole number of samples keep every bar line exact.
    Loop(int bpm, int bars, std::uint64_t seed);

    int bars() const { return bars_; }
    std::size_t frames() const { return frames_; }
    double stepFrames() const { return stepFrames_; }

    // One note at `step` (sixteenths from the loop start, wrapping), held `lengthSteps`.
    void note(instruments::Instrument instrument, int step, int lengthSteps, float pitch, float velocity,
              const Part& part);

    // A melody in the note notation, repeated over the bars as often as it fits.
    void melody(instruments::Instrument instrument, std::string_view notation, const Part& part,
                Bars bars = {}, float transpose = 0.f);

    // A chord-tone pattern ("1" root, "2" next chord tone up, ...; "-" holds; "." rests), repeated
    // over the bars, each bar taking the progression's chord for that bar.
    void chordPattern(instruments::Instrument instrument, const std::vector<Chord>& progression,
                      std::string_view pattern, int octave, const Part& part, Bars bars = {});

    // Every tone of each bar's chord, held for the whole bar.
    void chords(instruments::Instrument instrument, const std::vector<Chord>& progression, int octave,
                const Part& part, Bars bars = {});

    // A hit pattern repeated over the bars: 'X' accent, 'x' normal, 'g' ghost, '.' silent.
    void drums(instruments::Instrument instrument, std::string_view pattern, const Part& part, Bars bars = {},
               float pitch = 60.f);

    // The stereo mix: the dry parts plus the echo and reverb returns, all wrapped.
    Sound mix(const Space& space) const;

private:
    std::size_t frameOf(long long step) const;
    int lastBar(const Bars& bars) const;
    void place(std::size_t start, const std::vector<float>& voice, const Part& part);

    int bars_;
    std::uint64_t seed_;
    std::uint64_t notesPlaced_ = 0;
    double stepFrames_;
    std::size_t frames_;
    Sound dry_;
    Sound echoSend_;
    Sound reverbSend_;
};

}  // namespace sfxgen
