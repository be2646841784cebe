#include "tools/sfxgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/sfxgen/Synth.h"

namespace sfxgen::effects {

namespace {

using Samples = std::vector<float>;

// Renders `seconds` of mono sound by asking `sample` for the value at each time t.
template <typename Fn>
Samples render(double seconds, Fn&& sample) {
    Samples out(framesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<float>(i) / kSampleRate);
    return out;
}

// Mixes `part` into `into` from `at` seconds on; whatever runs past the end is dropped.
void mixAt(Samples& into, const Samples& part, double at, float gain = 1.f) {
    const std::size_t offset = framesFor(at);
    for (std::size_t i = 0; i < part.size() && offset + i < into.size(); ++i)
        into[offset + i] += part[i] * gain;
}

// An exponential glide from `from` to `to` with time constant `tau`.
float glide(float t, float from, float to, float tau) {
    return to + (from - to) * std::exp(-t / tau);
}

// A feedback echo over the whole buffer; each repeat is a little darker than the last.
void echo(Samples& buffer, double delaySeconds, float feedback, float dampingHz) {
    const std::size_t delay = framesFor(delaySeconds);
    OnePoleLowpass damping;
    for (std::size_t i = delay; i < buffer.size(); ++i) {
        buffer[i] += feedback * damping.process(buffer[i - delay], dampingHz);
    }
}

// A chiptune-flavoured note: a pulse for bite, a triangle an octave down for body, a percussive
// decay and a touch of late vibrato, lowpassed so it rings rather than buzzes.
Samples chimeNote(float hz, double seconds, float tau, float duty, std::uint64_t seed) {
    Oscillator pulse(Wave::Pulse);
    Oscillator body(Wave::Triangle);
    Svf tone;
    Rng rng(seed);
    const float wobble = 5.5f + rng.uniform();
    return render(seconds, [&](float t) {
        const float vibrato = 1.f + 0.006f * std::min(t / 0.15f, 1.f) * std::sin(2.f * kPi * wobble * t);
        const float f = hz * vibrato;
        const float raw = 0.55f * pulse.next(f, duty) + 0.6f * body.next(f * 0.5f);
        const float env = hitEnvelope(t, 0.002f, tau);
        return tone.process(raw, 2500.f + 5000.f * env).low * env;
    });
}

// Short high pings scattered between `from` and `to` seconds: the glitter of a pickup.
void sparkle(Samples& buffer, double from, double to, int count, std::uint64_t seed, float gain) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        const double at = from + (to - from) * (k + 0.6 * rng.uniform()) / count;
        const float hz = 2600.f + 3400.f * rng.uniform();
        const float level = gain * (1.f - 0.6f * static_cast<float>(k) / static_cast<float>(count));
        Oscillator ping(Wave::Sine);
        mixAt(buffer, render(0.12, [&](float t) { return ping.next(hz) * hitEnvelope(t, 0.001f, 0.025f); }),
              at, level);
    }
}

// One explosion: a sub-bass thump that drops in pitch, a noise roar that darkens as it fades,
// a low rumble under it and crackle scattered through its body.
struct Blast {
    float thumpHz;     // where the thump settles
    float thumpTau;    // how long the thump rings
    float roarTau;     // how long the roar lasts
    float brightness;  // how far above 200 Hz the roar's filter starts
    float crackle;     // level of the crackle
    std::uint64_t seed;
};

