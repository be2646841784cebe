/*
 * Drives SDL_mixer through one output at a time, whose kind decides which calls reach the library.
 * The output is chosen first; loading then fills two maps keyed by path, and the play calls look
 * sounds up there. A null pointer in a map means the file was checked but not decoded, and playing
 * it does nothing. Load only once an output is chosen: an entry made earlier would stay null after
 * a device opens. Closing empties both maps.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/QuietSoundLibraries.h"
#include "engine/audio/SoundCheck.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Out-of-range volumes are clamped, then rounded to SDL_mixer's integer scale, whose maximum is
// 128: 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioOutput Mixer::open(bool silent) {
    if (output_ != AudioOutput::Closed) return output_;
    std::string why;
    // Must run before the driver is tried, since the libraries complain while a device is being
    // opened.
    if (!silent) quietSoundLibraries();
    if (!silent && openDriver(nullptr, why)) {
        output_ = AudioOutput::Device;
        Log::info(format("audio: playing through SDL's %s driver", SDL_GetCurrentAudioDriver()));
    } else {
        // Once a run: a device that was not there at start is not there later either.
        static bool said = false;
        // The silent test comes first so that a silent run does not use up the single message.
        if (!silent && !std::exchange(said, true))
            Log::info(format("audio: no sound device (%s); sounds play silently", why.c_str()));
        std::string dummyWhy;
        if (openDriver("dummy", dummyWhy)) {
            output_ = AudioOutput::Silent;
        } else {
            output_ = AudioOutput::RecordOnly;
            Log::warn(format("audio: not even SDL's dummy driver opens (%s); sounds are only recorded",
                             dummyWhy.c_str()));
        }
    }
    // Volumes set while nothing was open were only stored, so the new output gets them here.
    setMusicVolume(musicVolume_);
    setEffectsVolume(effectsVolume_);
    return output_;
}

AudioOutput Mixer::openWithoutDevice() {
    if (output_ == AudioOutput::Closed) output_ = AudioOutput::RecordOnly;
    return output_;
}

bool Mixer::openDriver(const char* driver, std::string& why) {
    // The hint outranks $SDL_AUDIODRIVER only while the subsystem starts.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        why = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts, so the mixer's format is the same on any device.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        why = Mix_GetError();
        // Shut down again so that the next attempt starts the subsystem afresh and its dummy hint
        // takes effect.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::warnOnce("audio-no-ogg", format("audio: SDL_mixer has no OGG decoder (%s)", Mix_GetError()));
    Mix_AllocateChannels(kChannels);
    return true;
}

void Mixer::close() {
    if (output_ == AudioOutput::Closed) return;
    // Sounds are freed while the mixer is still open, and SDL's audio goes down last, the reverse
    // of openDriver. Mix_FreeMusic ignores the null entries of a silent output. RecordOnly opened
    // nothing, so there is nothing to undo.
    if (mixing()) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, music] : music_)
            Mix_FreeMusic(music);
        for (auto& [path, chunk] : effects_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music_.clear();
    effects_.clear();
    output_ = AudioOutput::Closed;
}

bool Mixer::loadMusic(const std::string& path, std::string& why) {
    if (music_.count(path)) return true;
    Mix_Music* music = nullptr;
    // Nobody hears a silent device's music, and decoding a track while it loops is most of
    // what a muted run would spend on sound: it is only checked, as with no device at all.
    if (output_ == AudioOutput::Device) {
        music = Mix_LoadMUS(path.c_str());
        if (!music) {
            why = Mix_GetError();
            return false;
        }
        ++musicDecoded_;
    } else if (!isDecodableSound(path, why)) {
        return false;
    }
    music_[path] = music;
    return true;
}

bool Mixer::loadEffect(const std::string& path, std::string& why) {
    if (effects_.count(path)) return true;
    Mix_Chunk* chunk = nullptr;
    // Unlike music, effects are decoded for the silent device too, so they occupy channels there
    // as on a real one.
    if (mixing()) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            why = Mix_GetError();
            return false;
        }
    } else if (!isDecodableSound(path, why)) {
        return false;
    }
    effects_[path] = chunk;
    return true;
}

void Mixer::unloadEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    if (it->second) Mix_FreeChunk(it->second);  // halts the channels playing it first
    effects_.erase(it);
}

void Mixer::playMusic(const std::string& path) {
    auto it = music_.find(path);
    if (it == music_.end() || !it->second) return;
    if (Mix_PlayMusic(it->second, -1) != 0)
        Log::warnOnce("audio-play:" + path,
                      format("audio: cannot play %s: %s", path.c_str(), Mix_GetError()));
}

void Mixer::pauseMusic() {
    if (mixing()) Mix_PauseMusic();
}

void Mixer::resumeMusic() {
    if (mixing()) Mix_ResumeMusic();
}

void Mixer::stopMusic() {
    if (mixing()) Mix_HaltMusic();
}

int Mixer::playEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it == effects_.end() || !it->second) return -1;
    int channel = Mix_PlayChannel(-1, it->second, 0);
    // With all 32 channels busy, a 33rd effect halts the one started longest ago and takes over
    // its channel. If none can be had, the result stays -1.
    if (channel < 0) {
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, it->second, 0);
        }
    }
    return channel;
}

void Mixer::stopChannel(int channel) {
    // SDL_mixer reads -1 as every channel, so passing on playEffect's failure value would cut off
    // all effects.
    if (mixing() && channel >= 0) Mix_HaltChannel(channel);
}

void Mixer::pauseEffects() {
    if (mixing()) Mix_Pause(-1);
}

void Mixer::resumeEffects() {
    if (mixing()) Mix_Resume(-1);
}

void Mixer::stopEffects() {
    if (mixing()) Mix_HaltChannel(-1);
}

void Mixer::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (mixing()) Mix_VolumeMusic(mixerVolume(volume));
}

void Mixer::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Here -1 sets every channel, so effects already sounding change too and later ones start at
    // this level.
    if (mixing()) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine
