/*
 * Renders ProgressTimers and checks which part of the sprite is visible for radial sweeps, bar
 * fills, a trimmed frame and an animated percentage. Most checks put a white 100 x 60 timer on the
 * stage, probe it through lit() in unit-square coordinates and compare the count of white pixels
 * with the expected share of its 6000. The parameter tables hold the expected picture next to the
 * settings that produce it, so a new case is a new row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/widgets/ProgressTimer.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// A white 100 x 60 point timer whose bottom-left corner is at (100, 100).
ProgressTimer* whiteTimer(RenderStage& stage, ProgressTimer::Type type) {
    // The texture has two pixels to a point, so 200 x 120 pixels make the 100 x 60 points that
    // lit() and the pixel counts rely on.
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(solidTexture(200, 120, kWhite)));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setType(type);
    timer->setAnchorPoint({0, 0});
    timer->setPosition(100, 100);
    stage.scene->addChild(timer);
    return timer;
}

bool lit(RenderStage& stage, Vec2 unit) {  // a point of the timer, in its unit square
    return colorNear(stage.at(100 + unit.x * 100, 100 + unit.y * 60), kWhite);
}

// Quadrant centres, clockwise from the top-right one.
constexpr Vec2 kTopRight{0.75f, 0.75f}, kBottomRight{0.75f, 0.25f}, kBottomLeft{0.25f, 0.25f},
    kTopLeft{0.25f, 0.75f};

// One sweep and the quadrants whose centres it must have passed. The flags follow the clockwise
// order of the probe points, also for reversed sweeps.
struct SweepCase {
    float percentage;
    bool reverse;
    bool topRight, bottomRight, bottomLeft, topLeft;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter when a
// case fails.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.percentage << (c.reverse ? " percent counter-clockwise" : " percent");
}

class RadialSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RadialSweep, CoversItsShareOfTheTurnFromTwelveOClock) {
    const SweepCase c = GetParam();
    RenderStage stage;
    ProgressTimer* timer = whiteTimer(stage, ProgressTimer::Type::Radial);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    stage.draw();
    if (c.percentage == 25 && !c.reverse) stage.shot("radial_25");
    EXPECT_EQ(lit(stage, kTopRight), c.topRight);
    EXPECT_EQ(lit(stage, kBottomRight), c.bottomRight);
    EXPECT_EQ(lit(stage, kBottomLeft), c.bottomLeft);
    EXPECT_EQ(lit(stage, kTopLeft), c.topLeft);
    // The share of the timer's area that is lit: a sweep of p % of the turn covers p % of a
    // rectangle at quarter turns.
    if (static_cast<int>(c.percentage) % 25 == 0) {
        // Away from quarter turns the angle and the area part ways, because the timer is wider
        // than it is high; 60 percent is therefore checked by its quadrants alone.
        EXPECT_NEAR(countPixels(*stage.target, kWhite) / 6000.0, c.percentage / 100.0, 0.02);
    }
}

// In the last row, 60 percent is 216 degrees counter-clockwise: the two left quadrants plus 36
// degrees past straight down. The bottom-right centre lies 25 points across and 15 down, about 59
// degrees past straight down, so it is still dark.
INSTANTIATE_TEST_SUITE_P(Shares, RadialSweep,
                         ::testing::Values(SweepCase{0, false, false, false, false, false},
                                           SweepCase{25, false, true, false, false, false},
                                           SweepCase{50, false, true, true, false, false},
                                           SweepCase{75, false, true, true, true, false},
                                           SweepCase{100, false, true, true, true, true},
                                           SweepCase{25, true, false, false, false, true},
                                           SweepCase{60, true, false, false, true, true}),
                         [](const ::testing::TestParamInfo<SweepCase>& sweep) {
                             return std::to_string(static_cast<int>(sweep.param.percentage)) +
                                    (sweep.param.reverse ? "PercentCounterClockwise" : "Percent");
                         });

TEST(RadialSweep, EdgeRunsFromTheCentreAtTheSweptAngle) {
    RenderStage stage;
    ProgressTimer* timer = whiteTimer(stage, ProgressTimer::Type::Radial);
    timer->setPercentage(10);  // 36 degrees clockwise from straight up
    stage.draw();
    // Just right of 12 o'clock is lit, just left of it is not.
    EXPECT_TRUE(lit(stage, {0.52f, 0.95f}));
    EXPECT_FALSE(lit(stage, {0.48f, 0.95f}));
    // On a ray at 30 degrees (lit) and at 42 degrees (not), in points from the centre.
    auto onRay = [&](float degrees, float distance) {
        float r = degrees * 3.14159265f / 180;
        return colorNear(stage.at(150 + std::sin(r) * distance, 130 + std::cos(r) * distance), kWhite);
    };
    EXPECT_TRUE(onRay(30, 25));
    EXPECT_FALSE(onRay(42, 25));
}

// The midpoint is where the fill grows from, and the rate says which axes grow: at 1 the axis
// follows the percentage, at 0 it is shown in full. The lit rectangle is written as x, y, width,
// height.
struct BarCase {
    Vec2 midpoint, rate;
    float percentage;
    Rect lit;  // in the unit square
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.percentage << " percent from (" << c.midpoint.x << ", " << c.midpoint.y << ") at rate ("
        << c.rate.x << ", " << c.rate.y << ")";
}

class BarFill : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarFill, ShowsTheShareOfTheSpriteItGrowsOver) {
    const BarCase c = GetParam();
    RenderStage stage;
    ProgressTimer* timer = whiteTimer(stage, ProgressTimer::Type::Bar);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    stage.draw();
    if (c.percentage == 60 && c.midpoint == Vec2{0, 0}) stage.shot("bar_60");
    // Just inside every edge of the lit rectangle is lit; just outside is not.
    const float inX = 2.f / 100, inY = 2.f / 60;
    const Rect& r = c.lit;
    EXPECT_TRUE(lit(stage, {r.minX() + inX, r.midY()}));
    EXPECT_TRUE(lit(stage, {r.maxX() - inX, r.midY()}));
    EXPECT_TRUE(lit(stage, {r.midX(), r.minY() + inY}));
    EXPECT_TRUE(lit(stage, {r.midX(), r.maxY() - inY}));
    // A side that coincides with the timer's own border has no hidden part beyond it, so the
    // outside probe is skipped.
    if (r.minX() > 0) {
        EXPECT_FALSE(lit(stage, {r.minX() - inX, r.midY()}));
    }
    if (r.maxX() < 1) {
        EXPECT_FALSE(lit(stage, {r.maxX() + inX, r.midY()}));
    }
    if (r.minY() > 0) {
        EXPECT_FALSE(lit(stage, {r.midX(), r.minY() - inY}));
    }
    if (r.maxY() < 1) {
        EXPECT_FALSE(lit(stage, {r.midX(), r.maxY() + inY}));
    }
    // When both axes grow, the area shrinks with their product: 50 percent both ways lights 0.5 *
    // 0.5 * 6000 = 1500 points.
    EXPECT_NEAR(countPixels(*stage.target, kWhite), r.size.width * r.size.height * 6000, 150);
}

std::string barName(const ::testing::TestParamInfo<BarCase>& bar) {
    // Names are looked up by the position of the case, so this list must keep the order and length
    // of the values given to BarFill.
    static const char* const names[] = {"FromTheLeft", "FromTheRight", "FromTheMiddle", "Upwards",
                                        "BothWays"};
    return names[bar.index];
}

// From the right, 60 percent starts at 1 - 0.6 = 0.4; from the middle, 50 percent leaves a quarter
// hidden on either side.
INSTANTIATE_TEST_SUITE_P(
    Directions, BarFill,
    ::testing::Values(BarCase{{0, 0}, {1, 0}, 60, {0, 0, 0.6f, 1}},            // from the left: the left 60 %
                      BarCase{{1, 0}, {1, 0}, 60, {0.4f, 0, 0.6f, 1}},         // from the right
                      BarCase{{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},  // from the middle out
                      BarCase{{0, 0}, {0, 1}, 30, {0, 0, 1, 0.3f}},            // upwards
                      BarCase{{0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}}),        // both ways
    barName);

TEST(ProgressTimerShape, StaysInsideATrimmedFrame) {
    RenderStage stage;
    // A 40 x 40 picture trimmed to its middle 20 x 20, on a magenta page.
    Texture* page = paintedTexture(
        40, 40, [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30 ? kWhite : kMagenta; });
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(page, {10, 10, 20, 20}, false, {}, {40, 40}));
    for (ProgressTimer::Type type : {ProgressTimer::Type::Radial, ProgressTimer::Type::Bar}) {
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(type);
        timer->setPercentage(70);
        // The two timers stand 100 points apart, so neither covers the other.
        timer->setPosition(type == ProgressTimer::Type::Bar ? 100 : 200, 100);
        stage.scene->addChild(timer);
    }
    stage.draw();
    EXPECT_EQ(countPixels(*stage.target, kMagenta, 40), 0);
    // Without this the magenta check would also pass on an empty picture.
    EXPECT_GT(countPixels(*stage.target, kWhite), 100);
}

TEST(ProgressTimerShape, ProgressToAnimatesThePercentage) {
    RenderStage stage;
    ProgressTimer* timer = whiteTimer(stage, ProgressTimer::Type::Bar);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.1f, 80));  // six frames
    // Half of the six frames covers half of the way from 20 to 80, which is 50.
    stage.harness.step(3);
    EXPECT_NEAR(timer->getPercentage(), 50, 1);
    stage.harness.step(3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    // Values above the range are clamped to 100.
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

}  // namespace
}  // namespace engine::render_test
