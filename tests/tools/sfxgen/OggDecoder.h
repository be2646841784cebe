#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace sfxgen::testing {

// A whole Ogg Vorbis file decoded by libvorbisfile, as the game's mixer would hear it.
struct DecodedAudio {
    int sampleRate = 0;
    std::vector<std::vector<float>> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return sampleRate == 0 ? 0.0 : double(frames()) / sampleRate; }
};

std::optional<DecodedAudio> decodeOgg(const std::filesystem::path& path);

}  // namespace sfxgen::testing
