/*
 * Synthesises single notes and drum hits as mono buffers. Each instrument sets up its own
 * oscillators, filters and noise, then hands render a lambda that is called once per sample; the
 * captured objects advance with each call, so samples must be taken in time order. The lead, bass
 * and pad get their length from an envelope and the gate, while the others have a fixed length and
 * ignore the gate. Velocity is applied last, so it changes the level but not the tone.
 */
#include "tools/sfxgen/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Synth.h"

namespace sfxgen::instruments {

namespace {

template <typename Fn>
std::vector<float> render(float seconds, Fn&& sample) {
    std::vector<float> out(framesFor(seconds));
    // Time is computed from the index rather than summed, so rounding errors don't build up over a
    // long note.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<float>(i) / kSampleRate);
    return out;
}

// After one tau about 63 % of the distance is covered: the kick's 170 to 47 Hz glide with tau
// 0.032 is near 92 Hz after 32 ms.
float glide(float t, float from, float to, float tau) {
    return to + (from - to) * std::exp(-t / tau);
}

// Turns an offset in cents into a frequency ratio; 1200 cents double the pitch, and 8 cents give
// about 1.0046.
float cents(float c) {
    return std::pow(2.f, c / 1200.f);
}

}  // namespace

std::vector<float> lead(const Voice& v) {
    const Adsr env{0.006f, 0.3f, 0.7f, 0.12f};
    Rng rng(v.seed);
    // The start phases come from the note's seed, and the order of the draws matters: swapping
    // these two lines changes the rendered sound.
    Oscillator pulse(Wave::Pulse, rng.uniform());
    Oscillator saw(Wave::Saw, rng.uniform());
    Svf tone;
    const float detune = cents(8.f);
    return render(env.length(v.gate), [&](float t) {
        // Vibrato creeps in only on held notes, the way a player would add it; at a fifth of a
        // semitone, 2^(x/12) is 1 + x ln2 / 12 to well within a cent.
        const float depth = 0.18f * std::clamp((t - 0.16f) / 0.2f, 0.f, 1.f);
        // Depth is zero until 0.16 s and full from 0.36 s on, where the pitch swings by about 1 %
        // either way.
        const float f = v.hz * (1.f + 0.05776f * depth * std::sin(2.f * kPi * 5.5f * t));
        const float raw = 0.6f * pulse.next(f, 0.25f) + 0.35f * saw.next(f * detune);
        const float level = env.at(t, v.gate);
        // The filter follows the envelope, so the note dulls as it fades. At 440 Hz and full level
        // the cutoff is 1760 + 3500 = 5260 Hz; the cap takes hold at full level above 1875 Hz.
        const float cutoff = std::min(v.hz * 4.f + 3500.f * level, 11000.f);
        return tone.process(raw, cutoff, 0.8f).low * level * v.velocity;
    });
}

std::vector<float> pluck(const Voice& v) {
    Rng rng(v.seed);
    Oscillator saw(Wave::Saw, rng.uniform());
    Oscillator square(Wave::Pulse, rng.uniform());
    Svf tone;
    const float detuned = v.hz * cents(-6.f);
    return render(0.4f, [&](float t) {
        const float raw = 0.6f * saw.next(v.hz) + 0.4f * square.next(detuned, 0.5f);
        // The cutoff falls from 5000 Hz towards 500 Hz, passing about 2155 Hz at 70 ms.
        const float cutoff = 500.f + 4500.f * std::exp(-t / 0.07f);
        return tone.process(raw, cutoff, 1.1f).low * hitEnvelope(t, 0.002f, 0.14f) * v.velocity;
    });
}

// The seed is unused: both oscillators start at their default phase, so equal pitch, gate and
// velocity give identical samples.
std::vector<float> bass(const Voice& v) {
    const Adsr env{0.003f, 0.18f, 0.65f, 0.04f};
    Oscillator saw(Wave::Saw);
    Oscillator body(Wave::Sine);
    Svf tone;
    return render(env.length(v.gate), [&](float t) {
        const float raw = 0.6f * saw.next(v.hz) + 0.7f * body.next(v.hz);
        // The floor rises with the pitch to keep some harmonics on higher notes: 55 Hz starts at
        // 1960 Hz and settles at 360 Hz.
        const float cutoff = 250.f + v.hz * 2.f + 1600.f * std::exp(-t / 0.07f);
        return tone.process(raw, cutoff, 1.3f).low * env.at(t, v.gate) * v.velocity;
    });
}

std::vector<float> pad(const Voice& v) {
    const Adsr env{0.25f, 0.6f, 0.8f, 0.45f};
    Rng rng(v.seed);
    Oscillator a(Wave::Saw, rng.uniform());
    Oscillator b(Wave::Saw, rng.uniform());
    Oscillator c(Wave::Saw, rng.uniform());
    Svf tone;
    // A seeded phase lets notes with different seeds move their filters out of step.
    const float lfoPhase = rng.uniform() * 2.f * kPi;
    // The unequal offsets make the outer saws beat against the middle one at different rates,
    // about 2.8 and 2.3 Hz for a 440 Hz note.
    const float flat = v.hz * cents(-11.f);
    const float sharp = v.hz * cents(9.f);
    return render(env.length(v.gate), [&](float t) {
        const float raw = a.next(flat) + b.next(v.hz) + c.next(sharp);
        const float cutoff = 1300.f + 500.f * std::sin(2.f * kPi * 0.3f * t + lfoPhase);
        // Dividing by three keeps the sum of the saws within the range of a single one before it
        // reaches the filter.
        return tone.process(raw / 3.f, cutoff, 0.7f).low * env.at(t, v.gate) * v.velocity;
    });
}

std::vector<float> kick(const Voice& v) {
    Oscillator body(Wave::Sine);
    OnePoleHighpass clickTone;
    Rng rng(v.seed);
    return render(0.42f, [&](float t) {
        const float thump = body.next(glide(t, 170.f, 47.f, 0.032f)) * hitEnvelope(t, 0.001f, 0.17f);
        const float click = clickTone.process(rng.bipolar(), 2500.f) * hitEnvelope(t, 0.0002f, 0.0015f);
        // The weighted parts can add up to more than full scale, so they are clipped softly.
        // Velocity comes after the clip, so a quiet hit keeps the same drive.
        return softClip(1.4f * thump + 0.35f * click) * v.velocity;
    });
}

std::vector<float> snare(const Voice& v) {
    Oscillator body(Wave::Sine);
    Svf noiseTone;
    Rng rng(v.seed);
    return render(0.32f, [&](float t) {
        const float tone = body.next(glide(t, 290.f, 185.f, 0.018f)) * hitEnvelope(t, 0.001f, 0.045f);
        const auto n = noiseTone.process(rng.bipolar(), 3800.f, 0.5f);
        // Both bands come from the same filter step, and the rattle is given a longer decay than
        // the tone, 0.09 against 0.045.
        const float rattle = (0.7f * n.band + 0.5f * n.high) * hitEnvelope(t, 0.001f, 0.09f);
        return (0.7f * tone + 0.9f * rattle) * v.velocity;
    });
}

namespace {

// Both hats share this filter and noise source and differ only in length and decay.
std::vector<float> hiHat(const Voice& v, float seconds, float tau) {
    Svf tone;
    Rng rng(v.seed);
    return render(seconds, [&](float t) {
        const auto n = tone.process(rng.bipolar(), 9000.f, 0.8f);
        return (0.6f * n.high + 0.5f * n.band) * hitEnvelope(t, 0.0004f, tau) * v.velocity;
    });
}

}  // namespace

std::vector<float> hat(const Voice& v) {
    return hiHat(v, 0.1f, 0.018f);
}

std::vector<float> openHat(const Voice& v) {
    return hiHat(v, 0.45f, 0.11f);
}

std::vector<float> crash(const Voice& v) {
    Svf tone;
    OnePoleLowpass soften;
    Rng rng(v.seed);
    return render(2.6f, [&](float t) {
        const auto n = tone.process(rng.bipolar(), 6500.f, 0.6f);
        const float wash = soften.process(n.high + 0.6f * n.band, 11000.f);
        return wash * hitEnvelope(t, 0.002f, 0.65f) * v.velocity;
    });
}

std::vector<float> tom(const Voice& v) {
    Oscillator body(Wave::Sine);
    Svf skin;
    Rng rng(v.seed);
    return render(0.4f, [&](float t) {
        // The start pitch and the skin filter below scale with the note, so toms keep their
        // character across pitches; a 100 Hz tom starts at 170 Hz.
        const float thump = body.next(glide(t, v.hz * 1.7f, v.hz, 0.04f)) * hitEnvelope(t, 0.001f, 0.15f);
        const float attack =
            skin.process(rng.bipolar(), v.hz * 6.f, 1.f).band * hitEnvelope(t, 0.0005f, 0.01f);
        return softClip(1.2f * thump + 0.4f * attack) * v.velocity;
    });
}

}  // namespace sfxgen::instruments
