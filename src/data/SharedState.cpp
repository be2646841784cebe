#include "data/SharedState.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace shared_state {
namespace {

struct Registry {
    std::vector<Reset> resets;  // in order of registration
    bool resetting = false;
    bool madeAnew = false;  // something registered (was made) during the current round
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void onReset(Reset reset) {
    Registry& r = registry();
    if (r.resetting) r.madeAnew = true;
    if (!reset || std::find(r.resets.begin(), r.resets.end(), reset) != r.resets.end()) return;
    r.resets.push_back(reset);
}

void resetAll() {
    Registry& r = registry();
    if (r.resetting) return;  // a reset that asks for every reset: the round under way does it
    r.resetting = true;
    // Each round makes at most what the one before it reset; a few rounds settle any chain.
    constexpr int kMaxRounds = 4;
    int round = 0;
    do {
        r.madeAnew = false;
        // By index: a reset may register another, which joins at the end and runs next round.
        for (size_t i = r.resets.size(); i-- > 0;)
            r.resets[i]();
    } while (r.madeAnew && ++round < kMaxRounds);
    if (r.madeAnew)
        engine::Log::error(
            "shared state: still made anew after every reset; something keeps remaking itself");
    r.resetting = false;
}

}  // namespace shared_state