Samples blast(const Blast& b, double seconds) {
    Oscillator thump(Wave::Sine);
    Svf roarFilter;
    OnePoleLowpass rumbleA;
    OnePoleLowpass rumbleB;
    OnePoleHighpass crackleFilter;
    Rng rng(b.seed);
    int burst = 0;
    float burstLevel = 0.f;
    return render(seconds, [&](float t) {
        const float thumpHz = glide(t, b.thumpHz * 3.f, b.thumpHz, 0.06f);
        const float low = thump.next(thumpHz) * hitEnvelope(t, 0.002f, b.thumpTau);

        const float roarEnv = hitEnvelope(t, 0.004f, b.roarTau);
        const float cutoff = 200.f + b.brightness * std::exp(-t / (b.roarTau * 0.6f));
        const float roar = roarFilter.process(rng.bipolar(), cutoff, 0.9f).low * roarEnv;

        const float rumble = rumbleB.process(rumbleA.process(rng.bipolar(), 160.f), 160.f) * 6.f *
                             hitEnvelope(t, 0.01f, b.roarTau * 1.4f);

        // Debris crackles thickly at first and thins out fast as the roar dies.
        if (burst == 0 && rng.uniform() < 0.003f * roarEnv * roarEnv) {
            burst = 60 + static_cast<int>(rng.uniform() * 180.f);
            burstLevel = (0.4f + 0.6f * rng.uniform()) * roarEnv;
        }
        float crack = 0.f;
        if (burst > 0) {
            --burst;
            crack = rng.bipolar() * burstLevel;
        }
        crack = crackleFilter.process(crack, 1800.f) * b.crackle;

        // The last of the rumble fades out over half a second rather than stopping dead.
        const float fadeStart = static_cast<float>(seconds) - 0.5f;
        const float fade = t < fadeStart ? 1.f : 0.5f + 0.5f * std::cos(kPi * (t - fadeStart) / 0.5f);
        return softClip(1.3f * (0.9f * low + 0.8f * roar + 0.7f * rumble + crack)) * fade;
    });
}

}  // namespace

Sound click() {
    Oscillator blip(Wave::Sine);
    Oscillator knock(Wave::Sine);
    OnePoleHighpass air;
    Rng rng(101);
    return Sound::mono(render(0.06, [&](float t) {
        const float tick = blip.next(glide(t, 2600.f, 1500.f, 0.012f)) * hitEnvelope(t, 0.0005f, 0.009f);
        const float body = knock.next(glide(t, 900.f, 520.f, 0.01f)) * hitEnvelope(t, 0.0005f, 0.012f);
        const float snap = air.process(rng.bipolar(), 3500.f) * hitEnvelope(t, 0.0002f, 0.0025f);
        return 0.6f * tick + 0.5f * body + 0.35f * snap;
    }));
}

Sound ready() {
    Samples out(framesFor(1.4));
    // C major rising to the octave, the last note held and ringing.
    const float notes[] = {72.f, 76.f, 79.f, 84.f};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const Samples note =
            chimeNote(midiToHz(notes[i]), last ? 1.0 : 0.4, last ? 0.32f : 0.12f, 0.25f, 200 + i);
        mixAt(out, note, 0.075 * i, last ? 1.f : 0.8f);
    }
    // The third and fifth above the last note turn it into a full chord.
    mixAt(out, chimeNote(midiToHz(88.f), 0.9, 0.28f, 0.5f, 210), 0.225, 0.35f);
    mixAt(out, chimeNote(midiToHz(91.f), 0.9, 0.28f, 0.5f, 211), 0.225, 0.3f);
    // A quiet rising whoosh under the arpeggio.
    Svf sweep;
    Rng rng(220);
    mixAt(out,
          render(0.35,
                 [&](float t) {
                     const float env = std::sin(kPi * std::min(t / 0.35f, 1.f));
                     return sweep.process(rng.bipolar(), 800.f + 9000.f * t / 0.35f, 1.5f).band * env;
                 }),
          0.0, 0.25f);
    echo(out, 0.12, 0.3f, 3500.f);
    return Sound::mono(std::move(out));
}

