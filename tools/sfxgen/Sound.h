#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 44100;

// A rendered sound held as float samples in [-1, 1], one vector per channel (one for mono,
// two for stereo, left first), every channel the same length.
struct Sound {
    std::vector<std::vector<float>> channels;

    static Sound silence(int channelCount, std::size_t frames) {
        return Sound{std::vector<std::vector<float>>(channelCount, std::vector<float>(frames, 0.f))};
    }
    static Sound mono(std::vector<float> samples) { return Sound{{std::move(samples)}}; }

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

inline std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace sfxgen
