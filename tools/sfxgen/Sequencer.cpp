/*
 * Renders notes into a circular stereo buffer and mixes it with echo and reverb. The melody, chord
 * and drum methods turn notation into calls to note, which runs the instrument and hands its
 * samples to place. That adds them to three buffers of equal length: the dry signal and the two
 * effect sends. Finally, mix runs the sends through the effects and adds the results to a copy of
 * the dry signal.
 */
#include "tools/sfxgen/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/sfxgen/Space.h"
#include "tools/sfxgen/Synth.h"

namespace sfxgen {

// A sixteenth lasts 15 / bpm seconds, 0.1 s at 150 bpm. The members depend on each other in
// declaration order: the step length gives the frame count, which sizes the buffers, so reordering
// them in the class would read unset values.
Loop::Loop(int bpm, int bars, std::uint64_t seed)
    : bars_(bars),
      seed_(seed),
      stepFrames_(kSampleRate * 15.0 / bpm),
      frames_(static_cast<std::size_t>(std::llround(stepFrames_ * bars * kStepsPerBar))),
      dry_(Sound::silence(2, frames_)),
      echoSend_(Sound::silence(2, frames_)),
      reverbSend_(Sound::silence(2, frames_)) {
    if (bpm <= 0 || bars <= 0) throw std::invalid_argument("a loop needs a tempo and at least one bar");
}

std::size_t Loop::frameOf(long long step) const {
    const long long total = static_cast<long long>(bars_) * kStepsPerBar;
    // The second modulo handles negative steps: in a 20-bar loop of 320 steps, 321 becomes 1 and
    // -1 becomes 319.
    const long long wrapped = ((step % total) + total) % total;
    // Rounding the full position instead of adding up rounded steps keeps errors from growing
    // along the loop. The last modulo keeps the result a valid index.
    return static_cast<std::size_t>(std::llround(static_cast<double>(wrapped) * stepFrames_)) % frames_;
}

int Loop::lastBar(const Bars& bars) const {
    // An exclusive end, clipped to the loop: {16, 4} in 24 bars gives 20, and the default count
    // gives 24.
    return std::min(bars_, bars.first + bars.count);
}

void Loop::place(std::size_t start, const std::vector<float>& voice, const Part& part) {
    // Constant-power panning: a part keeps its loudness wherever it sits.
    const float angle = (std::clamp(part.pan, -1.f, 1.f) + 1.f) * kPi / 4.f;
    // At pan 0 both factors are about 0.71, at 1 the left is 0; their squares always add up to 1
    // before the gain.
    const float left = std::cos(angle) * part.gain;
    const float right = std::sin(angle) * part.gain;
    std::size_t at = start;
    for (float s : voice) {
        dry_.channels[0][at] += s * left;
        dry_.channels[1][at] += s * right;
        // The sends take the signal after gain and pan, so turning a part down also lowers its
        // echo and reverb.
        if (part.echo > 0.f) {
            echoSend_.channels[0][at] += s * left * part.echo;
            echoSend_.channels[1][at] += s * right * part.echo;
        }
        if (part.reverb > 0.f) {
            reverbSend_.channels[0][at] += s * left * part.reverb;
            reverbSend_.channels[1][at] += s * right * part.reverb;
        }
        if (++at == frames_) at = 0;  // the tail rings on into the loop's start
    }
}

void Loop::note(instruments::Instrument instrument, int step, int lengthSteps, float pitch, float velocity,
                const Part& part) {
    // The counter gives each note its own seed, yet the same calls in the same order repeat the
    // same seeds: with seed 10 the first note gets 10000031.
    const instruments::Voice voice{midiToHz(pitch),
                                   static_cast<float>(lengthSteps * stepFrames_ / kSampleRate), velocity,
                                   seed_ * 1000003u + ++notesPlaced_};
    place(frameOf(step), instrument(voice), part);
}

void Loop::melody(instruments::Instrument instrument, std::string_view notation, const Part& part, Bars bars,
                  float transpose) {
    const std::vector<NoteEvent> notes = parseMelody(notation);
    // parseMelody has already verified that each bar is 16 steps, so counting bar signs gives the
    // exact phrase length, trailing rests included.
    const int phraseSteps =
        static_cast<int>(std::count(notation.begin(), notation.end(), '|') + 1) * kStepsPerBar;
    const int end = lastBar(bars) * kStepsPerBar;
    for (int offset = bars.first * kStepsPerBar; offset < end; offset += phraseSteps) {
        for (const NoteEvent& n : notes) {
            // Notes starting past the range are dropped, but one that starts inside it keeps its
            // full length.
            if (offset + n.step >= end) break;
            note(instrument, offset + n.step, n.length, n.pitch + transpose, n.velocity, part);
        }
    }
}

void Loop::chordPattern(instruments::Instrument instrument, const std::vector<Chord>& progression,
                        std::string_view pattern, int octave, const Part& part, Bars bars) {
    if (progression.empty()) throw std::invalid_argument("a chord pattern needs a progression");
    const std::vector<char> steps = parseSteps(pattern);
    for (int bar = bars.first; bar < lastBar(bars); ++bar) {
        // The chord follows the loop's bar while the pattern counts from the range's first bar, so
        // a part entering late starts its pattern afresh and still matches the harmony.
        const Chord& chord = progression[static_cast<std::size_t>(bar) % progression.size()];
        const std::size_t base = static_cast<std::size_t>((bar - bars.first) * kStepsPerBar) % steps.size();
        for (int s = 0; s < kStepsPerBar; ++s) {
            const char c = steps[base + static_cast<std::size_t>(s)];
            // Dashes are skipped here because the scan below has already added them to the held
            // note. A dash after a rest or at the start of a bar is silent.
            if (c == '.' || c == '-') continue;
            if (c < '1' || c > '9') throw std::invalid_argument(std::string("not a chord tone: ") + c);
            int length = 1;
            // A hold stops at the bar line, as the next bar may have another chord.
            while (s + length < kStepsPerBar && steps[base + static_cast<std::size_t>(s + length)] == '-')
                ++length;
            note(instrument, bar * kStepsPerBar + s, length, static_cast<float>(chord.tone(c - '1', octave)),
                 1.f, part);
        }
    }
}

void Loop::chords(instruments::Instrument instrument, const std::vector<Chord>& progression, int octave,
                  const Part& part, Bars bars) {
    if (progression.empty()) throw std::invalid_argument("chords need a progression");
    for (int bar = bars.first; bar < lastBar(bars); ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar) % progression.size()];
        // Each tone is a separate note at the part's full gain, so a seventh chord adds four
        // voices where a triad adds three.
        for (std::size_t i = 0; i < chord.intervals.size(); ++i) {
            note(instrument, bar * kStepsPerBar, kStepsPerBar, static_cast<float>(chord.tone(int(i), octave)),
                 1.f, part);
        }
    }
}

