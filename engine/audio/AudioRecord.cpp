#include "engine/audio/AudioRecord.h"

namespace engine {

const char* kindName(AudioEvent::Kind kind) {
    using Kind = AudioEvent::Kind;
    switch (kind) {
        case Kind::MusicPreloaded:
            return "MusicPreloaded";
        case Kind::MusicStarted:
            return "MusicStarted";
        case Kind::MusicPaused:
            return "MusicPaused";
        case Kind::MusicResumed:
            return "MusicResumed";
        case Kind::MusicStopped:
            return "MusicStopped";
        case Kind::EffectPreloaded:
            return "EffectPreloaded";
        case Kind::EffectPlayed:
            return "EffectPlayed";
        case Kind::EffectsPaused:
            return "EffectsPaused";
        case Kind::EffectsResumed:
            return "EffectsResumed";
        case Kind::EffectsStopped:
            return "EffectsStopped";
    }
    return "?";
}

void AudioRecord::add(AudioEvent::Kind kind, const std::string& file) {
    events_.push_back({kind, file});
    if (events_.size() > kMaxEvents) events_.pop_front();
    ++counts_[{kind, file}];
}

void AudioRecord::clear() {
    events_.clear();
    counts_.clear();
}

int AudioRecord::count(AudioEvent::Kind kind, const std::string& file) const {
    auto it = counts_.find({kind, file});
    return it == counts_.end() ? 0 : it->second;
}

std::string AudioRecord::describe() const {
    std::string out;
    for (const AudioEvent& event : events_) {
        if (!out.empty()) out += ", ";
        out += kindName(event.kind);
        if (!event.file.empty()) out += ' ' + event.file;
    }
    return out;
}

}  // namespace engine
