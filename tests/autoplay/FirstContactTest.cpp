#include "autoplay/FirstContact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

using engine::Vec2;

namespace {

// The step-by-step answers the direct ones must give.
int steppedFirstContact(const RelativeCourse& course, float reach, int from, int to) {
    for (int t = from; t <= to; ++t)
        if (course.boxDistanceAt(t) <= reach) return t;
    return -1;
}

float steppedNarrowest(const RelativeCourse& course, float lean, int from, int to) {
    float least = std::numeric_limits<float>::max();
    for (int t = from; t <= to; ++t)
        least = std::min(least, course.boxDistanceAt(t) + lean * static_cast<float>(t));
    return least;
}

struct ContactCase {
    const char* name;
    RelativeCourse course;
    int from, to;
    int firstFrame;  // with a reach of 14, as worked out by hand
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class Contact : public testing::TestWithParam<ContactCase> {};

constexpr float kReach = 14;

TEST_P(Contact, IsFoundAtTheFrameAStepByStepLookFinds) {
    const ContactCase& c = GetParam();
    EXPECT_EQ(steppedFirstContact(c.course, kReach, c.from, c.to), c.firstFrame);  // the table is right
    EXPECT_EQ(firstContact(c.course, kReach, c.from, c.to), c.firstFrame);
    const float stepped = steppedNarrowest(c.course, 0.25f, c.from, c.to);
    EXPECT_NEAR(narrowestGap(c.course, 0.25f, c.from, c.to), stepped, 1e-4f * (1 + stepped));
    EXPECT_NEAR(narrowestGap(c.course, 0, c.from, c.to), steppedNarrowest(c.course, 0, c.from, c.to), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, Contact,
    testing::Values(
        // 100 - 3t <= 14 from t = 28.7 on.
        ContactCase{"HeadOn", {{0, 100}, {0, -3}}, 1, 60, 29},
        // Already within reach when the look begins, closing or not.
        ContactCase{"AlreadyTouching", {{0, 5}, {0, 3}}, 1, 60, 1},
        ContactCase{"LookStartsInsideTheContact", {{0, 100}, {0, -3}}, 30, 60, 30},
        // Side by side 14 apart is touching; 14.5 apart never is.
        ContactCase{"Grazing", {{14, 100}, {0, -3}}, 1, 60, 29},
        ContactCase{"NearMiss", {{14.5f, 100}, {0, -3}}, 1, 60, -1},
        // Both axes must be within reach at once: x from t = 23, y until t = 37.
        ContactCase{"Diagonal", {{-60, 60}, {2, -2}}, 1, 60, 23},
        // x within reach only after y has passed.
        ContactCase{"CrossingBehind", {{-100, 30}, {2, -2}}, 1, 60, -1},
        ContactCase{"ParallelApart", {{30, 0}, {0, 0}}, 1, 60, -1},
        ContactCase{"ParallelAlongside", {{5, 8}, {0, 0}}, 1, 60, 1},
        ContactCase{"MovingApart", {{0, 20}, {0, 3}}, 1, 60, -1},
        // 100 - 1.4t <= 14 from t = 61.4: just past a 60-frame look, inside a 62-frame one.
        ContactCase{"JustPastTheHorizon", {{0, 100}, {0, -1.4f}}, 1, 60, -1},
        ContactCase{"AtALongerHorizon", {{0, 100}, {0, -1.4f}}, 1, 62, 62},
        ContactCase{"OnTheHorizon", {{0, 74}, {0, -1}}, 1, 60, 60},
        // So fast it is 20 above at frame 2 and 20 below at frame 3: no whole frame touches.
        ContactCase{"PassesBetweenFrames", {{0, 100}, {0, -40}}, 1, 60, -1},
        ContactCase{"NoFramesToLook", {{0, 0}, {0, 0}}, 5, 4, -1}),
    [](const testing::TestParamInfo<ContactCase>& c) { return c.param.name; });

// Random courses, some on a coarse grid so that gaps land exactly on the reach: the direct
// answers agree with the stepped ones, and the quick tests never rule out a frame that comes near.
TEST(ContactSweep, AgreesWithSteppingOnRandomCourses) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-300, 300), speed(-8, 8);
    std::uniform_int_distribution<int> grid(-40, 40), frames(1, 60);
    for (int i = 0; i < 5000; ++i) {
        RelativeCourse course;
        if (i % 2) {
            course = {{place(random), place(random)}, {speed(random), speed(random)}};
        } else {
            course = {{static_cast<float>(grid(random)) * 4, static_cast<float>(grid(random)) * 4},
                      {static_cast<float>(grid(random)) / 8, static_cast<float>(grid(random)) / 8}};
            if (i % 3 == 0) course.drift.x = 0;
        }
        int from = frames(random), to = frames(random);
        if (from > to) std::swap(from, to);
        const float reach = 14;
        SCOPED_TRACE(testing::Message()
                     << "offset " << course.offset.x << "," << course.offset.y << " drift " << course.drift.x
                     << "," << course.drift.y << " frames " << from << "-" << to);
        ASSERT_EQ(firstContact(course, reach, from, to), steppedFirstContact(course, reach, from, to));
        const float stepped = steppedNarrowest(course, 0.25f, from, to);
        ASSERT_NEAR(narrowestGap(course, 0.25f, from, to), stepped, 1e-4f * (1 + stepped));

        const bool comesNear = steppedFirstContact(course, reach + 40, from, to) >= 0;
        if (comesNear) {
            ASSERT_TRUE(mayComeWithin(course, reach + 40, from, to));
        }
        // Within 20 + 3t, or within 60 - 0.25t, at some whole frame.
        bool withinGrowing = false, withinShrinking = false;
        for (int t = from; t <= to; ++t) {
            withinGrowing |= course.boxDistanceAt(t) <= 20 + 3.f * static_cast<float>(t);
            withinShrinking |= course.boxDistanceAt(t) <= 60 - 0.25f * static_cast<float>(t);
        }
        if (withinGrowing) {
            ASSERT_TRUE(canComeWithin(course, 20, 3, from, to));
        }
        if (withinShrinking) {
            ASSERT_TRUE(canComeWithin(course, 60, -0.25f, from, to));
        }
    }
}

TEST(ContactSweep, QuickTestsRuleOutWhatStaysFar) {
    // Far off and going further: no frame can come near, and the quick tests say so.
    const RelativeCourse away{{200, 0}, {3, 0}};
    EXPECT_FALSE(mayComeWithin(away, 54, 1, 60));
    EXPECT_FALSE(canComeWithin(away, 54, 0, 1, 60));
    // The same course is in reach of a square growing fast enough to catch it by frame 49.
    EXPECT_TRUE(canComeWithin(away, 54, 6, 1, 60));
    EXPECT_FALSE(canComeWithin(away, 54, 6, 1, 48));
    // Each axis alone comes near, at different frames: the end look lets it through, the
    // solved one does not.
    const RelativeCourse apart{{-100, 30}, {2, -2}};
    EXPECT_TRUE(mayComeWithin(apart, 14, 1, 60));
    EXPECT_FALSE(canComeWithin(apart, 14, 0, 1, 60));
}

}  // namespace
