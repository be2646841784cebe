#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One thing the audio engine did, as the game would hear it. `file` is the name the game
// passed ("audio/ef_click.ogg"); it is empty for the kinds that act on every effect.
struct AudioEvent {
    enum class Kind {
        MusicPreloaded,
        MusicStarted,  // always looping
        MusicPaused,
        MusicResumed,
        MusicStopped,
        EffectPreloaded,
        EffectPlayed,
        EffectsPaused,
        EffectsResumed,
        EffectsStopped,
    };
    Kind kind;
    std::string file;

    bool operator==(const AudioEvent&) const = default;
};

const char* kindName(AudioEvent::Kind kind);

// What the audio engine played, kept the same whether a sound card, a silent device or no
// device at all is behind it, so a test can ask "did the click play once?" anywhere. Only
// what actually happened is written: a file that is missing or cannot be decoded is not,
// and pausing music that is not playing is not either. The event list keeps the latest
// kMaxEvents; the counts are exact. A battle plays the same few names over and over, so
// each name is kept once and an event is a kind and a name's number: adding one allocates
// nothing once its name is known.
class AudioRecord {
public:
    static constexpr size_t kMaxEvents = 4096;

    void add(AudioEvent::Kind kind, const std::string& file = {});
    void clear();

    // The kept events, oldest first (made on each call: for tests and messages).
    std::deque<AudioEvent> events() const;
    int count(AudioEvent::Kind kind, const std::string& file = {}) const;
    int effectPlays(const std::string& file) const { return count(AudioEvent::Kind::EffectPlayed, file); }
    int musicStarts(const std::string& file) const { return count(AudioEvent::Kind::MusicStarted, file); }
    // Every event on one line, for failure messages: "MusicStarted audio/game_bg0.ogg, ...".
    std::string describe() const;

private:
    struct Entry {
        AudioEvent::Kind kind;
        size_t name;  // into names_
    };
    size_t nameNumber(const std::string& file);

    std::vector<std::string> names_;
    std::map<std::string, size_t, std::less<>> numbers_;  // name -> its number in names_
    std::vector<Entry> ring_;                             // up to kMaxEvents, oldest at start_
    size_t start_ = 0;
    std::map<std::pair<AudioEvent::Kind, size_t>, int> counts_;
};

}  // namespace engine
