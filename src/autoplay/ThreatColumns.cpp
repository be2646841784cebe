#include "autoplay/ThreatColumns.h"

#include <algorithm>
#include <cstring>

#include "autoplay/CourseJudge.h"

void ThreatColumns::fill(const std::vector<Threat>& threats) {
    size_ = threats.size();
    const size_t padded = (size_ + kBlock - 1) / kBlock * kBlock;
    // A blank sits too far off for any course and touches nothing.
    x_.assign(padded, 1e9f);
    y_.assign(padded, 1e9f);
    vx_.assign(padded, 0);
    vy_.assign(padded, 0);
    reach_.assign(padded, 0);
    for (size_t i = 0; i < size_; ++i) {
        const Threat& threat = threats[i];
        x_[i] = threat.at.x + threat.velocity.x;
        y_[i] = threat.at.y + threat.velocity.y;
        vx_[i] = threat.velocity.x;
        vy_[i] = threat.velocity.y;
        reach_[i] = threat.reach;
    }
}

namespace {

// Four floats, or four yes/no answers (all bits set for yes), worked on at once. GCC and Clang
// both know these, and the compiler is free to do them a lane at a time where it must.
using Floats = float __attribute__((vector_size(4 * sizeof(float))));
using Answers = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
static_assert(ThreatColumns::kBlock == 4);

Floats load(const float* from) {
    Floats lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

Floats all(float value) {
    return Floats{value, value, value, value};
}

}  // namespace

void ThreatColumns::markNear(engine::Vec2 start, engine::Vec2 rate, int from, int to, float extra,
                             float touchExtra, std::vector<int32_t>& marks) const {
    const Floats first = all(static_cast<float>(from - 1)), last = all(static_cast<float>(to - 1));
    marks.resize(x_.size());
    for (size_t block = 0; block < x_.size(); block += kBlock) {
        const Floats reach = load(&reach_[block]);
        const Floats limit = reach + extra, touch = reach + touchExtra;
        const Floats ox = start.x - load(&x_[block]), rx = rate.x - load(&vx_[block]);
        const Floats oy = start.y - load(&y_[block]), ry = rate.y - load(&vy_[block]);
        const Floats x0 = ox + rx * first, x1 = ox + rx * last;
        const Floats y0 = oy + ry * first, y1 = oy + ry * last;
        // An axis comes near unless both ends are beyond the limit on the same side.
        const Answers nearX = ((x0 <= limit) | (x1 <= limit)) & ((x0 >= -limit) | (x1 >= -limit));
        const Answers nearY = ((y0 <= limit) | (y1 <= limit)) & ((y0 >= -limit) | (y1 >= -limit));
        const Answers touchX = ((x0 <= touch) | (x1 <= touch)) & ((x0 >= -touch) | (x1 >= -touch));
        const Answers touchY = ((y0 <= touch) | (y1 <= touch)) & ((y0 >= -touch) | (y1 >= -touch));
        const Answers mark = (nearX & nearY & kNear) | (touchX & touchY & kMayTouch);
        std::memcpy(&marks[block], &mark, sizeof mark);
    }
}
