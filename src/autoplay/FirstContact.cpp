#include "autoplay/FirstContact.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vec2;

namespace {

constexpr float kNever = std::numeric_limits<float>::max();

// The moments t (real) at which |at + rate * t| <= reach, as [low, high]; empty when low > high.
struct Span {
    float low = -kNever, high = kNever;
};

Span withinOnOneAxis(float at, float rate, float reach) {
    if (rate == 0) return std::fabs(at) <= reach ? Span{} : Span{kNever, -kNever};
    float a = (-reach - at) / rate, b = (reach - at) / rate;
    return {std::min(a, b), std::max(a, b)};
}

// Tightens [low, high] to the moments at which rate * t <= bound.
void keepWhere(float rate, float bound, float& low, float& high) {
    if (rate > 0)
        high = std::min(high, bound / rate);
    else if (rate < 0)
        low = std::max(low, bound / rate);
    else if (bound < 0)
        low = kNever;
}

}  // namespace

int firstContact(const RelativeCourse& course, float reach, int from, int to) {
    if (from > to) return -1;
    const Span x = withinOnOneAxis(course.offset.x, course.drift.x, reach);
    const Span y = withinOnOneAxis(course.offset.y, course.drift.y, reach);
    const float low = std::max({x.low, y.low, static_cast<float>(from)});
    const float high = std::min({x.high, y.high, static_cast<float>(to)});
    // A frame of slack on each side: the lines are solved in floats, the frames are then
    // checked one by one the way a step-by-step look would check them.
    if (low > high + 1) return -1;
    const int guess = static_cast<int>(std::ceil(std::min(low, static_cast<float>(to))));
    for (int frame = std::max(from, guess - 1); frame <= std::min(to, guess + 1); ++frame)
        if (course.boxDistanceAt(frame) <= reach) return frame;
    return -1;
}

float narrowestGap(const RelativeCourse& course, float lean, int from, int to) {
    if (from > to) return kNever;
    const Vec2 a = course.offset, b = course.drift;
    // The distance plus the lean is convex and straight between its bends: where an axis gap
    // crosses zero and where the two axis gaps are equal. Its least value over whole frames
    // lies at a whole frame beside a bend, or at an end.
    float bends[4];
    int count = 0;
    auto bend = [&](float numerator, float denominator) {
        if (denominator == 0) return;
        float t = numerator / denominator;
        if (t > static_cast<float>(from) && t < static_cast<float>(to)) bends[count++] = t;
    };
    bend(-a.x, b.x);
    bend(-a.y, b.y);
    bend(a.y - a.x, b.x - b.y);
    bend(-(a.x + a.y), b.x + b.y);
    auto at = [&](int frame) { return course.boxDistanceAt(frame) + lean * static_cast<float>(frame); };
    float least = std::min(at(from), at(to));
    for (int i = 0; i < count; ++i) {
        const int below = static_cast<int>(std::floor(bends[i]));
        least = std::min({least, at(below), at(std::min(below + 1, to))});
    }
    return least;
}

bool canComeWithin(const RelativeCourse& course, float limit, float growth, int from, int to) {
    if (from > to) return false;
    // A little more than asked, so that rounding never leaves out a frame that comes near.
    const float slack = 1e-3f * (1 + limit);
    float low = static_cast<float>(from), high = static_cast<float>(to);
    const Vec2 a = course.offset, b = course.drift;
    // |a + b t| <= limit + growth t on each axis, as two straight conditions each.
    keepWhere(b.x - growth, limit + slack - a.x, low, high);
    keepWhere(-b.x - growth, limit + slack + a.x, low, high);
    keepWhere(b.y - growth, limit + slack - a.y, low, high);
    keepWhere(-b.y - growth, limit + slack + a.y, low, high);
    return low <= high + slack;
}
