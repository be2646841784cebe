#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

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
// kMaxEvents; the counts are exact.
class AudioRecord {
public:
    static constexpr size_t kMaxEvents = 4096;

    void add(AudioEvent::Kind kind, const std::string& file = {});
    void clear();

    const std::deque<AudioEvent>& events() const { return events_; }
    int count(AudioEvent::Kind kind, const std::string& file = {}) const;
    int effectPlays(const std::string& file) const { return count(AudioEvent::Kind::EffectPlayed, file); }
    int musicStarts(const std::string& file) const { return count(AudioEvent::Kind::MusicStarted, file); }
    // Every event on one line, for failure messages: "MusicStarted audio/game_bg0.ogg, ...".
    std::string describe() const;

private:
    std::deque<AudioEvent> events_;
    std::map<std::pair<AudioEvent::Kind, std::string>, int> counts_;
};

}  // namespace engine
