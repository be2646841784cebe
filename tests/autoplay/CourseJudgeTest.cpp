#include "autoplay/CourseJudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using engine::Size;
using engine::Vec2;

namespace {

const Size kScreen{320, 568};

// The course stepped frame by frame against every threat, the way the pilot once looked ahead.
Outcome steppedFollow(Vec2 craft, Vec2 firstVelocity, Vec2 step, const std::vector<Threat>& threats,
                      int lookAhead) {
    auto clampToScreen = [](Vec2 p) {
        return Vec2{std::clamp(p.x, 16.f, kScreen.width - 16.f),
                    std::clamp(p.y, 24.f, kScreen.height - 24.f)};
    };
    Outcome outcome;
    outcome.clearFrames = lookAhead;
    Vec2 p = craft;
    for (int t = 1; t <= lookAhead; ++t) {
        p = clampToScreen(p + (t == 1 ? firstVelocity : step));
        if (t == CourseJudge::kJudgeAt) outcome.judged = p;
        const float time = static_cast<float>(t);
        for (const Threat& threat : threats) {
            Vec2 q = threat.at + threat.velocity * time;
            float gap = std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y)) - threat.reach;
            outcome.narrowest = std::min(outcome.narrowest, gap + time * CourseJudge::kLaterCountsLess);
            if (gap <= CourseJudge::kMargin) {
                outcome.clearFrames = t - 1;
                if (t < CourseJudge::kJudgeAt) outcome.judged = p;
                return outcome;
            }
        }
    }
    if (lookAhead < CourseJudge::kJudgeAt) outcome.judged = p;
    return outcome;
}

// A random battle scene on a grid of eighths of a point, where the stepped and the solved
// arithmetic are both exact, so any difference is a fault and not rounding. The craft is often
// near an edge or a corner, where its courses bend.
struct Scene {
    Vec2 craft, firstVelocity;
    std::vector<Threat> threats;
};

class SceneMaker {
public:
    explicit SceneMaker(unsigned seed) : random_(seed) {}

    float eighths(float low, float high) {
        std::uniform_int_distribution<int> n(static_cast<int>(low * 8), static_cast<int>(high * 8));
        return static_cast<float>(n(random_)) / 8;
    }
    Scene make() {
        Scene scene;
        std::uniform_int_distribution<int> corner(0, 3), count(0, 40), kind(0, 3);
        switch (corner(random_)) {
            case 0:
                scene.craft = {eighths(16, 40), eighths(24, 60)};
                break;
            case 1:
                scene.craft = {eighths(280, 304), eighths(24, 200)};
                break;
            default:
                scene.craft = {eighths(16, 304), eighths(24, 544)};
        }
        scene.firstVelocity = {eighths(-6, 6), eighths(-6, 6)};
        const int threats = count(random_);
        for (int i = 0; i < threats; ++i) {
            const float reach = kind(random_) == 0 ? 23.5f : 10.f;
            // Most come from around the craft, some from anywhere on screen.
            Vec2 at = i % 3 ? scene.craft + Vec2{eighths(-150, 150), eighths(-150, 250)}
                            : Vec2{eighths(0, 320), eighths(0, 568)};
            scene.threats.push_back({at, {eighths(-6, 6), eighths(-6, 3)}, reach});
        }
        return scene;
    }
    Vec2 step(float fastest) { return {eighths(-fastest, fastest), eighths(-fastest, fastest)}; }

private:
    std::mt19937 random_;
};

void expectSameOutcome(const Outcome& solved, const Outcome& stepped) {
    EXPECT_EQ(solved.clearFrames, stepped.clearFrames);
    EXPECT_FLOAT_EQ(std::min(solved.narrowest, CourseJudge::kRoomThatCounts),
                    std::min(stepped.narrowest, CourseJudge::kRoomThatCounts));
    EXPECT_FLOAT_EQ(solved.judged.x, stepped.judged.x);
    EXPECT_FLOAT_EQ(solved.judged.y, stepped.judged.y);
}

