// How pickups move: the medals' spring-out, fall and magnet pull, the drop area, and the
// chips' bounce off the screen's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "battle/pickups/NukeArct.h"
#include "battle/pickups/PointArct.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/pickups/PickupBattle.h"

using namespace engine;

namespace {

using PickupMotion = PickupBattle;

TEST_F(PickupMotion, SevenMedalsSpringOutIntoTwoArches) {
    craftAt({280, 450});
    battle().spawnArticleAt({100, 100}, 3, 7);
    auto medals = pickups();
    ASSERT_EQ(medals.size(), 7u);
    h().step(18);  // halfway: still on the way, and not by their own motion
    EXPECT_NEAR(medals[0]->getPositionY(), 115, 1e-3);
    EXPECT_EQ(medals[0]->getvelocity(), (Vec2{0, 0}));
    h().step(18);
    const Vec2 landed[7] = {{100, 130}, {120, 122}, {80, 122}, {140, 114}, {60, 114}, {100, 145}, {120, 137}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(medals[i]->getPositionX(), landed[i].x, 1e-3) << "medal " << i;
        EXPECT_NEAR(medals[i]->getPositionY(), landed[i].y, 1e-3) << "medal " << i;
    }
}

TEST_F(PickupMotion, OnlyKindThreeSpringsOutOtherNumbersAreStillMedals) {
    craftAt({280, 450});
    battle().spawnArticleAt({100, 200}, 7, 2);
    ASSERT_EQ(pickups().size(), 2u);
    h().step(30);
    for (DropArticle* medal : pickups()) {
        EXPECT_NE(dynamic_cast<PointArct*>(medal), nullptr);
        EXPECT_EQ(medal->getPosition(), (Vec2{100, 200}));
    }
}

TEST_F(PickupMotion, AMedalFallsFasterEachFrameUntilPastThreeThenLeavesTheScreen) {
    craftAt({280, 450});
    battle().spawnArticleAt({100, 300}, 3, 1);
    RefPtr<DropArticle> medal = only();
    ASSERT_TRUE(medal);
    h().step(36);  // the spring-out moved it; it has no motion of its own yet
    ASSERT_EQ(medal->getvelocity(), (Vec2{0, 0}));
    ASSERT_NEAR(medal->getPositionY(), 330, 1e-3);

    std::vector<float> speeds;
    for (int frame = 0; frame < 60; ++frame) {
        float before = medal->getPositionY();
        h().step();
        speeds.push_back(medal->getvelocity().y);
        EXPECT_NEAR(medal->getPositionY() - before, speeds.back(), 1e-4);
        EXPECT_EQ(medal->getvelocity().x, 0);
    }
    // The fall starts on the first or second frame after the 0.6 s.
    size_t first = speeds[0] != 0 ? 0 : 1;
    ASSERT_NEAR(speeds[first], -0.1f, 1e-5);
    for (size_t i = first + 1; i < speeds.size(); ++i) {
        if (speeds[i - 1] > -3)
            EXPECT_NEAR(speeds[i] - speeds[i - 1], -0.1f, 1e-4) << "frame " << i;
        else
            EXPECT_EQ(speeds[i], speeds[i - 1]) << "frame " << i;
    }
    EXPECT_LE(speeds.back(), -3.0f);
    EXPECT_NEAR(speeds.back(), -3.1f, 1e-3);

    EXPECT_TRUE(h().stepUntil([&] { return medal->getParent() == nullptr; }, 300));
    EXPECT_TRUE(medal->getisOutside());
    EXPECT_LT(medal->getPositionY(), 0);
}

TEST_F(PickupMotion, TheMagnetPullsAMedalAtSixPointsAFrameThenItFallsAgain) {
    craftAt({250, 420});
    battle().spawnArticleAt({100, 100}, 3, 1);
    DropArticle* medal = only();
    ASSERT_NE(medal, nullptr);
    h().step(46);  // landed, and falling for a few frames
    ASSERT_LT(medal->getvelocity().y, 0);

    battle().magnetActive = true;
    for (int frame = 0; frame < 5; ++frame) {
        Vec2 before = medal->getPosition();
        Vec2 toCraft = craft().getPosition() - before;
        h().step();
        Vec2 v = medal->getvelocity();
        EXPECT_NEAR(v.length(), 6, 1e-4);
        EXPECT_NEAR(v.x, toCraft.normalized().x * 6, 1e-4);
        EXPECT_NEAR(v.y, toCraft.normalized().y * 6, 1e-4);
        EXPECT_NEAR(medal->getPosition().distance(before + v), 0, 1e-3);
        EXPECT_NEAR(medal->getRotation(), (1.57f - std::atan2(toCraft.y, toCraft.x)) * 57.29578f, 1e-3);
    }

    // The craft is above: the pull was upward, and the fall starts from that speed.
    battle().magnetActive = false;
    float lastY = medal->getvelocity().y;
    ASSERT_GT(lastY, 0);
    h().step();
    EXPECT_EQ(medal->getvelocity().x, 0);
    EXPECT_NEAR(medal->getvelocity().y, lastY - 0.1f, 1e-5);
}

// A drop point given from a corner of the window: corner (0 or 1 on each axis) times the
// window's size, plus an offset.
struct AreaCase {
    Vec2 corner;
    Vec2 offset;
    bool made;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << (c.corner.y == 0 ? "bottom" : "top") << (c.corner.x == 0 ? "-left" : "-right") << " corner + ("
        << c.offset.x << ", " << c.offset.y << ")";
}

class DropArea : public PickupBattle, public testing::WithParamInterface<AreaCase> {};

TEST_P(DropArea, PointsOutsideTheDropAreaMakeNothing) {
    craftAt({160, 300});
    Size win = h().winSize();
    Vec2 at{GetParam().corner.x * win.width + GetParam().offset.x,
            GetParam().corner.y * win.height + GetParam().offset.y};
    for (int kind = 0; kind <= 3; ++kind)
        battle().spawnArticleAt(at, kind, 2);
    EXPECT_EQ(pickups().size(), GetParam().made ? 8u : 0u) << "at " << at.x << ", " << at.y;
}

INSTANTIATE_TEST_SUITE_P(Edges, DropArea,
                         testing::Values(AreaCase{{0, 0}, {4, 100}, false}, AreaCase{{0, 0}, {5, 100}, true},
                                         AreaCase{{1, 0}, {-5, 100}, true},
                                         AreaCase{{1, 0}, {-4.5f, 100}, false},
                                         AreaCase{{0, 0}, {100, 9.5f}, false},
                                         AreaCase{{0, 0}, {100, 10}, true}, AreaCase{{0, 1}, {100, 0}, true},
                                         AreaCase{{0, 1}, {100, 0.5f}, false}));

TEST_F(PickupMotion, NoCountMakesNothing) {
    battle().spawnArticleAt({100, 200}, 3, 0);
    battle().spawnArticleAt({100, 200}, 1, -2);
    EXPECT_TRUE(pickups().empty());
}

TEST_F(PickupMotion, ChipsDriftSlowlyInSomeDirection) {
    craft().setcanEatArt(false);
    battle().spawnArticleAt({160, 300}, 2, 3);
    for (DropArticle* chip : pickups())
        EXPECT_NEAR(chip->getvelocity().length(), 0.2f, 1e-5);
}

// A chip heading at the screen's edges from near them, from a corner of the window as above.
struct BounceCase {
    const char* what;
    Vec2 corner;
    Vec2 offset;
    Vec2 velocity;
    int frames = 150;
    float speedAfter = 1;  // one point a frame once it has bounced
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.what;
}

class Bounce : public PickupBattle, public testing::WithParamInterface<BounceCase> {};

// Whatever way a chip meets an edge or a corner, or is dropped on one, it soon leaves at one
// point a frame: each edge turns back only the motion that goes into it.
TEST_P(Bounce, AChipNeverSticksToAnEdgeOrACorner) {
    craft().setcanEatArt(false);
    const Size win = h().winSize();
    const BounceCase& c = GetParam();
    const Vec2 start{c.corner.x * win.width + c.offset.x, c.corner.y * win.height + c.offset.y};
    battle().spawnArticleAt(start, 2, 1);
    RefPtr<DropArticle> chip = only();
    ASSERT_TRUE(chip);
    ASSERT_NE(dynamic_cast<NukeArct*>(chip.get()), nullptr);
    chip->setvelocity(c.velocity);
    const float w = chip->getContentSize().width / 2, hh = chip->getContentSize().height / 2;
    ASSERT_FLOAT_EQ(w, 15);

    auto nearEdge = [&](Vec2 p) {
        return p.x <= w + 1 || p.x >= win.width - w || p.y <= hh + 1 || p.y >= win.height - hh;
    };
    int nearEdgeFrames = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
        h().step();
        Vec2 p = chip->getPosition();
        ASSERT_TRUE(p.x >= w && p.x <= win.width - w && p.y >= hh && p.y <= win.height - hh)
            << c.what << ": frame " << frame << " at " << p.x << ", " << p.y;
        if (nearEdge(p)) ++nearEdgeFrames;
    }
    EXPECT_LE(nearEdgeFrames, 15) << c.what;
    EXPECT_NEAR(chip->getvelocity().length(), c.speedAfter, 1e-3) << c.what;
    // Away from the edges it started at: far off each, and still heading away from each.
    Vec2 p = chip->getPosition(), v = chip->getvelocity();
    if (c.corner.x == 0 && c.offset.x < 40) {
        EXPECT_TRUE(p.x > 40 && v.x > 0) << c.what;
    }
    if (c.corner.x == 1) {
        EXPECT_TRUE(p.x < win.width - 40 && v.x < 0) << c.what;
    }
    if (c.corner.y == 0 && c.offset.y < 40) {
        EXPECT_TRUE(p.y > 40 && v.y > 0) << c.what;
    }
    if (c.corner.y == 1) {
        EXPECT_TRUE(p.y < win.height - 40 && v.y < 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgesAndCorners, Bounce,
    testing::Values(BounceCase{"into the bottom-left corner", {0, 0}, {20, 20}, {-0.6f, -0.8f}},
                    BounceCase{"into the bottom-right corner", {1, 0}, {-20, 20}, {0.8f, -0.6f}},
                    BounceCase{"into the top-left corner", {0, 1}, {20, -20}, {-0.8f, 0.6f}},
                    BounceCase{"into the top-right corner", {1, 1}, {-20, -20}, {0.6f, 0.8f}},
                    BounceCase{"drifting into the bottom-left corner", {0, 0}, {17, 17}, {-0.12f, -0.16f}},
                    BounceCase{"drifting into the top-right corner", {1, 1}, {-17, -17}, {0.16f, 0.12f}},
                    BounceCase{"low along the bottom into the corner", {0, 0}, {40, 20}, {-1, -0.3f}},
                    BounceCase{"straight into the left edge", {0, 0}, {30, 200}, {-1, 0}},
                    BounceCase{"dropped in the corner, heading in", {0, 0}, {5, 10}, {-0.12f, -0.16f}},
                    BounceCase{"dropped beside the left edge, drifting away",
                               {0, 0},
                               {13.8f, 300},
                               {0.082f, -0.183f},
                               400,
                               0.2f},
                    BounceCase{"dropped on the top edge, heading in", {0, 1}, {200, 0}, {0.1f, 0.17f}}));

}  // namespace
