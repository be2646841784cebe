#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResolvedPaths.h"
#include "engine/audio/AudioRecord.h"

namespace engine {

class Mixer;

// What plays the sound: nothing yet (the output opens on first use), the system's sound
// device, a silent device that decodes and mixes like a real one, or nothing at all while the
// record goes on (a headless run, or not even the silent device would open).
enum class AudioOutput { Closed, Device, Silent, RecordOnly };

const char* outputName(AudioOutput output);

// Background music and sound effects on SDL2_mixer. Files are resource names resolved
// through FileUtils ("audio/ef_click.ogg") or paths. A file that is missing or cannot be
// decoded is logged once and otherwise ignored. Whatever the output, every sound that plays
// is written to the record in the same way, so tests read what the player would hear.
// Engine thread only.
class AudioEngine {
public:
    static AudioEngine& instance();
    // Closes the output and forgets every sound, the music state and the record (the end of
    // the program, a fresh test case).
    static void end();
    // Stops every sound and forgets the music state, the volumes and the record, but keeps
    // the output open and the sounds loaded: a fresh start without the cost of opening a
    // device again. (A director purge goes further: the whole engine goes, see Context.)
    void reset();

    // Silence (the --mute flag, tests): no sound device is opened; everything else, the
    // record too, goes on as before. Switching while music plays carries the track over.
    void setSilent(bool silent);
    bool isSilent() const { return silent_; }
    // A headless run: nobody hears it, so no output opens at all, not even the silent device a
    // muted run mixes on (opening and closing that one is most of a short run's start-up).
    // Sounds are still checked as a device would decode them, so the record is the same.
    // Switching while music plays carries the track over, as with setSilent.
    void setHeadless(bool headless);
    bool isHeadless() const { return headless_; }
    AudioOutput output() const;

    // ---- background music: one track at a time, always looping ----
    void preloadBackgroundMusic(const std::string& file);
    // Starts `file` from its beginning, replacing whatever track played or was paused.
    void playBackgroundMusic(const std::string& file);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // A track was started and is neither paused nor stopped.
    bool isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }
    // The track started last and not stopped since, paused or not; empty when none.
    const std::string& backgroundMusic() const { return music_; }
    void setBackgroundMusicVolume(float volume);  // 0..1
    float backgroundMusicVolume() const { return musicVolume_; }

    // ---- effects: played once each, several at a time ----
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // An id for stopEffect, or 0 when nothing plays (missing or undecodable file).
    int playEffect(const std::string& file);
    // Cuts the effect short if it still sounds. Not recorded: whether it was still sounding
    // depends on the wall clock, and the record must not.
    void stopEffect(int id);
    // Effects played while paused still sound (a click on the pause dialog).
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    bool areEffectsPaused() const { return effectsPaused_; }
    void setEffectsVolume(float volume);  // 0..1
    float effectsVolume() const { return effectsVolume_; }

    const AudioRecord& record() const { return record_; }
    // How many music tracks were decoded for a device since the engine was made: none in a
    // muted or headless run, whose music is only checked and recorded.
    int musicTracksDecoded() const;
    void clearRecord() { record_.clear(); }

private:
    AudioEngine();
    ~AudioEngine();
    friend class Context;
    friend std::default_delete<AudioEngine>;

    Mixer& mixer();  // opened on first use
    // The path of a file, or empty (logged once) when it is missing.
    // The file's full path, or null when there is none. Paths are kept once found (a battle
    // plays the same few effects many times a second) until the file roots change.
    const std::string* resolve(const std::string& file);
    // The file loaded into the mixer: its full path, or null (logged once) when it cannot be.
    const std::string* loadMusic(const std::string& file);
    const std::string* loadEffect(const std::string& file);
    void restartMusic();
    // After a change of silence or headlessness: the next sound opens the output asked for.
    void reopen();

    std::unique_ptr<Mixer> mixer_;
    AudioRecord record_;
    bool silent_ = false;
    bool headless_ = false;
    std::string music_;       // the name the game gave
    ResolvedPaths resolved_;  // name -> full path, kept for the next plays
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<int> channels_;  // the id of the effect last started on each channel
    int nextEffectId_ = 1;
};

}  // namespace engine
