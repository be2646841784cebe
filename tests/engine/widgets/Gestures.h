#pragma once
#include "tests/support/Harness.h"

namespace engine {

// Finger gestures the scrolling widgets' tests share, one move per frame.

// Down at `from`, to `to` in `steps` frames, then held still for two frames before lifting:
// a drag that ends at rest, so nothing is flung.
inline void dragAndRest(Harness& h, Vec2 from, Vec2 to, int steps = 10) {
    h.touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        h.step();
        h.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    h.step(2);
    h.touchEnd(to);
}

// The same, but lifted while still moving: the last frame's travel becomes a fling.
inline void flick(Harness& h, Vec2 from, Vec2 to, int steps = 5) {
    h.touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        h.step();
        h.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    h.touchEnd(to);
}

}  // namespace engine
