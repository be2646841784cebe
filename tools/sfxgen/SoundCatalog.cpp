/*
 * Holds the fixed table that ties each sound's file name to its kind, its loudness and the
 * function that renders it, and hands it out as a read-only view. The table stores plain function
 * pointers, so nothing is rendered here: a caller walks the entries and calls make itself.
 */
#include "tools/sfxgen/SoundCatalog.h"

#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/Music.h"

namespace sfxgen {

namespace {

// Keep one entry per line in this form: tools/sfxgen/CMakeLists.txt reads the names from it.
constexpr SoundEntry kSounds[] = {
    {"ef_click", SoundKind::Effect, -17.f, effects::click},
    {"ef_ready", SoundKind::Effect, -15.f, effects::ready},
    {"ef_shoot", SoundKind::Effect, -21.f, effects::shoot},
    {"pet_bullet_fire", SoundKind::Effect, -17.f, effects::missileSalvo},
    {"ef_bossdeath", SoundKind::Effect, -14.f, effects::bossDeath},
    {"ef_warning", SoundKind::Effect, -16.f, effects::warning},
    {"ef_bomb", SoundKind::Effect, -14.f, effects::bomb},
    {"ef_eatpoint", SoundKind::Effect, -17.f, effects::pointPickup},
    {"get_bs", SoundKind::Effect, -16.f, effects::toolPickup},
    {"pet_bullet_flash", SoundKind::Effect, -16.f, effects::weaponPowerUp},
    {"buy_gold", SoundKind::Effect, -16.f, effects::purchase},
    {"ef_daojishi", SoundKind::Effect, -16.f, effects::countdownTick},
    {"game_bg0", SoundKind::Music, -18.f, music::menuTheme},
    {"game_bg5", SoundKind::Music, -18.f, music::battleTheme},
    {"gameboss2", SoundKind::Music, -18.f, music::bossTheme},
};

}  // namespace

std::span<const SoundEntry> soundCatalog() {
    // The array has static storage, so the returned span stays valid for the whole run.
    return kSounds;
}

}  // namespace sfxgen
