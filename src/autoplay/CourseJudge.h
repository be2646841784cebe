#pragma once
#include <limits>
#include <vector>

#include "autoplay/FirstContact.h"
#include "autoplay/ThreatColumns.h"
#include "engine/core/Geometry.h"

// Something the pilot keeps clear of, as it sees it: where it is, how far it moves a frame
// (it is taken to go on straight), and the centre distance, per axis, at which it touches the
// craft.
struct Threat {
    engine::Vec2 at, velocity;
    float reach = 0;
};

// How a course of the craft fares against what the pilot sees: the frames it stays clear, and
// the narrowest gap (points beyond touching, a later gap counting for less) on the way.
struct Outcome {
    int clearFrames = 0;
    // Exact while below CourseJudge::kRoomThatCounts; above it only known to be at least that.
    float narrowest = std::numeric_limits<float>::max();
    engine::Vec2 judged;  // where the course has taken the craft after kJudgeAt frames
};

// Plays courses of the craft against the threats a pilot sees. A course is a first frame in
// which the craft goes on as it was going (it is a frame behind the finger), then a steady step
// a frame, the craft held inside the screen. Each threat's first contact with the course is
// solved from the straight lines (the craft's course bends at most twice, where it meets the
// screen's edges), not stepped frame by frame. Threats that no course of at most fastestStep
// points a frame (on each axis) can bring near enough to count are left out once, up front.
class CourseJudge {
public:
    // A threat within this many points beyond touching is a hit to be avoided.
    static constexpr float kMargin = 4.f;
    // How far along its course the pilot judges where a movement leads.
    static constexpr int kJudgeAt = 15;
    // Gaps wider than this are all the room a pilot wants: they are not told apart.
    static constexpr float kRoomThatCounts = 40.f;
    // A gap a frame later counts this many points less: the pilot will have looked again.
    static constexpr float kLaterCountsLess = 0.25f;

    CourseJudge() = default;
    CourseJudge(engine::Vec2 craft, engine::Vec2 firstVelocity, engine::Size screen, int lookAhead,
                float fastestStep, const std::vector<Threat>& threats);
    // Looks at a new frame's picture, keeping the lists it had (a pilot keeps one judge for a
    // battle, so a frame allocates nothing).
    void lookAt(engine::Vec2 craft, engine::Vec2 firstVelocity, engine::Size screen, int lookAhead,
                float fastestStep, const std::vector<Threat>& threats);

    Outcome follow(engine::Vec2 step);
    // The same in two halves, for a caller that can often do without the second: the frames the
    // course stays clear, then the rest of the outcome of the course followed last.
    int clearFramesOf(engine::Vec2 step);
    Outcome outcomeOfLast() const;
    // The outcome's parts: where the craft is judged, and the narrowest gap, which stops being
    // worked out (and is then only known to be at most what it gives) once it is below
    // narrowEnough.
    engine::Vec2 judgedOfLast() const;
    float narrowestOfLast(float narrowEnough = -std::numeric_limits<float>::max()) const;
    // Where a course takes the craft by the judging frame when nothing hits it on the way, to
    // within kEndRounding points on each axis of the frame-by-frame sum follow() judges by.
    engine::Vec2 endOfClearCourse(engine::Vec2 step) const;
    static constexpr float kEndRounding = 0.01f;
    // The threats that some course of at most fastestStep a frame can bring near, in the order given.
    const std::vector<Threat>& threatsInReach() const { return inReach_; }

private:
    // A stretch of frames over which the craft moves in a straight line: at frame t it is at
    // start + rate * (t - 1).
    struct Stretch {
        int from, to;
        engine::Vec2 start, rate;
    };
    int stretchesOf(engine::Vec2 step, Stretch (&stretches)[3]) const;
    engine::Vec2 positionAt(engine::Vec2 step, int frame) const;

    // A threat seen along one stretch of the course (frames from..to), its course counted
    // from frame 1.
    struct Encounter {
        RelativeCourse course;
        int from, to;
        size_t threat;
        float reach;
        bool mayTouch;  // comes near enough on each axis to be worth asking whether it hits
    };

    engine::Vec2 craft_, firstFrame_;  // where the craft is, and where it is after the first frame
    engine::Vec2 low_, high_;          // where the craft can be
    int lookAhead_ = 0;
    float fastestStep_ = 0;
    std::vector<Threat> all_, inReach_;
    ThreatColumns inReachColumns_, allColumns_;  // the latter filled only when a course needs it
    bool allColumnsFilled_ = false;
    const ThreatColumns& allColumns();
    std::vector<int32_t> marks_;
    // The course followed last: its step, what it passes near, its first hit and who hits.
    engine::Vec2 step_;
    std::vector<Encounter> near_;
    int hitFrame_ = 0;
    size_t hitBy_ = 0;
};
