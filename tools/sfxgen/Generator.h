#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "tools/sfxgen/Sound.h"
#include "tools/sfxgen/SoundCatalog.h"

namespace sfxgen {

// Music is long, so it is encoded lighter than the short effects, whose attacks need the bits.
float encoderQuality(SoundKind kind);

// Renders and masters one catalogue entry: the exact samples that get encoded.
Sound renderEntry(const SoundEntry& entry);

// The finished file's bytes; the same for every run.
std::optional<std::vector<std::uint8_t>> buildEntry(const SoundEntry& entry);

// Writes "<name>.ogg" for every entry into `directory` (made if missing), rendering them in
// parallel. A file that failed is always told to `report`; the loudness table (one line per
// file: length, size, peak and active level) only when `printTable` is set, so a build stays
// quiet. False if any file failed.
bool generateAll(const std::filesystem::path& directory, std::ostream& report, bool printTable);

}  // namespace sfxgen
