#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/sfxgen/Sound.h"

namespace sfxgen {

// Encodes a sound as one Ogg Vorbis stream at the given VBR quality (-0.1 .. 1.0). The stream's
// serial number is the caller's, not a random one, so the same sound always gives the same bytes.
// Empty when the encoder refuses the settings.
std::optional<std::vector<std::uint8_t>> encodeOgg(const Sound& sound, float quality, int serial);

// Writes through a temporary file and a rename, so a build stopped half-way never leaves a
// truncated file that looks up to date.
bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sfxgen
