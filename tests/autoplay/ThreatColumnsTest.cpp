#include "autoplay/ThreatColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "autoplay/CourseJudge.h"

using engine::Vec2;

namespace {

// Random threats against random stretches, some counts not a whole number of blocks: every
// threat within its reach plus the extra (or plus the touching extra) at some frame of the
// stretch is marked so, and each mark agrees with mayComeWithin, which the judge relies on
// elsewhere.
TEST(ThreatColumns, MarksEveryThreatThatComesNearAStretch) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-50, 400), speed(-6, 6);
    std::uniform_int_distribution<int> count(0, 23), frame(1, 60);
    ThreatColumns columns;
    std::vector<int32_t> marks;
    int marked = 0, unmarked = 0;
    for (int round = 0; round < 2000; ++round) {
        Vec2 start{place(random), place(random)}, rate{speed(random), speed(random)};
        const bool onGrid = round % 4 < 2;
        if (onGrid) start = {std::round(start.x), std::round(start.y)}, rate = {std::round(rate.x), 0};
        std::vector<Threat> threats(static_cast<size_t>(count(random)));
        for (Threat& threat : threats) {
            const float reach = round % 2 ? 10.f : 23.5f;
            threat = {{place(random), place(random)}, {speed(random), speed(random)}, reach};
            // Half the rounds on a grid of whole points near the stretch, where ends land
            // exactly on the limit.
            if (onGrid)
                threat = {{std::round(start.x + (place(random) - 175) / 3),
                           std::round(start.y + (place(random) - 175) / 3)},
                          {std::round(speed(random)), std::round(speed(random))},
                          reach};
        }
        columns.fill(threats);
        ASSERT_EQ(columns.size(), threats.size());
        int from = frame(random), to = frame(random);
        if (from > to) std::swap(from, to);
        const float extra = 40 - 0.25f * static_cast<float>(from), touchExtra = 4;
        columns.markNear(start, rate, from, to, extra, touchExtra, marks);
        ASSERT_GE(marks.size(), threats.size());
        for (size_t i = 0; i < threats.size(); ++i) {
            const Threat& threat = threats[i];
            const RelativeCourse course{start - (threat.at + threat.velocity), rate - threat.velocity};
            bool near = false, touches = false;
            for (int t = from; t <= to; ++t) {
                near |= course.boxDistanceAt(t - 1) <= threat.reach + extra;
                touches |= course.boxDistanceAt(t - 1) <= threat.reach + touchExtra;
            }
            const bool markedNear = (marks[i] & ThreatColumns::kNear) != 0;
            const bool markedTouching = (marks[i] & ThreatColumns::kMayTouch) != 0;
            if (near) {
                ASSERT_TRUE(markedNear) << "round " << round << ": threat " << i << " comes near unmarked";
            }
            if (touches) {
                ASSERT_TRUE(markedTouching) << "round " << round << ": threat " << i << " touches unmarked";
            }
            EXPECT_EQ(markedNear, mayComeWithin(course, threat.reach + extra, from - 1, to - 1));
            EXPECT_EQ(markedTouching, mayComeWithin(course, threat.reach + touchExtra, from - 1, to - 1));
            markedNear ? ++marked : ++unmarked;
        }
        // The blanks that pad the last block are never marked.
        for (size_t i = threats.size(); i < marks.size(); ++i)
            EXPECT_EQ(marks[i], 0);
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(unmarked, 0);
}

}  // namespace
