#include "autoplay/CourseJudge.h"

#include <algorithm>
#include <cmath>

using engine::Size;
using engine::Vec2;

namespace {

// Rounding room for steps that are fastestStep long in a float's arithmetic.
constexpr float kStepSlack = 1e-3f;
// Within this look-ahead, kRoomThatCounts - kLaterCountsLess * t stays above kMargin.
constexpr int kLookAheadThatCrowdingCovers =
    static_cast<int>((CourseJudge::kRoomThatCounts - CourseJudge::kMargin) / CourseJudge::kLaterCountsLess);

}  // namespace

CourseJudge::CourseJudge(Vec2 craft, Vec2 firstVelocity, Size screen, int lookAhead, float fastestStep,
                         const std::vector<Threat>& threats) {
    lookAt(craft, firstVelocity, screen, lookAhead, fastestStep, threats);
}

void CourseJudge::lookAt(Vec2 craft, Vec2 firstVelocity, Size screen, int lookAhead, float fastestStep,
                         const std::vector<Threat>& threats) {
    craft_ = craft;
    low_ = {16.f, 24.f};  // the screen, less a margin for the craft's picture
    high_ = {screen.width - 16.f, screen.height - 24.f};
    lookAhead_ = lookAhead;
    fastestStep_ = fastestStep;
    all_ = threats;
    const Vec2 next = craft + firstVelocity;
    firstFrame_ = {std::clamp(next.x, low_.x, high_.x), std::clamp(next.y, low_.y, high_.y)};
    // From the first frame on, any course stays within growth * (t - 1) of firstFrame_ on each
    // axis: a threat that cannot come near that growing square cannot come near any course.
    const float growth = fastestStep_ + kStepSlack;
    inReach_.clear();
    for (const Threat& threat : threats) {
        const RelativeCourse seen{threat.at - firstFrame_, threat.velocity};
        // Near enough to crowd a course is near enough to hit it too, over any look-ahead
        // shorter than the frames it takes the lean to eat up the room that counts.
        const bool crowds = canComeWithin(seen, threat.reach + kRoomThatCounts - growth,
                                          growth - kLaterCountsLess, 1, lookAhead_);
        if (crowds || (lookAhead_ > kLookAheadThatCrowdingCovers &&
                       canComeWithin(seen, threat.reach + kMargin - growth, growth, 1, lookAhead_)))
            inReach_.push_back(threat);
    }
    inReachColumns_.fill(inReach_);
    allColumnsFilled_ = false;
}

const ThreatColumns& CourseJudge::allColumns() {
    if (!allColumnsFilled_) allColumns_.fill(all_);
    allColumnsFilled_ = true;
    return allColumns_;
}

// The craft's course in at most three straight stretches: both axes moving, then one of them
// held at the screen's edge, then both held.
int CourseJudge::stretchesOf(Vec2 step, Stretch (&stretches)[3]) const {
    // The last frame at which an axis still moves freely, from firstFrame_ at frame 1.
    auto lastFree = [this](float start, float rate, float low, float high) {
        if (rate == 0) return lookAhead_;
        const float edge = rate > 0 ? high : low;
        const float frames = 1 + (edge - start) / rate;
        return frames >= static_cast<float>(lookAhead_) ? lookAhead_ : static_cast<int>(std::floor(frames));
    };
    const int freeX = lastFree(firstFrame_.x, step.x, low_.x, high_.x);
    const int freeY = lastFree(firstFrame_.y, step.y, low_.y, high_.y);
    const Vec2 edge{step.x > 0 ? high_.x : low_.x, step.y > 0 ? high_.y : low_.y};
    auto stretch = [&](int from, int to) {
        // Frames up to `from` on an axis still free move along it; later ones sit at the edge.
        const bool movesX = from <= freeX, movesY = from <= freeY;
        return Stretch{from,
                       to,
                       {movesX ? firstFrame_.x : edge.x, movesY ? firstFrame_.y : edge.y},
                       {movesX ? step.x : 0, movesY ? step.y : 0}};
    };
    int count = 0, from = 1;
    for (int end : {std::min(freeX, freeY), std::max(freeX, freeY), lookAhead_}) {
        if (end < from) continue;
        stretches[count++] = stretch(from, end);
        from = end + 1;
    }
    return count;
}

