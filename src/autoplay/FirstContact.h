#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"

// Two things moving in straight lines, whole frames at a time, seen from one of them: at frame t
// the other is at offset + drift * t. Distances are box distances (the larger of the two axis
// gaps between centres), the way the battle tells a hit between squares.
struct RelativeCourse {
    engine::Vec2 offset;
    engine::Vec2 drift;

    float boxDistanceAt(int frame) const {
        const float t = static_cast<float>(frame);
        return std::max(std::fabs(offset.x + drift.x * t), std::fabs(offset.y + drift.y * t));
    }
};

// The first whole frame in [from, to] at which the box distance is at most `reach` (the two
// squares touch), or -1 when they stay apart over those frames. Found directly from the lines,
// without stepping through the frames.
int firstContact(const RelativeCourse& course, float reach, int from, int to);

// The least of boxDistanceAt(t) + lean * t over the whole frames t in [from, to] (a later gap
// weighs less by lean a frame). Found at the bends of the distance, without stepping; from > to
// gives the largest float.
float narrowestGap(const RelativeCourse& course, float lean, int from, int to);

// Whether the box distance can fall below limit + growth * t at some moment t in [from, to]:
// the test that lets a threat be left out when even a craft moving growth points a frame
// towards it from anywhere cannot bring it near. Never says no when some whole frame says yes.
bool canComeWithin(const RelativeCourse& course, float limit, float growth, int from, int to);

// Whether each axis gap on its own gets within limit somewhere in [from, to]: a quick look at
// the two ends, true whenever the box distance is within limit at some frame there (and often
// when it is not).
inline bool mayComeWithin(const RelativeCourse& course, float limit, int from, int to) {
    const float first = static_cast<float>(from), last = static_cast<float>(to);
    auto reaches = [limit](float start, float end) {
        return std::min(start, end) <= limit && std::max(start, end) >= -limit;
    };
    const engine::Vec2 a = course.offset, b = course.drift;
    return reaches(a.x + b.x * first, a.x + b.x * last) && reaches(a.y + b.y * first, a.y + b.y * last);
}
