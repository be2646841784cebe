/*
 * Generates and shapes signals sample by sample: noise, oscillators, envelopes, filters and a
 * saturator. The envelopes and unit conversions are pure functions, while the generator,
 * oscillators and filters advance their own state on each call, so every voice needs its own
 * instance and must call it once per sample, in order.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// The 64-bit arithmetic wraps on purpose. One output is dropped here, so removing that draw would
// shift every sequence a seed gives.
Rng::Rng(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
    next();
}

std::uint32_t Rng::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, and 32 & 31 makes it a
    // shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::uniform() {
    // Only 24 bits are kept because a float holds them exactly; the largest result is 16777215 /
    // 16777216, whereas a full 32-bit value could round up to 1.
    return static_cast<float>(next() >> 8) / 16777216.f;
}

float Rng::bipolar() {
    return uniform() * 2.f - 1.f;
}

float midiToHz(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

float dbToGain(float db) {
    return std::pow(10.f, db / 20.f);
}

float gainToDb(float gain) {
    // The floor turns silence into -180 dB instead of minus infinity.
    return 20.f * std::log10(std::max(gain, 1e-9f));
}

namespace {

// The residual that turns a naive step into a band-limited one, for a discontinuity at phase 0.
float polyBlep(float t, float dt) {
    // At t = 0 this gives -1, which lifts the saw's raw -1 to 0, the middle of its jump. With dt =
    // 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

}  // namespace

float Oscillator::next(float hz, float duty) {
    // A step of at most half a cycle lets the single subtraction below bring the phase back under
    // 1.
    const float dt = std::clamp(hz / kSampleRate, 0.f, 0.5f);
    const float t = phase_;
    float out = 0.f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.f * kPi * t);
            break;
        case Wave::Triangle:
            out = 1.f - 4.f * std::fabs(t - 0.5f);
            break;
        case Wave::Saw:
            out = 2.f * t - 1.f - polyBlep(t, dt);
            break;
        case Wave::Pulse: {
            // Phase since the falling edge: t = 0.1 with duty 0.25 gives -0.15, wrapped to 0.85.
            // The last term below removes the mean, so that duty swings between 1.5 and -0.5.
            float fall = t - duty;
            if (fall < 0.f) fall += 1.f;
            out = (t < duty ? 1.f : -1.f) + polyBlep(t, dt) - polyBlep(fall, dt) - (2.f * duty - 1.f);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.f) phase_ -= 1.f;
    return out;
}

namespace {

// Level of the attack/decay/sustain part while the key is held.
float heldLevel(const Adsr& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float d = t - e.attack;
    return e.sustain + (1.f - e.sustain) * std::exp(-d * 4.6f / e.decay);
}

}  // namespace

float Adsr::at(float t, float gate) const {
    if (t < 0.f) return 0.f;
    if (t < gate) return heldLevel(*this, t);
    // The release starts from the level reached at the gate, so a key let go in mid-attack does
    // not jump: attack 0.01 and gate 0.005 fade from 0.5.
    return heldLevel(*this, gate) * std::exp(-(t - gate) * 4.6f / release);
}

float hitEnvelope(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

Svf::Out Svf::process(float x, float cutoffHz, float q) {
    if (sinceUpdate_ == 0) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held
        // below it. The counter starts at 0, so the first call sets the coefficients before they
        // are used.
        const float fc = std::clamp(cutoffHz, 10.f, kSampleRate * 0.45f);
        const float g = std::tan(kPi * fc / kSampleRate);
        k_ = 1.f / q;
        a1_ = 1.f / (1.f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    sinceUpdate_ = (sinceUpdate_ + 1) % 16;
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

float OnePoleLowpass::process(float x, float cutoffHz) {
    const float a = 1.f - std::exp(-2.f * kPi * std::clamp(cutoffHz, 1.f, kSampleRate * 0.45f) / kSampleRate);
    y_ += a * (x - y_);
    return y_;
}

float OnePoleHighpass::process(float x, float cutoffHz) {
    return x - low_.process(x, cutoffHz);
}

float softClip(float x) {
    return std::tanh(x);
}

}  // namespace sfxgen
