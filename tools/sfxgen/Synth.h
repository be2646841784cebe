#pragma once
#include <cstdint>

#include "tools/sfxgen/Sound.h"

// The building blocks every effect and instrument is made of: a seeded noise source,
// band-limited oscillators, envelopes and filters. All of them run one sample at a time.
namespace sfxgen {

inline constexpr float kPi = 3.14159265358979f;

// A small PCG generator: the same seed gives the same noise on every machine and run.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint32_t next();
    float uniform();  // [0, 1)
    float bipolar();  // [-1, 1)

private:
    std::uint64_t state_;
};

float midiToHz(float note);
float dbToGain(float db);
float gainToDb(float gain);

enum class Wave { Sine, Triangle, Saw, Pulse };

// A phase-accumulating oscillator. Saw and pulse edges are smoothed with PolyBLEP so high
// notes and fast sweeps do not fold harsh aliases back into the audible band; the pulse is
// shifted to zero mean whatever its duty.
class Oscillator {
public:
    explicit Oscillator(Wave wave, float startPhase = 0.f) : wave_(wave), phase_(startPhase) {}
    float next(float hz, float duty = 0.5f);

private:
    Wave wave_;
    float phase_;
};

// Attack-decay-sustain-release as a pure function of time: `gate` is how long the key is held;
// decay and release are exponential, with `decay` and `release` the times to fall about 99 %.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    float at(float t, float gate) const;
    // When the release has faded below -60 dB.
    float length(float gate) const { return gate + release * 1.5f; }
};

// exp(-t / tau) with a short linear attack, the shape of every percussive hit.
float hitEnvelope(float t, float attack, float tau);

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps. The cutoff
// and resonance are taken every 16 samples (a third of a millisecond, far finer than an ear
// follows a sweep), which spares a tangent per sample.
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    Out process(float x, float cutoffHz, float q = 0.707f);

private:
    float ic1_ = 0.f;
    float ic2_ = 0.f;
    float k_ = 0.f;
    float a1_ = 0.f;
    float a2_ = 0.f;
    float a3_ = 0.f;
    unsigned sinceUpdate_ = 0;
};

class OnePoleLowpass {
public:
    float process(float x, float cutoffHz);

private:
    float y_ = 0.f;
};

class OnePoleHighpass {
public:
    float process(float x, float cutoffHz);

private:
    OnePoleLowpass low_;
};

// A gentle saturator: unity gain for small signals, rounding peaks off instead of clipping.
float softClip(float x);

}  // namespace sfxgen
