#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "host/desktop/InputScript.h"

namespace host {

// What the player holds at a moment, followed from every input heard: the keys and pad
// buttons down, the stick's axes off their centre, and whether the finger is down. A
// recording that begins at a battle's start hands the battle what is held as it begins.
class HeldInput {
public:
    void hear(const InputEvent& event);

    // Events at `frame` that put the keys, buttons and stick as they are held now: keys by
    // code, then buttons (both as held, down without a press), then axes. The finger is not among them: the
    // screen it went down on is gone.
    std::vector<InputEvent> asEvents(uint64_t frame) const;
    bool fingerDown() const { return fingerDown_; }

private:
    std::set<int> keys_;
    std::set<int> buttons_;
    std::map<int, float> axes_;  // only those off centre
    bool fingerDown_ = false;
};

}  // namespace host