Sound shoot() {
    Oscillator laser(Wave::Pulse);
    Oscillator weight(Wave::Sine);
    Svf tone;
    OnePoleHighpass hiss;
    Rng rng(301);
    return Sound::mono(render(0.085, [&](float t) {
        const float env = hitEnvelope(t, 0.001f, 0.022f);
        const float zap = laser.next(glide(t, 1500.f, 420.f, 0.02f), 0.3f);
        const float soft = tone.process(zap, 1400.f + 3200.f * env).low * env;
        const float thud = weight.next(glide(t, 200.f, 110.f, 0.015f)) * hitEnvelope(t, 0.001f, 0.014f);
        const float air = hiss.process(rng.bipolar(), 4000.f) * hitEnvelope(t, 0.0005f, 0.004f);
        return 0.6f * soft + 0.45f * thud + 0.12f * air;
    }));
}

Sound missileSalvo() {
    Samples out(framesFor(0.5));
    for (int launch = 0; launch < 2; ++launch) {
        Svf whoosh;
        Oscillator thunk(Wave::Saw);
        OnePoleLowpass thunkTone;
        Rng rng(400 + launch);
        const float lift = launch == 0 ? 1.f : 1.12f;
        mixAt(out,
              render(0.38,
                     [&](float t) {
                         const float air =
                             whoosh.process(rng.bipolar(), glide(t, 600.f, 3400.f, 0.12f) * lift, 2.f).band;
                         const float airEnv = hitEnvelope(t, 0.01f, 0.08f);
                         const float kick =
                             thunkTone.process(thunk.next(glide(t, 240.f, 70.f, 0.03f)), 900.f) *
                             hitEnvelope(t, 0.001f, 0.03f);
                         return 0.9f * air * airEnv + 0.6f * kick;
                     }),
              0.09 * launch, launch == 0 ? 1.f : 0.85f);
    }
    return Sound::mono(std::move(out));
}

Sound bossDeath() {
    Samples out(framesFor(3.5));
    // The hull breaks in a quick run of small blasts before the core goes.
    for (int i = 0; i < 5; ++i) {
        const Blast pop{90.f + 15.f * i, 0.06f, 0.12f, 5000.f, 0.5f, 500u + i};
        mixAt(out, blast(pop, 0.5), 0.17 * i, 0.45f + 0.05f * i);
    }
    const Blast core{34.f, 0.45f, 0.7f, 7000.f, 0.8f, 520};
    mixAt(out, blast(core, 2.65), 0.85, 1.f);
    return Sound::mono(std::move(out));
}

Sound warning() {
    Oscillator edge(Wave::Pulse);
    Oscillator body(Wave::Triangle);
    Svf tone;
    OnePoleLowpass pitchGlide;
    const float high = midiToHz(83.f);  // B5
    const float low = midiToHz(78.f);   // F#5
    constexpr float kHalf = 0.25f;
    return Sound::mono(render(2.0, [&](float t) {
        const int half = static_cast<int>(t / kHalf);
        const float local = t - half * kHalf;
        const float f = pitchGlide.process(half % 2 == 0 ? high : low, 60.f);
        // Each tone swells in and stops short, so the two tones pulse rather than blur.
        const float env = std::min(local / 0.01f, 1.f) * std::min((kHalf - local) / 0.02f, 1.f);
        const float raw = 0.5f * edge.next(f, 0.5f) + 0.8f * body.next(f * 0.5f);
        return tone.process(raw, 2800.f, 0.9f).low * env;
    }));
}

Sound bomb() {
    const Blast blastSpec{30.f, 0.6f, 0.75f, 9000.f, 0.9f, 700};
    Samples out = blast(blastSpec, 2.7);
    // The bomb leaves with a short rising hiss just before it goes off.
    Svf fuse;
    Rng rng(701);
    mixAt(out,
          render(0.08, [&](float t) { return fuse.process(rng.bipolar(), 2000.f + 60000.f * t, 1.2f).band; }),
          0.0, 0.3f);
    return Sound::mono(std::move(out));
}

Sound pointPickup() {
    Samples out(framesFor(0.3));
    mixAt(out, chimeNote(midiToHz(83.f), 0.06, 0.2f, 0.5f, 800), 0.0, 0.8f);    // B5
    mixAt(out, chimeNote(midiToHz(88.f), 0.24, 0.07f, 0.5f, 801), 0.055, 1.f);  // E6
    sparkle(out, 0.06, 0.2, 3, 802, 0.25f);
    return Sound::mono(std::move(out));
}

