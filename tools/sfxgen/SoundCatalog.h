#pragma once
#include <span>
#include <string_view>

#include "tools/sfxgen/Sound.h"

namespace sfxgen {

enum class SoundKind { Effect, Music };

// One file the game plays, "audio/<name>.ogg": how it is made and how loud it sits (active RMS in
// dBFS; the shot, heard several times a second, sits well under the rest).
struct SoundEntry {
    std::string_view name;
    SoundKind kind;
    float loudnessDb;
    Sound (*make)();
};

// Every sound the game plays, in one table. The build reads the names from this table too.
std::span<const SoundEntry> soundCatalog();

}  // namespace sfxgen