void Loop::drums(instruments::Instrument instrument, std::string_view pattern, const Part& part, Bars bars,
                 float pitch) {
    const std::vector<char> steps = parseSteps(pattern);
    for (int bar = bars.first; bar < lastBar(bars); ++bar) {
        const std::size_t base = static_cast<std::size_t>((bar - bars.first) * kStepsPerBar) % steps.size();
        for (int s = 0; s < kStepsPerBar; ++s) {
            float velocity = 0.f;
            // Characters are checked as they are played, so a wrong one in a pattern bar beyond
            // the range goes unnoticed.
            switch (steps[base + static_cast<std::size_t>(s)]) {
                case 'X':
                    velocity = 1.f;
                    break;
                case 'x':
                    velocity = 0.75f;
                    break;
                case 'g':
                    velocity = 0.4f;
                    break;
                case '.':
                    break;
                default:
                    throw std::invalid_argument("not a drum hit in \"" + std::string(pattern) + "\"");
            }
            if (velocity > 0.f) note(instrument, bar * kStepsPerBar + s, 1, pitch, velocity, part);
        }
    }
}

Sound Loop::mix(const Space& space) const {
    // The delay is given in steps and so follows the tempo: 3 steps at 150 bpm are 0.3 s.
    PingPongEcho echo(static_cast<std::size_t>(std::llround(space.echoSteps * stepFrames_)),
                      space.echoFeedback, 3500.f);
    Reverb reverb(space.reverbSize, 0.35f);
    const Sound echoes = processAsCircle(echoSend_, echo);
    const Sound room = processAsCircle(reverbSend_, reverb);
    // Working on a copy leaves the loop unchanged, so it can be mixed again in another space. The
    // sum is neither scaled nor limited here and may exceed full scale.
    Sound out = dry_;
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < frames_; ++i)
            out.channels[c][i] += echoes.channels[c][i] + room.channels[c][i];
    }
    return out;
}

}  // namespace sfxgen