// Where the course has taken the craft by a frame, added up a frame at a time as the craft
// moves: the judging point is a handful of frames away, and this way two courses that end
// equally near the target compare exactly as the craft's own sums would have them.
Vec2 CourseJudge::positionAt(Vec2 step, int frame) const {
    if (frame <= 0) return craft_;
    Vec2 p = firstFrame_;
    for (int t = 2; t <= frame; ++t) {
        const Vec2 next = p + step;
        p = {std::clamp(next.x, low_.x, high_.x), std::clamp(next.y, low_.y, high_.y)};
    }
    return p;
}

Vec2 CourseJudge::endOfClearCourse(Vec2 step) const {
    const int frame = std::min(kJudgeAt, lookAhead_);
    if (frame <= 0) return craft_;
    const Vec2 end = firstFrame_ + step * static_cast<float>(frame - 1);
    return {std::clamp(end.x, low_.x, high_.x), std::clamp(end.y, low_.y, high_.y)};
}

Outcome CourseJudge::follow(Vec2 step) {
    clearFramesOf(step);
    return outcomeOfLast();
}

int CourseJudge::clearFramesOf(Vec2 step) {
    const bool withinReach = std::max(std::fabs(step.x), std::fabs(step.y)) <= fastestStep_ + kStepSlack;
    const std::vector<Threat>& threats = withinReach ? inReach_ : all_;
    Stretch stretches[3];
    const int count = stretchesOf(step, stretches);
    step_ = step;

    // Each threat along each stretch, but only where it can come near enough to touch or to
    // count as narrow room: a quick look at the ends of the stretch on each axis first. The
    // stretches come in the order of their frames, and the threats in theirs within each.
    const ThreatColumns& columns = withinReach ? inReachColumns_ : allColumns();
    near_.clear();
    for (int k = 0; k < count; ++k) {
        const Stretch& s = stretches[k];
        const float extra =
            std::max(kMargin, kRoomThatCounts - kLaterCountsLess * static_cast<float>(s.from));
        columns.markNear(s.start, s.rate, s.from, s.to, extra, kMargin, marks_);
        // Written for every threat, kept for the marked: no guessing which are.
        size_t kept = near_.size();
        near_.resize(kept + threats.size());
        for (size_t i = 0; i < threats.size(); ++i) {
            const Threat& threat = threats[i];
            // Counted from the first frame, where every course starts from the same place, so
            // that two courses where the craft is in the same place give the same gaps there.
            const Vec2 atFirstFrame = threat.at + threat.velocity;
            near_[kept] = {{s.start - atFirstFrame, s.rate - threat.velocity}, s.from, s.to, i, threat.reach,
                           (marks_[i] & ThreatColumns::kMayTouch) != 0};
            kept += marks_[i] != 0;
        }
        near_.resize(kept);
    }

    // The first hit: the earliest frame, and at that frame the first threat in order, as a
    // frame-by-frame look that stops at the first hit would find it.
    hitFrame_ = lookAhead_ + 1;
    hitBy_ = threats.size();
    for (const Encounter& e : near_) {
        if (!e.mayTouch || e.from >= hitFrame_) continue;
        const int to = std::min(e.to, hitFrame_ - 1);
        const float touching = e.reach + kMargin;
        if (!mayComeWithin(e.course, touching, e.from - 1, to - 1)) continue;
        const int frame = firstContact(e.course, touching, e.from - 1, to - 1);
        if (frame < 0) continue;
        hitFrame_ = frame + 1;
        hitBy_ = e.threat;
    }
    return hitFrame_ - 1;
}

Outcome CourseJudge::outcomeOfLast() const {
    return {hitFrame_ - 1, narrowestOfLast(), judgedOfLast()};
}

Vec2 CourseJudge::judgedOfLast() const {
    return positionAt(step_, std::min({hitFrame_, kJudgeAt, lookAhead_}));
}

float CourseJudge::narrowestOfLast(float narrowEnough) const {
    float narrowest = std::numeric_limits<float>::max();
    // The narrowest gap up to the hit: at the hit's own frame, only the threats looked at
    // before the one that hit (and it) count.
    for (const Encounter& e : near_) {
        const int last = e.threat <= hitBy_ ? std::min(hitFrame_, lookAhead_) : hitFrame_ - 1;
        const int to = std::min(e.to, last);
        if (to < e.from) continue;
        // Frames are counted from the first, so the lean has one frame's worth to add.
        const float gap =
            narrowestGap(e.course, kLaterCountsLess, e.from - 1, to - 1) - e.reach + kLaterCountsLess;
        narrowest = std::min(narrowest, gap);
        if (narrowest < narrowEnough) break;
    }
    return narrowest;
}
