#pragma once

namespace engine {

// How a repeating timer runs. Written with names at the call (`{.interval = 0.5f, .repeat = 2}`)
// so the two floats and the count cannot be swapped unseen.
struct TimerSettings {
    static constexpr int kRepeatForever = -1;
    float interval = 0;           // seconds between calls; 0 = every frame
    int repeat = kRepeatForever;  // extra calls after the first: repeat n calls n + 1 times
    float delay = 0;              // before the first call; 0 = one interval after scheduling
};

}  // namespace engine
