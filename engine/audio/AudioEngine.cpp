/*
 * Plays music and effects through a Mixer and records what was asked of it. Calls that need sound
 * go through mixer(), which opens the output on first use; pausing, stopping and volume use mixer_
 * directly and so never open it. The engine keeps its own state beside the mixer: the current
 * music name, the pause flags and the effect id last started on each channel. That state lets
 * music restart when the output is reopened in another mode.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/assets/FileUtils.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/services/Context.h"

namespace engine {
namespace {

using Kind = AudioEvent::Kind;

}  // namespace

const char* outputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Closed:
            return "closed";
        case AudioOutput::Device:
            return "device";
        case AudioOutput::Silent:
            return "silent";
        case AudioOutput::RecordOnly:
            return "record only";
    }
    return "?";
}

// One slot per mixer channel, holding the id of the effect last started there, or 0 for none.
AudioEngine::AudioEngine() : mixer_(std::make_unique<Mixer>()), channels_(Mixer::kChannels) {}

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::instance() {
    return Context::current().audio();
}

void AudioEngine::end() {
    Context::endAudio();
}

// nextEffectId_ is left counting, so an id handed out before the reset cannot stop a later sound.
void AudioEngine::reset() {
    mixer_->stopMusic();
    mixer_->resumeEffects();  // a paused channel would stay paused for the next sound
    mixer_->stopEffects();
    music_.clear();
    musicPaused_ = false;
    effectsPaused_ = false;
    std::fill(channels_.begin(), channels_.end(), 0);
    setBackgroundMusicVolume(1);
    setEffectsVolume(1);
    record_.clear();
}

AudioOutput AudioEngine::output() const {
    return mixer_->output();
}

int AudioEngine::musicTracksDecoded() const {
    return mixer_->musicDecoded();
}

Mixer& AudioEngine::mixer() {
    // As long as the output reports Closed, each call tries to open it again. Headless wins over
    // silent.
    if (mixer_->output() == AudioOutput::Closed) {
        if (headless_)
            mixer_->openWithoutDevice();
        else
            mixer_->open(silent_);
    }
    return *mixer_;
}

void AudioEngine::setSilent(bool silent) {
    if (silent == silent_) return;
    silent_ = silent;
    reopen();
}

void AudioEngine::setHeadless(bool headless) {
    if (headless == headless_) return;
    headless_ = headless;
    reopen();
}

void AudioEngine::reopen() {
    if (mixer_->output() == AudioOutput::Closed) return;  // opens as asked on first use
    mixer_->close();
    // Ids given out before the close must not stop sounds started after it.
    std::fill(channels_.begin(), channels_.end(), 0);
    if (!music_.empty()) restartMusic();
}

// Plays the current music again after a reopen and restores its pause. No MusicStarted event is
// recorded, since the game did not ask for a new start.
void AudioEngine::restartMusic() {
    const std::string* path = loadMusic(music_);
    if (!path) return;
    mixer().playMusic(*path);
    if (musicPaused_) mixer().pauseMusic();
}

// The pointer is valid until the next lookup, so callers use it at once and do not keep it.
const std::string* AudioEngine::resolve(const std::string& file) {
    const std::string* path = resolved_.find(file);
    if (!path) Log::warnOnce("audio-missing:" + file, format("audio: no file for %s", file.c_str()));
    return path;
}

// Returns the resolved path rather than a bool, so the caller can play it without a second lookup.
// Loading opens the output if it is closed.
const std::string* AudioEngine::loadMusic(const std::string& file) {
    const std::string* path = resolve(file);
    if (!path) return nullptr;
    std::string why;
    if (mixer().loadMusic(*path, why)) return path;
    Log::warnOnce("audio-bad:" + *path, format("audio: cannot decode %s: %s", path->c_str(), why.c_str()));
    return nullptr;
}

const std::string* AudioEngine::loadEffect(const std::string& file) {
    const std::string* path = resolve(file);
    if (!path) return nullptr;
    std::string why;
    if (mixer().loadEffect(*path, why)) return path;
    Log::warnOnce("audio-bad:" + *path, format("audio: cannot decode %s: %s", path->c_str(), why.c_str()));
    return nullptr;
}

// ---- background music ----

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (loadMusic(file)) record_.add(Kind::MusicPreloaded, file);
}

void AudioEngine::playBackgroundMusic(const std::string& file) {
    const std::string* path = loadMusic(file);
    // When loading fails, the music already playing goes on and music_ still names it.
    if (!path) return;
    mixer().playMusic(*path);
    music_ = file;
    musicPaused_ = false;
    record_.add(Kind::MusicStarted, file);
}

void AudioEngine::pauseBackgroundMusic() {
    if (music_.empty() || musicPaused_) return;
    mixer_->pauseMusic();
    musicPaused_ = true;
    record_.add(Kind::MusicPaused, music_);
}

void AudioEngine::resumeBackgroundMusic() {
    if (music_.empty() || !musicPaused_) return;
    mixer_->resumeMusic();
    musicPaused_ = false;
    record_.add(Kind::MusicResumed, music_);
}

void AudioEngine::stopBackgroundMusic() {
    if (music_.empty()) return;
    mixer_->stopMusic();
    // Recorded before music_ is cleared, because the event carries its name.
    record_.add(Kind::MusicStopped, music_);
    music_.clear();
    musicPaused_ = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Out of range values are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    mixer_->setMusicVolume(musicVolume_);
}

// ---- effects ----

void AudioEngine::preloadEffect(const std::string& file) {
    if (loadEffect(file)) record_.add(Kind::EffectPreloaded, file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Looked up directly rather than through resolve(), so unloading a missing file gives no
    // missing-file warning.
    std::string path = FileUtils::instance().fullPathFor(file);
    if (!path.empty()) mixer_->unloadEffect(path);
}

int AudioEngine::playEffect(const std::string& file) {
    const std::string* path = loadEffect(file);
    if (!path) return 0;
    int id = nextEffectId_++;
    int channel = mixer().playEffect(*path);
    // A reused channel forgets its old id: if effect 8 takes the channel of effect 7,
    // stopEffect(7) finds nothing and leaves 8 playing. With a negative channel the id is still
    // returned but stored nowhere.
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel] = id;
    record_.add(Kind::EffectPlayed, file);
    return id;
}

void AudioEngine::stopEffect(int id) {
    // Ignores the 0 that playEffect returns on failure, which would otherwise match an empty slot.
    if (id <= 0) return;
    auto channel = std::find(channels_.begin(), channels_.end(), id);
    if (channel == channels_.end()) return;
    mixer_->stopChannel(static_cast<int>(channel - channels_.begin()));
    *channel = 0;
}

void AudioEngine::pauseAllEffects() {
    // The flag makes a repeated pause do nothing, so the record gets one event per change.
    if (effectsPaused_) return;
    mixer_->pauseEffects();
    effectsPaused_ = true;
    record_.add(Kind::EffectsPaused);
}

void AudioEngine::resumeAllEffects() {
    if (!effectsPaused_) return;
    mixer_->resumeEffects();
    effectsPaused_ = false;
    record_.add(Kind::EffectsResumed);
}

// Unlike pausing, this is recorded on every call, even when no effect is playing.
void AudioEngine::stopAllEffects() {
    mixer_->stopEffects();
    std::fill(channels_.begin(), channels_.end(), 0);
    record_.add(Kind::EffectsStopped);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    mixer_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
