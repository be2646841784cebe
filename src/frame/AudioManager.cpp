/*
 * Turns sound names into file paths for the shared AudioEngine, checking the player's switches
 * when music or an effect is to start. Preloading, pausing and resumeAllEffects() ignore them.
 * hasPlay decides whether resuming music continues a track or starts one.
 */
#include "frame/AudioManager.h"

#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

using engine::AudioEngine;

bool AudioManager::hasPlay = false;

std::string AudioManager::GetMusicFile(const std::string& name) {
    return engine::format("audio/%s.ogg", name.c_str());
}

void AudioManager::loadBgMusic() {
    for (const char* track : {"game_bg0", "game_bg5", "gameboss2"})
        AudioEngine::instance().preloadBackgroundMusic(GetMusicFile(track));
}

void AudioManager::loadBattleSounds() {
    loadBgMusic();
    for (const char* effect : {"ef_ready", "ef_warning", "ef_shoot", "pet_bullet_fire", "pet_bullet_flash",
                               "get_bs", "ef_eatpoint", "ef_bomb", "ef_bossdeath", "ef_click", "ef_daojishi"})
        AudioEngine::instance().preloadEffect(GetMusicFile(effect));
}

void AudioManager::playBgMusic(const std::string& name) {
    // Leaves before hasPlay is set, so a track refused while music is off does not count as
    // played.
    if (!QoUserAppInfo::ShareUserAppInfo()->music) return;
    // Registers only when the flag is about to turn true: a reset clears it and the list together,
    // so the next track registers again.
    if (!hasPlay) shared_state::onReset([] { hasPlay = false; });
    hasPlay = true;
    AudioEngine::instance().playBackgroundMusic(GetMusicFile(name));
}

void AudioManager::pauseBgMusic() {
    AudioEngine::instance().pauseBackgroundMusic();
}

void AudioManager::stopBgMusic() {
    // Leaves hasPlay as it was, so after a played track resumeBgMusic() resumes rather than
    // starting "game_bg0".
    pauseBgMusic();
}

void AudioManager::resumeBgMusic() {
    if (!QoUserAppInfo::ShareUserAppInfo()->music) return;
    if (hasPlay)
        AudioEngine::instance().resumeBackgroundMusic();
    else
        playBgMusic("game_bg0");
}

void AudioManager::playEffectMusic(const std::string& name) {
    if (!QoUserAppInfo::ShareUserAppInfo()->sound) return;
    AudioEngine::instance().playEffect(GetMusicFile(name));
}

void AudioManager::pauseAllEffects() {
    AudioEngine::instance().pauseAllEffects();
}

void AudioManager::resumeAllEffects() {
    AudioEngine::instance().resumeAllEffects();
}
