/*
 * Logs audio events in a ring of fixed size and counts them per kind and file. add() turns the
 * file name into a number through names_ and numbers_, stores it with the kind in ring_ and raises
 * the count for that pair. events() and describe() turn numbers back into names, while count()
 * reads the totals, which outlive events that fell out of the ring.
 */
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

size_t AudioRecord::nameNumber(const std::string& file) {
    if (auto known = numbers_.find(file); known != numbers_.end()) return known->second;
    names_.push_back(file);
    return numbers_.emplace(file, names_.size() - 1).first->second;
}

void AudioRecord::add(AudioEvent::Kind kind, const std::string& file) {
    Entry entry{kind, nameNumber(file)};
    if (ring_.capacity() == 0) ring_.reserve(kMaxEvents);  // once: the ring never grows again
    if (ring_.size() < kMaxEvents) {
        ring_.push_back(entry);
    } else {
        // The 4097th event overwrites slot 0 and moves start_ to 1; events() then reads slots 1 to
        // 4095 and slot 0 last.
        ring_[start_] = entry;  // the oldest falls off
        start_ = (start_ + 1) % kMaxEvents;
    }
    ++counts_[{kind, entry.name}];
}

void AudioRecord::clear() {
    // names_ and numbers_ are kept, so numbers already given stay valid, and the ring keeps its
    // reserved memory.
    ring_.clear();
    start_ = 0;
    counts_.clear();
}

std::deque<AudioEvent> AudioRecord::events() const {
    std::deque<AudioEvent> out;
    for (size_t i = 0; i < ring_.size(); ++i) {
        // Until the ring is full start_ is 0, so the slots come out in plain order.
        const Entry& entry = ring_[(start_ + i) % ring_.size()];
        out.push_back({entry.kind, names_[entry.name]});
    }
    return out;
}

int AudioRecord::count(AudioEvent::Kind kind, const std::string& file) const {
    auto number = numbers_.find(file);
    // Looked up without nameNumber(), so asking about an unknown file adds no name.
    if (number == numbers_.end()) return 0;
    auto it = counts_.find({kind, number->second});
    return it == counts_.end() ? 0 : it->second;
}

std::string AudioRecord::describe() const {
    std::string out;
    for (const AudioEvent& event : events()) {
        if (!out.empty()) out += ", ";
        out += kindName(event.kind);
        if (!event.file.empty()) out += ' ' + event.file;
    }
    return out;
}

}  // namespace engine
