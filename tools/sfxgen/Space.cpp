/*
 * Adds space to a stereo signal one frame at a time, with a two-sided echo or a reverb of combs
 * and all-passes. Both mix their input to mono, get their width from differing left and right
 * delay paths and return only the wet signal, so the dry sound must be mixed in by the caller.
 * Their state carries over between calls, so frames must arrive in order.
 */
#include "tools/sfxgen/Space.h"

#include <cmath>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

// Turns dampingHz into a per-sample smoothing step: 3000 Hz gives 1 - exp(-0.427), about 0.35.
// delayFrames must be at least 1, since process reads the lines unconditionally.
PingPongEcho::PingPongEcho(std::size_t delayFrames, float feedback, float dampingHz)
    : left_(delayFrames, 0.f),
      right_(delayFrames, 0.f),
      feedback_(feedback),
      damping_(1.f - std::exp(-2.f * kPi * dampingHz / kSampleRate)) {}

// Leaving the damping aside, a single left sample of 1 with feedback 0.4 returns as 0.5 on the
// left after one delay, 0.2 on the right after two and 0.08 on the left after three.
std::pair<float, float> PingPongEcho::process(float left, float right) {
    const float outL = left_[pos_];
    const float outR = right_[pos_];
    lowL_ += damping_ * (outL - lowL_);
    lowR_ += damping_ * (outR - lowR_);
    // Input enters on the left; each repeat crosses to the other side.
    left_[pos_] = 0.5f * (left + right) + feedback_ * lowR_;
    right_[pos_] = feedback_ * lowL_;
    if (++pos_ == left_.size()) pos_ = 0;
    return {outL, outR};
}

namespace {

// Freeverb's delay lengths at 44.1 kHz, mutually prime so their echoes do not line up.
constexpr std::size_t kCombFrames[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::size_t kAllpassFrames[] = {556, 441, 341};
constexpr std::size_t kStereoSpread = 23;

}  // namespace

Reverb::Reverb(float roomSize, float damping) : feedback_(roomSize), damping_(damping) {
    for (std::size_t frames : kCombFrames) {
        combsL_.push_back({std::vector<float>(frames, 0.f)});
        combsR_.push_back({std::vector<float>(frames + kStereoSpread, 0.f)});
    }
    for (std::size_t frames : kAllpassFrames) {
        allpassL_.push_back({std::vector<float>(frames, 0.f)});
        allpassR_.push_back({std::vector<float>(frames + kStereoSpread, 0.f)});
    }
}

float Reverb::Comb::process(float x, float feedback, float damping) {
    const float out = line[pos];
    // This filter passes a steady signal at gain 1, so feedback must stay below 1 for the tail to
    // die away.
    low = out * (1.f - damping) + low * damping;
    line[pos] = x + low * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
}

// A single sample of 1 leaves as -1 at once, then as 1 and 0.5 after one and two line lengths.
float Reverb::Allpass::process(float x) {
    const float delayed = line[pos];
    line[pos] = x + delayed * 0.5f;
    if (++pos == line.size()) pos = 0;
    return delayed - x;
}

std::pair<float, float> Reverb::process(float left, float right) {
    const float input = 0.5f * (left + right);
    float outL = 0.f;
    float outR = 0.f;
    for (auto& comb : combsL_)
        outL += comb.process(input, feedback_, damping_);
    for (auto& comb : combsR_)
        outR += comb.process(input, feedback_, damping_);
    for (auto& allpass : allpassL_)
        outL = allpass.process(outL);
    for (auto& allpass : allpassR_)
        outR = allpass.process(outR);
    return {outL / static_cast<float>(combsL_.size()), outR / static_cast<float>(combsR_.size())};
}

}  // namespace sfxgen
