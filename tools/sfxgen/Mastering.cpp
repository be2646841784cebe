/*
 * Brings a rendered sound to its target loudness in place. Effects lose their DC offset and get a
 * faded tail, while loops only lose their mean; both then go through scaleTo, which must come last
 * because it measures the cleaned samples.
 */
#include "tools/sfxgen/Mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

float peak(const Sound& sound) {
    float top = 0.f;
    for (const auto& channel : sound.channels) {
        for (float s : channel)
            top = std::max(top, std::fabs(s));
    }
    return top;
}

// Averages power over 10 ms windows within 30 dB of the loudest, so silence doesn't count: 0.1 s
// at RMS 0.5 followed by 0.9 s of silence still gives 0.5, not 0.16.
float activeRms(const Sound& sound) {
    const std::size_t window = framesFor(0.01);
    std::vector<double> energies;
    for (std::size_t start = 0; start < sound.frames(); start += window) {
        const std::size_t end = std::min(start + window, sound.frames());
        double sum = 0.0;
        for (const auto& channel : sound.channels) {
            for (std::size_t i = start; i < end; ++i)
                sum += double(channel[i]) * channel[i];
        }
        energies.push_back(sum / double((end - start) * sound.channels.size()));
    }
    if (energies.empty()) return 0.f;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    const double floor = loudest * 1e-3;  // -30 dB
    double sum = 0.0;
    int count = 0;
    for (double e : energies) {
        if (e >= floor) {
            sum += e;
            ++count;
        }
    }
    return count == 0 ? 0.f : static_cast<float>(std::sqrt(sum / count));
}

namespace {

void scaleTo(Sound& sound, float loudnessDb) {
    const float rms = activeRms(sound);
    const float top = peak(sound);
    // Silence has no level to scale from, and dividing by it would fail.
    if (rms <= 0.f || top <= 0.f) return;
    // The smaller gain wins, so a sound with sharp peaks stays below its target loudness rather
    // than exceed the ceiling.
    const float gain = std::min(dbToGain(loudnessDb) / rms, dbToGain(kPeakCeilingDb) / top);
    for (auto& channel : sound.channels) {
        for (float& s : channel)
            s *= gain;
    }
}

}  // namespace

void finishEffect(Sound& sound, float loudnessDb) {
    const std::size_t fade = std::min(framesFor(0.004), sound.frames());
    for (auto& channel : sound.channels) {
        OnePoleHighpass dcBlock;
        for (float& s : channel)
            s = dcBlock.process(s, 15.f);
        // Runs backwards from the end, after the filter, so the very last sample is exactly zero.
        for (std::size_t i = 0; i < fade; ++i) {
            channel[channel.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    scaleTo(sound, loudnessDb);
}

void finishLoop(Sound& sound, float loudnessDb) {
    for (auto& channel : sound.channels) {
        if (channel.empty()) continue;
        double sum = 0.0;
        for (float s : channel)
            sum += s;
        // Subtracting a constant leaves the step between the last and first samples unchanged,
        // whereas a fade would leave a dip at the loop point.
        const auto mean = static_cast<float>(sum / double(channel.size()));
        for (float& s : channel)
            s -= mean;
    }
    scaleTo(sound, loudnessDb);
}

}  // namespace sfxgen