TEST(CourseJudge, FollowsACourseAsSteppingItWould) {
    SceneMaker maker(11);
    for (int round = 0; round < 300; ++round) {
        const Scene scene = maker.make();
        for (int lookAhead : {60, 40, 24, 15, 8}) {
            CourseJudge judge(scene.craft, scene.firstVelocity, kScreen, lookAhead, 5, scene.threats);
            // Steps up to the fastest the judge was told of, and a few beyond it.
            for (int i = 0; i < 12; ++i) {
                const Vec2 step = maker.step(i < 10 ? 5 : 9);
                SCOPED_TRACE(testing::Message() << "round " << round << " look-ahead " << lookAhead
                                                << " step " << step.x << "," << step.y);
                expectSameOutcome(judge.follow(step), steppedFollow(scene.craft, scene.firstVelocity, step,
                                                                    scene.threats, lookAhead));
                if (testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST(CourseJudge, KeepsEveryThreatThatSomeCourseMeets) {
    SceneMaker maker(12);
    int kept = 0, dropped = 0;
    for (int round = 0; round < 300; ++round) {
        const Scene scene = maker.make();
        const int lookAhead = round % 2 ? 60 : 24;
        CourseJudge judge(scene.craft, scene.firstVelocity, kScreen, lookAhead, 5, scene.threats);
        const std::vector<Threat>& inReach = judge.threatsInReach();
        std::vector<Vec2> steps;
        for (int i = 0; i < 40; ++i)
            steps.push_back(maker.step(5));
        for (const Threat& threat : scene.threats) {
            const bool counts = std::any_of(steps.begin(), steps.end(), [&](Vec2 step) {
                Outcome alone = steppedFollow(scene.craft, scene.firstVelocity, step, {threat}, lookAhead);
                return alone.clearFrames < lookAhead || alone.narrowest < CourseJudge::kRoomThatCounts;
            });
            const bool isKept = std::any_of(inReach.begin(), inReach.end(), [&](const Threat& t) {
                return t.at == threat.at && t.velocity == threat.velocity && t.reach == threat.reach;
            });
            if (counts) {
                ASSERT_TRUE(isKept) << "round " << round << ": a threat that meets a course was left out";
            }
            isKept ? ++kept : ++dropped;
        }
    }
    // The scenes hold threats on both sides of the line.
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
}

// With any steps, not only those on the grid, the end of a clear course is where the
// frame-by-frame sum puts the craft, to within the rounding the pilot allows for it.
TEST(CourseJudge, EndOfAClearCourseIsWhereFollowingItJudges) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> x(16, 304), y(24, 544), speed(-5, 5);
    for (int round = 0; round < 2000; ++round) {
        const Vec2 craft{x(random), y(random)}, first{speed(random), speed(random)};
        const int lookAhead = round % 3 ? 60 : 9;
        CourseJudge judge(craft, first, kScreen, lookAhead, 5, {});
        const Vec2 step{speed(random), speed(random)};
        const Vec2 judged = judge.follow(step).judged, end = judge.endOfClearCourse(step);
        ASSERT_NEAR(end.x, judged.x, CourseJudge::kEndRounding) << "round " << round;
        ASSERT_NEAR(end.y, judged.y, CourseJudge::kEndRounding) << "round " << round;
    }
}

TEST(CourseJudge, BendsTheCourseAtTheScreensEdges) {
    // Heading into the bottom-left corner from just above it: the craft stops at the corner
    // and a bullet resting there is met, where the unbent line would have passed beyond it.
    const Vec2 craft{30, 40};
    std::vector<Threat> corner{{{16, 24}, {0, 0}, 10}};
    CourseJudge judge(craft, {0, 0}, kScreen, 60, 5, corner);
    const Outcome o = judge.follow({-5, -5});
    EXPECT_EQ(o.clearFrames, steppedFollow(craft, {0, 0}, {-5, -5}, corner, 60).clearFrames);
    EXPECT_LT(o.clearFrames, 5);
    EXPECT_EQ(judge.endOfClearCourse({-5, -5}), (Vec2{16, 24}));
    // Along the bottom edge to the right: x moves on, y stays at the edge.
    EXPECT_EQ(judge.endOfClearCourse({5, -5}), (Vec2{100, 24}));
}

}  // namespace
