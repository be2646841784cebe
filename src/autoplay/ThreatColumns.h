#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

struct Threat;

// The threats a pilot sees, one column per quantity (where each is at the first frame, how it
// moves, how near it touches) and padded with far-off blanks to whole blocks of kBlock, so
// that the quick look over all of them runs a block at a time.
class ThreatColumns {
public:
    static constexpr size_t kBlock = 4;

    void fill(const std::vector<Threat>& threats);
    size_t size() const { return size_; }

    // Marks the threats that, along a straight stretch of the craft's course (at frame t it is
    // at start + rate * (t - 1), for frames from..to), come within their reach plus `extra` on
    // each axis at one end of the stretch or between its ends on that axis alone (kNear), and
    // within their reach plus touchExtra so (kMayTouch). Never leaves a mark off a threat whose
    // box distance is within that at some frame there; a threat with neither gets 0.
    static constexpr int32_t kNear = 1, kMayTouch = 2;
    void markNear(engine::Vec2 start, engine::Vec2 rate, int from, int to, float extra, float touchExtra,
                  std::vector<int32_t>& marks) const;

private:
    size_t size_ = 0;
    std::vector<float> x_, y_, vx_, vy_, reach_;
};
