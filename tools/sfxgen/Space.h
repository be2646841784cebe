#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "tools/sfxgen/Sound.h"

// The room the music plays in: a ping-pong echo and a small reverb. Both have memory, so a loop
// is passed through them as a circle (see processAsCircle) and its last bar's echoes and tail
// ring on into the first bar instead of being cut at the seam.
namespace sfxgen {

// Echo that alternates between the left and right side, each repeat a little darker.
class PingPongEcho {
public:
    PingPongEcho(std::size_t delayFrames, float feedback, float dampingHz);
    std::pair<float, float> process(float left, float right);

private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t pos_ = 0;
    float feedback_;
    float damping_;  // one-pole coefficient
    float lowL_ = 0.f;
    float lowR_ = 0.f;
};

// A Schroeder reverb in the Freeverb layout: parallel damped combs into series all-passes,
// the right side's delays a little longer than the left's for width.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    std::pair<float, float> process(float left, float right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float low = 0.f;
        float process(float x, float feedback, float damping);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
        float process(float x);
    };
    std::vector<Comb> combsL_;
    std::vector<Comb> combsR_;
    std::vector<Allpass> allpassL_;
    std::vector<Allpass> allpassR_;
    float feedback_;
    float damping_;
};

// Runs a stereo processor over a loop twice and returns the second pass: by then its memory
// holds the loop's own end, exactly what a listener hears when the loop comes round again.
// The processor's memory must be shorter than the loop.
template <typename Processor>
Sound processAsCircle(const Sound& input, Processor& processor) {
    Sound output = Sound::silence(2, input.frames());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < input.frames(); ++i) {
            const auto [l, r] = processor.process(input.channels[0][i], input.channels[1][i]);
            output.channels[0][i] = l;
            output.channels[1][i] = r;
        }
    }
    return output;
}

}  // namespace sfxgen
