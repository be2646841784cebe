#include "data/SharedState.h"

#include <algorithm>
#include <vector>

#include "data/GameState.h"
#include "engine/core/Log.h"

namespace shared_state {
namespace {

struct Registry {
    std::vector<Reset> resets;  // in order of registration, since the last resetAll
    bool resetting = false;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void onReset(Reset reset) {
    Registry& r = registry();
    if (r.resetting) engine::Log::error("shared state: something was made during a reset and outlives it");
    if (!reset || std::find(r.resets.begin(), r.resets.end(), reset) != r.resets.end()) return;
    r.resets.push_back(reset);
}

void resetAll() {
    Registry& r = registry();
    if (r.resetting) return;  // a reset that asks for every reset: the one under way does it
    r.resetting = true;
    // What was made is forgotten once; anything registering from here on is for the next reset.
    std::vector<Reset> resets;
    resets.swap(r.resets);
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset)
        (*reset)();
    GameState::destroyCurrent();
    r.resetting = false;
}

bool isResetting() {
    return registry().resetting;
}

}  // namespace shared_state
