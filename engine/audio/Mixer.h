#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// SDL2_mixer behind the audio engine: opens an output, keeps the decoded sounds by path and
// plays them. It knows nothing of resource names or of the record. Every sound is freed
// when the output closes, so switching outputs means loading again.
class Mixer {
public:
    static constexpr int kChannels = 32;

    Mixer() = default;
    ~Mixer() { close(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens an output if none is open and returns the one in use: the system's sound device
    // unless `silent`; SDL's dummy driver (the same decoding and mixing, no sound) when
    // silence is asked for or there is no device; with not even that, RecordOnly, where
    // nothing is decoded or played and a file counts as loaded when it reads as a sound
    // SDL_mixer would decode (SoundCheck.h).
    AudioOutput open(bool silent);
    // RecordOnly at once, without trying any device: for a run that nobody hears.
    AudioOutput openWithoutDevice();
    void close();
    AudioOutput output() const { return output_; }

    // Paths of existing files. False (with the decoder's reason in `why`) when the file
    // cannot be decoded; a loaded sound is kept until unloaded or the output closes. Music
    // is only decoded for the sound device: on the silent one it is checked as in RecordOnly.
    bool loadMusic(const std::string& path, std::string& why);
    bool loadEffect(const std::string& path, std::string& why);
    void unloadEffect(const std::string& path);

    // Loops a loaded track forever, replacing the one that played.
    void playMusic(const std::string& path);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();

    // Plays a loaded effect once on a free channel, taking the oldest busy one when all are
    // taken. The channel, or -1 when none could be had (always -1 in RecordOnly).
    int playEffect(const std::string& path);
    void stopChannel(int channel);
    void pauseEffects();
    void resumeEffects();
    void stopEffects();

    void setMusicVolume(float volume);  // 0..1
    void setEffectsVolume(float volume);

    // How many tracks were handed to the decoder since the mixer was made.
    int musicDecoded() const { return musicDecoded_; }

private:
    bool openDriver(const char* driver, std::string& why);
    bool mixing() const { return output_ == AudioOutput::Device || output_ == AudioOutput::Silent; }

    AudioOutput output_ = AudioOutput::Closed;
    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    int musicDecoded_ = 0;
};

}  // namespace engine