Sound toolPickup() {
    Samples out(framesFor(0.6));
    const float notes[] = {79.f, 84.f, 88.f, 91.f};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        mixAt(out, chimeNote(midiToHz(notes[i]), last ? 0.45 : 0.15, last ? 0.12f : 0.05f, 0.125f, 900 + i),
              0.05 * i, 0.85f);
    }
    sparkle(out, 0.1, 0.45, 7, 910, 0.3f);
    return Sound::mono(std::move(out));
}

Sound weaponPowerUp() {
    Oscillator lead(Wave::Pulse);
    Oscillator sub(Wave::Triangle);
    Svf tone;
    constexpr float kSweep = 0.36f;
    Samples out = render(0.8, [&](float t) {
        // The pitch climbs two octaves in semitone steps, with a wobbling pulse width.
        const float progress = std::min(t / kSweep, 1.f);
        const float note = std::floor(67.f + 24.f * progress);
        const float f = midiToHz(note);
        const float duty = 0.3f + 0.15f * std::sin(2.f * kPi * 9.f * t);
        const float env = t < kSweep ? 0.6f + 0.4f * progress : hitEnvelope(t - kSweep, 0.f, 0.14f);
        const float raw = 0.5f * lead.next(f, duty) + 0.6f * sub.next(f * 0.5f);
        return tone.process(raw, 3000.f + 3000.f * progress).low * env;
    });
    sparkle(out, 0.25, 0.7, 8, 1001, 0.35f);
    echo(out, 0.09, 0.25f, 4000.f);
    return Sound::mono(std::move(out));
}

Sound purchase() {
    Samples out(framesFor(0.9));
    // Two-operator FM bells: an inharmonic modulator whose depth fades gives the metallic ring.
    auto bell = [](float hz, std::uint64_t seed) {
        Oscillator modulator(Wave::Sine, 0.25f);
        Rng rng(seed);
        float phase = rng.uniform();
        return render(0.75, [&](float t) {
            const float index = 2.2f * std::exp(-t / 0.08f);
            const float fm = hz * (1.f + 0.5f * index * modulator.next(hz * 1.41f));
            phase += fm / kSampleRate;
            phase -= std::floor(phase);
            return std::sin(2.f * kPi * phase) * hitEnvelope(t, 0.001f, 0.22f);
        });
    };
    mixAt(out, bell(midiToHz(88.f), 1100), 0.0, 0.8f);   // E6
    mixAt(out, bell(midiToHz(95.f), 1101), 0.09, 0.9f);  // B6
    Svf shimmer;
    Rng rng(1102);
    mixAt(out,
          render(0.25,
                 [&](float t) {
                     return shimmer.process(rng.bipolar(), 7000.f, 1.5f).band * hitEnvelope(t, 0.002f, 0.06f);
                 }),
          0.0, 0.35f);
    sparkle(out, 0.12, 0.6, 6, 1103, 0.25f);
    return Sound::mono(std::move(out));
}

Sound countdownTick() {
    Oscillator beep(Wave::Sine);
    Oscillator overtone(Wave::Sine);
    Svf knock;
    Rng rng(1201);
    const float hz = midiToHz(81.f);  // A5
    return Sound::mono(render(0.22, [&](float t) {
        const float env = std::min(t / 0.002f, 1.f) * (t < 0.09f ? 1.f : std::exp(-(t - 0.09f) / 0.025f));
        const float tone = beep.next(hz) + 0.25f * overtone.next(hz * 2.f) * std::exp(-t / 0.04f);
        const float wood = knock.process(rng.bipolar(), 2400.f, 3.f).band * hitEnvelope(t, 0.0003f, 0.004f);
        return 0.7f * tone * env + 0.8f * wood;
    }));
}

}  // namespace sfxgen::effects
