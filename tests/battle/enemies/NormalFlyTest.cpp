/*
 * Checks the ten kinds of regular enemy in a running battle: how each is made, flies, shoots,
 * takes damage and ends. Most tests start a quiet battle, spawn an enemy with a kind, place,
 * movement pattern and shot interval, step the frames and read the enemy, its guns, its bar or the
 * pool of enemy shots. Pattern 0 holds an enemy still where flight would disturb the check. Life
 * depends on the shared profile, so tests that change it do so before the enemy is made. Tests
 * that look at an enemy after its removal hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "autoplay/BattleView.h"
#include "battle/DamageEffect.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "battle/enemies/normal/NormalFlyEight.h"
#include "battle/enemies/normal/NormalFlyFive.h"
#include "battle/enemies/normal/NormalFlyFour.h"
#include "battle/enemies/normal/NormalFlyNine.h"
#include "battle/enemies/normal/NormalFlyOne.h"
#include "battle/enemies/normal/NormalFlySeven.h"
#include "battle/enemies/normal/NormalFlySix.h"
#include "battle/enemies/normal/NormalFlyTen.h"
#include "battle/enemies/normal/NormalFlyThree.h"
#include "battle/enemies/normal/NormalFlyTwo.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "kit/BaseProgress.h"
#include "tests/battle/enemies/EnemyStage.h"

using namespace engine;

namespace {

// Gives these tests a suite name of their own; the battle and the spawning come from EnemyStage.
class RegularEnemies : public EnemyStage {};

// Compares the cached frame object itself. The first condition matters for a sprite with no frame:
// a name missing from the cache could otherwise match it, null against null.
bool shows(const Sprite& sprite, const std::string& frame) {
    return sprite.getSpriteFrame() &&
           sprite.getSpriteFrame() == SpriteFrameCache::instance().getSpriteFrameByName(frame);
}

// ---- the kinds ----

struct KindCase {
    int kind;
    const std::type_info* type;
    // Before any doubling for an elite.
    float life;  // series 0, level 0
    int points;
    const char* firstFrame;
    float barScaleX;
    // True for kinds 1 to 7, whose elites have twice the life and blink; the heavies 8 to 10 do
    // neither.
    bool eliteDoubles;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class Kinds : public RegularEnemies, public testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, LookLifeScoreBarAndEliteOfEachKind) {
    startQuietBattle();
    const KindCase& c = GetParam();
    for (bool elite : {false, true}) {
        SCOPED_TRACE(elite ? "elite" : "plain");
        // Pattern 0 keeps it in place, and the interval of 5 s keeps its timed shots out of the
        // frames stepped here.
        NormalFly* enemy = spawn(c.kind, {40, 500}, 0, 5, elite);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(typeid(*enemy), *c.type);
        EXPECT_EQ(enemy->getpoints(), c.points);
        // An elite of kind 1 has 30 instead of 15, while an elite of kind 8 keeps its 50. The
        // points checked above are the same for both.
        const float life = elite && c.eliteDoubles ? 2 * c.life : c.life;
        EXPECT_FLOAT_EQ(enemy->getlife(), life);
        EXPECT_FLOAT_EQ(enemy->getmaxLife(), life);
        EXPECT_TRUE(shows(*enemy, c.firstFrame));
        // The bar sits centred just above the art, whatever the art's size.
        Sprite* bar = enemy->gethealthBar();
        ASSERT_NE(dynamic_cast<BaseProgress*>(bar), nullptr);
        EXPECT_EQ(bar->getTag(), NormalFly::kHealthBarTag);
        EXPECT_FLOAT_EQ(bar->getScaleX(), c.barScaleX);
        EXPECT_FLOAT_EQ(bar->getScaleY(), 0.2f);
        const Size art = enemy->getContentSize();
        // The bar's place is in the enemy's own coordinates. For the 56 by 56 art of kind 6 that
        // is x = 28 and y = 28 + 28 + 4 = 60. Using the longer side keeps the bar clear of the art
        // when the enemy turns.
        EXPECT_NEAR(bar->getPositionX(), art.width / 2, 1e-3);
        EXPECT_NEAR(bar->getPositionY(), art.height / 2 + std::max(art.width, art.height) / 2 + 4, 1e-3);
        // An elite of the small kinds blinks magenta within the 0.2 s cycle.
        bool tinted = false;
        // Twelve frames are one whole 0.2 s cycle, so a blink cannot fall between the samples.
        for (int frame = 0; frame < 12; ++frame) {
            h().step();
            tinted = tinted || enemy->getColor() != Color3B{255, 255, 255};
        }
        // Holds both ways: a plain enemy or an elite heavy must stay white for the whole cycle.
        EXPECT_EQ(tinted, elite && c.eliteDoubles);
    }
}

// In each row the points are twice the plain life: 15 and 30, 20 and 40, 50 and 100.
INSTANTIATE_TEST_SUITE_P(
    AllTen, Kinds,
    testing::Values(KindCase{1, &typeid(NormalFlyOne), 15, 30, "dl_enemy_01_1.png", 0.2f, true},
                    KindCase{2, &typeid(NormalFlyTwo), 15, 30, "dl_enemy_02_1.png", 0.2f, true},
                    KindCase{3, &typeid(NormalFlyThree), 15, 30, "dl_enemy_03_1.png", 0.2f, true},
                    KindCase{4, &typeid(NormalFlyFour), 20, 40, "dl_enemy_04_1.png", 0.2f, true},
                    KindCase{5, &typeid(NormalFlyFive), 20, 40, "dl_enemy_05_1.png", 0.2f, true},
                    KindCase{6, &typeid(NormalFlySix), 20, 40, "dl_enemy_06_1.png", 0.2f, true},
                    KindCase{7, &typeid(NormalFlySeven), 20, 40, "dl_enemy_07_1.png", 0.2f, true},
                    KindCase{8, &typeid(NormalFlyEight), 50, 100, "dl_bigenemy_01_1.png", 0.3f, false},
                    KindCase{9, &typeid(NormalFlyNine), 50, 100, "dl_bigenemy_02_1.png", 0.3f, false},
                    KindCase{10, &typeid(NormalFlyTen), 50, 100, "dl_bigenemy_03_1.png", 0.3f, false}));

TEST_F(RegularEnemies, OnlyTheTenKindsAreMade) {
    startQuietBattle();
    // The numbers on either side of the range 1 to 10, and two further out.
    for (int kind : {0, 11, -1, 100})
        EXPECT_EQ(NormalFly::initWithEnemyType(kind), nullptr) << kind;
}

TEST_F(RegularEnemies, TheLoopingKindsAnimateTheirTwoFrames) {
    startQuietBattle();
    NormalFly* heavy = spawn(9, {40, 500}, 0, 5);  // 0.05 s a frame
    bool second = false;
    // At three frames a picture, six frames cover both pictures; the loop stops as soon as the
    // second one shows.
    for (int frame = 0; frame < 6 && !second; ++frame) {
        h().step();
        second = shows(*heavy, "dl_bigenemy_02_2.png");
    }
    EXPECT_TRUE(second);
}

// One reading of the life formula: the player's chosen series and level, and the life a kind
// starts from.
struct HealthCase {
    int series;
    int level;
    int base;
    int life;
};

void PrintTo(const HealthCase& c, std::ostream* os) {
    *os << "series " << c.series << " level " << c.level << ", base " << c.base;
}

class Health : public RegularEnemies, public testing::WithParamInterface<HealthCase> {};

TEST_P(Health, GrowsWithTheChosenSeriesAndLevel) {
    startQuietBattle();
    // The profile is one shared object, and it is set after the battle has started so that the
    // start cannot overwrite the values.
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->nowSeries = GetParam().series;
    profile->nowlevel = GetParam().level;
    EXPECT_EQ(NormalFly::getTheHealth(GetParam().base), GetParam().life);
}

// The results fit base * (1 + 4 * series + level / 2) with the fraction cut off. For series 1,
// level 2 and base 15 that is 15 + 60 + 15 = 90; for level 1 it is 15 + 60 + 7.5 = 82.5, which
// gives 82.
INSTANTIATE_TEST_SUITE_P(Progress, Health,
                         testing::Values(HealthCase{0, 0, 15, 15}, HealthCase{1, 2, 15, 90},  // 15 + 60 + 15
                                         HealthCase{1, 1, 15, 82},  // 82.5 truncated
                                         HealthCase{0, 3, 20, 50},
                                         HealthCase{2, 4, 50, 550},    // 50 + 400 + 100
                                         HealthCase{2, 1, 15, 142}));  // 142.5

TEST_F(RegularEnemies, TheMadeEnemyTakesItsLifeFromTheProfile) {
    startQuietBattle();
    // Set before the spawn, because life is settled when the enemy is made.
    QoUserAppInfo::ShareUserAppInfo()->nowSeries = 1;
    QoUserAppInfo::ShareUserAppInfo()->nowlevel = 2;
    NormalFly* dart = spawn(1, {40, 500}, 0, 5, true);
    EXPECT_FLOAT_EQ(dart->getlife(), 180);  // 90, doubled for the elite
    // The heavy is elite as well, which shows that the growth with series applies to it but the
    // doubling does not.
    NormalFly* heavy = spawn(8, {120, 500}, 0, 5, true);
    EXPECT_FLOAT_EQ(heavy->getlife(), 300);  // 50 + 200 + 50, no elite life
}

// ---- flight ----

struct PathCase {
    const char* what;
    int move;
    Vec2 spawn;
    int frames;
    Vec2 expected;
    // Points allowed on each axis: small for straight flight, 1 for the curved paths, 0 for a
    // drone that must not move.
    float tolerance;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.what;
}

class Paths : public RegularEnemies, public testing::WithParamInterface<PathCase> {};

// Where each pattern has taken a drone after a few frames. The circles are worked out from
// their centres (each 3-point tangent step moves the drone a little outward: after n steps
// the radius is sqrt(r0^2 + 9n)).
TEST_P(Paths, EachPatternFliesItsPath) {
    startQuietBattle();
    const PathCase& c = GetParam();
    NormalFly* drone = spawn(1, c.spawn, c.move);
    h().step(c.frames);
    // A drone that has left the screen has ended, and its position would say nothing about the
    // pattern.
    ASSERT_FALSE(drone->getDeath());
    EXPECT_NEAR(drone->getPositionX(), c.expected.x, c.tolerance) << c.what;
    EXPECT_NEAR(drone->getPositionY(), c.expected.y, c.tolerance) << c.what;
}

// That is about 21.2, so a dive from (100, 500) reaches (121.2, 478.8).
const float kDiag = 30 / std::sqrt(2.0f);  // 10 frames at 3 points along a 45-degree line

// The starting side picks the direction, and the two versions mirror each other across the middle:
// for patterns 2, 4 and 6 the expected x values add up to 320, as in 169.51 + 150.49. Straight
// flight can be checked by hand: pattern 10 covers 30 * 3 = 90 points from 20 to 110, and pattern
// 7 falls 20 * 1.5 = 30.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Paths,
    testing::Values(
        PathCase{"1 from the left dives right", 1, {100, 500}, 10, {100 + kDiag, 500 - kDiag}, 0.01f},
        PathCase{"1 from the right dives left", 1, {250, 500}, 10, {250 - kDiag, 500 - kDiag}, 0.01f},
        PathCase{"2 from the left loops clockwise", 2, {60, 500}, 40, {169.51f, 458.18f}, 1},
        PathCase{"2 from the right loops counter-clockwise", 2, {260, 500}, 40, {150.49f, 458.18f}, 1},
        PathCase{"3 is 2", 3, {60, 500}, 40, {169.51f, 458.18f}, 1},
        PathCase{"4 from the left swings down and in", 4, {40, 500}, 30, {71.09f, 417.75f}, 1},
        PathCase{"4 from the right swings down and in", 4, {280, 500}, 30, {248.91f, 417.75f}, 1},
        PathCase{"5 from the left starts its loop outward", 5, {60, 500}, 1, {57, 500}, 0.01f},
        PathCase{"5 from the right starts its loop outward", 5, {260, 500}, 1, {263, 500}, 0.01f},
        PathCase{"6 from the left bends outward", 6, {100, 500}, 60, {56.68f, 327.21f}, 1},
        PathCase{"6 from the right bends outward", 6, {220, 500}, 60, {263.32f, 327.21f}, 1},
        PathCase{"7 falls at 1.5 a frame", 7, {160, 500}, 20, {160, 470}, 0.001f},
        PathCase{"10 crosses at spawn height", 10, {20, 300}, 30, {110, 300}, 0.001f},
        PathCase{"an unknown pattern stands still", 13, {160, 300}, 30, {160, 300}, 0}));

TEST_F(RegularEnemies, APilotSeesTheMotionOfAFrameNotTheBareDirection) {
    startQuietBattle();
    // Pattern 7's vector is only half a unit long, so its length and its speed cannot be mistaken
    // for each other.
    NormalFly* faller = spawn(1, {160, 400}, 7);
    h().step();
    const BattleView view = BattleView::of(battle());
    ASSERT_EQ(view.enemies.size(), 1u);
    EXPECT_EQ(view.enemies[0].velocity, (Vec2{0, -1.5f}));  // the vector (0, -0.5) at 3 a frame
    // With movement switched off the reported motion is zero, so a pilot does not lead a target
    // that stays where it is.
    faller->setCanMove(false);
    EXPECT_EQ(faller->motionPerFrame(), (Vec2{0, 0}));
}

TEST_F(RegularEnemies, ThePatternsThatTurnFaceTheirFlight) {
    startQuietBattle();
    NormalFly* diver = spawn(1, {100, 500}, 1);
    // Spawned left of the middle, so it swings in to the right later; one step is too early to
    // show the curve.
    NormalFly* swinger = spawn(1, {40, 500}, 4);  // its first step is straight down
    NormalFly* faller = spawn(1, {200, 500}, 7);
    h().step();
    // Straight down reads as just under 360 degrees and a dive 45 degrees to the right as just
    // under 315. Both fall 0.137 short, and the tolerance is narrow enough to pin that difference
    // down.
    EXPECT_NEAR(diver->getRotation(), 314.863f, 0.001f);
    EXPECT_NEAR(swinger->getRotation(), 359.863f, 0.001f);
    EXPECT_FLOAT_EQ(faller->getRotation(), 0);  // pattern 7 does not turn
}

TEST_F(RegularEnemies, TheSpiralCirclesACentreThatSlidesInwardAndDown) {
    startQuietBattle();
    // 100 and 220 lie equally far from the middle at 160, which makes the sum of the two x values
    // 320 in every frame.
    NormalFly* left = spawn(1, {100, 500}, 5);
    NormalFly* right = spawn(1, {220, 500}, 5);
    // Each loops around a centre that starts 60 below its spawn point and slides 0.15 a frame
    // inward and down, at a radius that grows as tangent steps do (sqrt(60^2 + 9n)) and a
    // little more for the sliding; the two are mirror images.
    for (int n = 1; n <= 240; ++n) {
        h().step();
        // After 240 frames the slide is 36, so the left centre has gone from (100, 440) to (136,
        // 404).
        const float slide = 0.15f * static_cast<float>(n);
        const Vec2 centre{100 + slide, 440 - slide};
        // Measured for the left drone only; the mirror checks below carry the result over to the
        // right one.
        const float radius = left->getPosition().distance(centre);
        ASSERT_GT(radius, 59) << "frame " << n;
        // At frame 240 the limit is sqrt(3600 + 2160) + 8, about 83.9 points.
        ASSERT_LT(radius, std::sqrt(3600.0f + 9 * static_cast<float>(n)) + 8) << "frame " << n;
        ASSERT_NEAR(left->getPositionX() + right->getPositionX(), 320, 0.01f);
        ASSERT_NEAR(left->getPositionY(), right->getPositionY(), 0.01f);
    }
    // The counter goes up once for each frame of movement.
    EXPECT_EQ(left->getmoveFrames(), 240);
}

// Down to two thirds of the height, three seconds still, then out: up for 8, down for 9.
TEST_F(RegularEnemies, HoveringPatternsStopThreeSecondsAtTwoThirdsOfTheHeight) {
    startQuietBattle();
    const float top = h().winSize().height;
    // Two thirds of the height, worked out from an upper edge that lies one point above the
    // window.
    const float line = 2 * (top + 1) / 3;
    RefPtr<NormalFly> climber(spawn(1, {100, top}, 8));  // held: they leave the pool in the end
    RefPtr<NormalFly> diver(spawn(1, {220, top}, 9));
    // The second phase begins when they stop; both have come down side by side until then.
    ASSERT_TRUE(h().stepUntil([&] { return climber->getsecondPhase(); }));
    const Vec2 stop = climber->getPosition();
    EXPECT_LT(stop.y, line);
    // They move 3 points a frame and stop on the first frame below the line, so they overshoot by
    // less than one step.
    EXPECT_GE(stop.y, line - 3);
    EXPECT_EQ(diver->getPosition().y, stop.y);
    // 2.9 s and 0.2 s more lie on either side of the three-second pause.
    h().stepSeconds(2.9);
    EXPECT_EQ(climber->getPosition(), stop);
    EXPECT_EQ(diver->getPositionY(), stop.y);
    h().stepSeconds(0.2);
    EXPECT_GT(climber->getPositionY(), stop.y);
    EXPECT_LT(diver->getPositionY(), stop.y);
    const float climbed = climber->getPositionY();
    h().step(10);
    EXPECT_FLOAT_EQ(climber->getPositionY(), climbed + 30);  // 3 points a frame
    // The climber leaves through the top, the diver through the bottom; neither scores.
    const int points = battle().getPlayerPoint();
    // Enough for 540 points at 3 a frame, more than either has left to go.
    h().stepSeconds(3);
    EXPECT_TRUE(climber->getDeath());
    EXPECT_GT(climber->getPositionY(), top);
    EXPECT_TRUE(diver->getDeath());
    EXPECT_LT(diver->getPositionY(), 0);
    // Both are dead by now, so points given for leaving the screen would show here.
    EXPECT_EQ(battle().getPlayerPoint(), points);
}

TEST_F(RegularEnemies, ACrosserTurnsOneArtWidthBeforeTheFarEdgeAndLeavesOnItsOwnSide) {
    startQuietBattle();
    NormalFly* crosser = spawn(1, {20, 300}, 10);
    // Taken from the drone itself, since the turning point depends on the width of its art.
    const float width = crosser->getBoundingBox().size.width;
    const float farEdge = h().winSize().width + 1;
    float furthest = 0;
    // The frame limit makes a crosser that never leaves fail the check below and not hang the
    // test.
    while (!crosser->getDeath() && h().frame() < 1000) {
        h().step();
        furthest = std::max(furthest, crosser->getPositionX());
        EXPECT_FLOAT_EQ(crosser->getPositionY(), 300);
    }
    EXPECT_TRUE(crosser->getDeath());
    EXPECT_LT(crosser->getPositionX(), 0);  // out through the left edge
    // It turns on the first frame at or past one art width from the far edge. At 3 points a frame
    // it can be less than 3 beyond that point.
    EXPECT_GE(furthest, farEdge - width);
    EXPECT_LT(furthest, farEdge - width + 3);
}

TEST_F(RegularEnemies, APatrolTurnsAtTheEdgesForThirtySecondsThenDriftsOut) {
    startQuietBattle();
    // Half a minute under the patrol's and the boss phase's fire: a lost craft would end the
    // game, and its panel would freeze the battle.
    craft().setShield(true);
    const float top = h().winSize().height;
    const float right = h().winSize().width + 1;  // the patrol's far edge
    NormalFly* patrol = spawn(1, {160, top}, 11);
    // Like the hovering patterns it first comes down from the top; the patrol is its second phase.
    ASSERT_TRUE(h().stepUntil([&] { return patrol->getsecondPhase(); }));
    const float height = patrol->getPositionY();
    EXPECT_FLOAT_EQ(patrol->getvelocity().x, 0.5f);  // 1.5 points a frame to the right
    // Both start outside the range the patrol can reach, so the first sample replaces them.
    float leftmost = 1000, rightmost = 0;
    // Stops half a second before the turning ends, so the extremes come from the patrol and not
    // from the way out.
    while (patrol->getaliveTime() < 29.5f) {
        h().step();
        leftmost = std::min(leftmost, patrol->getPositionX());
        rightmost = std::max(rightmost, patrol->getPositionX());
        // A patrol flies level, so any change of height is a fault in the pattern.
        ASSERT_FLOAT_EQ(patrol->getPositionY(), height);
    }
    // It turns within 50 points of either edge.
    EXPECT_GT(rightmost, right - 52);
    // The turn is due 50 points from the edge and a step is 1.5 points, so 2 points on either side
    // are enough.
    EXPECT_LT(rightmost, right - 48);
    EXPECT_LT(leftmost, 52);
    EXPECT_GT(leftmost, 48);
    // After 30 s it no longer turns and leaves sideways.
    ASSERT_TRUE(h().stepUntil([&] { return patrol->getDeath(); }, 60 * 30));
    const float x = patrol->getPositionX();
    // It may leave by either side, depending on which way it was heading when the turning stopped.
    EXPECT_TRUE(x < -1 || x > h().winSize().width) << x;
}

TEST_F(RegularEnemies, AWandererFromMidWidthGoesFromGoalToGoal) {
    startQuietBattle();
    // The goals are drawn at random, so the seed fixes the route this test follows.
    Random::shared().seed(7);
    const Size win = h().winSize();
    NormalFly* wanderer = spawn(1, {win.width * 0.5f, win.height}, 12);
    // The first goal is set by the spawn itself: straight below, at three fifths of the height.
    const Vec2 firstGoal = wanderer->gettargetPoint();
    EXPECT_FLOAT_EQ(firstGoal.x, (win.width + 1) * 0.5f);
    EXPECT_FLOAT_EQ(firstGoal.y, (win.height + 1) / 5 * 3);
    const Size art = wanderer->getBoundingBox().size;
    // Three places along the top, half the art away from the edges, and two lower ones at two and
    // four fifths of the width. They are compared exactly below, so these expressions have to give
    // the same floats as the enemy's own.
    const std::vector<Vec2> goals = {{art.width / 2, win.height - art.height / 2},
                                     {win.width * 0.5f, win.height - art.height / 2},
                                     {win.width - art.width / 2, win.height - art.height / 2},
                                     {win.width / 5 * 2, win.height / 5 * 3},
                                     {win.width / 5 * 4, win.height / 5 * 3}};
    int reached = 0;
    Vec2 goal = firstGoal;
    while (wanderer->getaliveTime() < 25 && !wanderer->getDeath()) {
        h().step();
        // While the goal is the same the wanderer is still on its way. Drawing the same goal twice
        // running would not be counted, which makes `reached` a lower bound.
        if (wanderer->gettargetPoint() == goal) continue;
        goal = wanderer->gettargetPoint();
        ++reached;
        bool known = false;
        for (Vec2 g : goals)
            known = known || g == goal;
        EXPECT_TRUE(known) << goal.x << ", " << goal.y;
        // It heads for the new goal.
        const Vec2 heading = (goal - wanderer->getPosition()).normalized();
        // The heading is worked out again from where the enemy stands at the end of the frame,
        // hence the wide tolerance.
        EXPECT_NEAR(wanderer->getvelocity().x, heading.x, 0.2f);
        EXPECT_NEAR(wanderer->getvelocity().y, heading.y, 0.2f);
    }
    EXPECT_FALSE(wanderer->getDeath());  // it stays on the screen while it wanders
    EXPECT_GT(reached, 3);
}

TEST_F(RegularEnemies, AWandererFromElsewhereOnlyFalls) {
    startQuietBattle();
    // Pattern 12 again, but not from half the width: it gets no goals and goes straight down until
    // it is out.
    NormalFly* faller = spawn(1, {60, h().winSize().height}, 12);
    ASSERT_TRUE(h().stepUntil([&] { return faller->getDeath(); }));
    EXPECT_FLOAT_EQ(faller->getPositionX(), 60);
    EXPECT_LT(faller->getPositionY(), 0);
}

// ---- shooting ----

struct ShotCase {
    int kind;
    // The shot interval the level's row asks for; the enemy may use another.
    float script;
    std::vector<double> shotsAt;  // seconds after the spawn, within the first 8 s
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << "kind " << c.kind << ", script " << c.script << " s";
}

class ShotTimes : public RegularEnemies, public testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTimes, FirstShotOneSecondAfterTheIntervalThenEveryInterval) {
    startQuietBattle();
    const ShotCase& c = GetParam();
    // It stays inside the screen for the whole 8 s, so leaving cannot cut the shots short.
    spawn(c.kind, {40, 500}, 0, c.script);  // pattern 0: it holds still
    std::vector<double> shots;
    size_t seen = enemyShots().getBulletCount();
    for (int frame = 1; frame <= 8 * 60; ++frame) {
        h().step();
        size_t now = enemyShots().getBulletCount();
        // A rise in the number of bullets marks a shot, however many bullets it holds.
        if (now > seen) shots.push_back(frame / 60.0);
        seen = now;
    }
    ASSERT_EQ(shots.size(), c.shotsAt.size());
    // The shot timer adds up frames in single precision and so runs a hair slow: each shot
    // may come up to a frame later than the one before.
    for (size_t i = 0; i < shots.size(); ++i) {
        // The window opens half a frame early and widens by a frame with each shot. The third shot
        // of kind 3, due at 7 s, may come from 6.992 s to 7 + 3.5 / 60 = 7.058 s.
        EXPECT_GE(shots[i], c.shotsAt[i] - 0.5 / 60) << "shot " << i;
        EXPECT_LE(shots[i], c.shotsAt[i] + (static_cast<double>(i) + 1.5) / 60) << "shot " << i;
    }
}

// With an interval of 3 s the first shot comes at 3 + 1 = 4 s and the next at 7 s; a third, at 10
// s, falls outside the window. Kinds 4 and 7 keep to 2 s whether the script asks for 0.5 or 6,
// which gives 3, 5 and 7.
INSTANTIATE_TEST_SUITE_P(Intervals, ShotTimes,
                         testing::Values(ShotCase{2, 0.5f, {1.5}},      // 1 s or less: once
                                         ShotCase{2, 1.0f, {2.0}},      // still once
                                         ShotCase{2, 3.0f, {4, 7}},     // then every 3 s
                                         ShotCase{3, 2.0f, {3, 5, 7}},  // a missile each time
                                         ShotCase{4, 0.5f, {3, 5, 7}},  // kinds 4..7: every 2 s
                                         ShotCase{7, 6.0f, {3, 5, 7}},  // whatever the script says
                                         ShotCase{1, 0.5f, {}}));       // kind 1 never fires

TEST_F(RegularEnemies, TheSmallKindsShots) {
    startQuietBattle();
    // What one call of shoot() puts on the stage: the number of bullets and the key of the batch
    // that draws them.
    struct Expect {
        int kind;
        size_t bullets;
        const char* frame;
    };
    for (const Expect& e : {Expect{2, 1, "1.png"}, Expect{3, 1, "c"}, Expect{4, 1, "5.png"},
                            Expect{5, 3, "1.png"}, Expect{6, 8, "1.png"}, Expect{7, 1, "dl_pe_b_071.png"}}) {
        SCOPED_TRACE(e.kind);
        // Removes the shots of the kind before, so both counts below start from zero.
        enemyShots().cleanUpAllBullet();
        NormalFly* enemy = spawn(e.kind, {40, 500}, 0, 5);
        // Called directly, since waiting for the timer would let the bullets move and the enemy
        // fire again.
        enemy->shoot();
        EXPECT_EQ(enemyShots().getBulletCount(), e.bullets);
        ASSERT_NE(enemyShots().getBatchNode(e.frame), nullptr);
        // As many in this batch as in the whole pool, so no bullet of the shot went to another
        // picture.
        EXPECT_EQ(enemyShots().getBatchNode(e.frame)->getChildrenCount(), e.bullets);
        enemy->removeFromParent();
    }
}

TEST_F(RegularEnemies, TheTripleGunsOuterBulletsStartHigher) {
    startQuietBattle();
    NormalFly* gun = spawn(5, {100, 400}, 0, 5);
    gun->shoot();
    std::vector<Vec2> from;
    for (Bullet* b : enemyShots().getBullets())
        from.push_back(b->getPosition());
    // Fatal, because the checks below index all three.
    ASSERT_EQ(from.size(), 3u);
    // Ordered from left to right, so the test does not depend on the order in which the gun fires
    // them. The outer two start 8 points to the side and 8 above the gun at (100, 400).
    std::sort(from.begin(), from.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // Armed this frame, they move from the next.
    EXPECT_EQ(from[0], (Vec2{92, 408}));
    EXPECT_EQ(from[1], (Vec2{100, 400}));
    EXPECT_EQ(from[2], (Vec2{108, 408}));
}

struct GunCase {
    int kind;
    // The barrage guns in order, with the settings each is given.
    std::vector<const std::type_info*> guns;
    // This list and the next run parallel to `guns`, one entry for each.
    std::vector<int> countMax;
    std::vector<int> times;
};

void PrintTo(const GunCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class Guns : public RegularEnemies, public testing::WithParamInterface<GunCase> {};

TEST_P(Guns, EachKindCarriesItsBarrageGuns) {
    startQuietBattle();
    const GunCase& c = GetParam();
    NormalFly* enemy = spawn(c.kind, {160, 400}, 0, 5);
    // The four slots in order; a kind fills them from the first.
    EnemyBulletEmitter* slots[4] = {enemy->getemitterOne(), enemy->getemitterTwo(), enemy->getemitterThree(),
                                    enemy->getemitterFour()};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("gun " + std::to_string(i + 1));
        // Slots past the end of the list must be empty, so for kind 1, whose list is empty, this
        // checks that it has no guns.
        if (i >= c.guns.size()) {
            EXPECT_EQ(slots[i], nullptr);
            continue;
        }
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(typeid(*slots[i]), *c.guns[i]);
        // The guns are children of the enemy and therefore move, turn and go with it.
        EXPECT_EQ(slots[i]->getParent(), enemy);
        EXPECT_FALSE(slots[i]->getcanPlayNormalEffect());
        EXPECT_EQ(slots[i]->getshootCountMax(), c.countMax[i]);
        EXPECT_EQ(slots[i]->gettimes(), c.times[i]);
    }
    if (c.kind == 8) {
        EXPECT_TRUE(static_cast<XuanZhuanBulletEmitter*>(slots[0])->getleftOrRight());
    }
}

// Only the guns with a fixed pattern size are given a count, such as the 36 of kind 8's spray and
// the 8 of kind 6, which match the eight bullets it fires. Kind 10's fourth gun is the only one
// given a number of times, 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Guns,
    testing::Values(GunCase{1, {}, {}, {}}, GunCase{6, {&typeid(DuoGeBulletEmitter)}, {8}, {0}},
                    GunCase{8,
                            {&typeid(XuanZhuanBulletEmitter), &typeid(TongDaoBulletEmitter),
                             &typeid(TongDaoBulletEmitter), &typeid(DuoGeBulletEmitter)},
                            {36, 5, 5, 0},
                            {0, 0, 0, 0}},
                    GunCase{
                        9,
                        {&typeid(QianFangDuoDianBulletEmitter), &typeid(QianFangDuoDianSingleBulletEmitter)},
                        {0, 0},
                        {0, 0}},
                    GunCase{10,
                            {&typeid(DuoGeBulletEmitter), &typeid(QianFangDuoDianSingleBulletEmitter),
                             &typeid(QianFangDuoDianSingleBulletEmitter), &typeid(ShaoSheBulletEmitter)},
                            {0, 0, 0, 0},
                            {0, 0, 0, 7}}));

// A seed whose first draw falls in (low, high].
uint32_t seedDrawing(double low, double high) {
    // Tries seeds in turn on a generator of its own, so the shared one is left alone. A band a
    // third wide takes about three tries, but an empty band would never end the loop.
    for (uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        double r = probe.uniform();
        // Open below and closed above, so the bands 0 to 0.33 and 0.33 to 0.66 share no draw.
        if (r > low && r <= high) return seed;
    }
}

// Which of a heavy's barrages a draw from the band (low, high] should start.
struct BarrageCase {
    int kind;
    double low, high;           // the shot's draw
    std::vector<int> busyGuns;  // 1-based; the ones whose timed pattern starts
    size_t bulletsAtOnce;       // fired in the call itself (the multiple shot's ring)
};

void PrintTo(const BarrageCase& c, std::ostream* os) {
    *os << "kind " << c.kind << ", draw " << c.low << " to " << c.high;
}

class Barrages : public RegularEnemies, public testing::WithParamInterface<BarrageCase> {};

TEST_P(Barrages, TheHeaviesPickABarrageByTheirDraw) {
    startQuietBattle();
    const BarrageCase& c = GetParam();
    NormalFly* heavy = spawn(c.kind, {160, 400}, 0, 5);
    // Seeded after the spawn and directly before the shot, so that the draw shoot() makes is the
    // first of the seed, the one seedDrawing looked at.
    Random::shared().seed(seedDrawing(c.low, c.high));
    heavy->shoot();
    EnemyBulletEmitter* guns[4] = {heavy->getemitterOne(), heavy->getemitterTwo(), heavy->getemitterThree(),
                                   heavy->getemitterFour()};
    for (int g = 0; g < 4; ++g) {
        // Kind 9 has two guns, so its last two slots are null.
        if (!guns[g]) continue;
        // The table counts guns from 1 and the loop from 0. Guns that are not listed must be idle,
        // so a second barrage started by mistake fails as well.
        bool busy = std::find(c.busyGuns.begin(), c.busyGuns.end(), g + 1) != c.busyGuns.end();
        EXPECT_EQ(guns[g]->isFiring(), busy) << "gun " << g + 1;
    }
    // Timed patterns have fired nothing yet, since no frame has passed since the call.
    EXPECT_EQ(enemyShots().getBulletCount(), c.bulletsAtOnce);
}

// Kinds 8 and 10 split the draw into thirds, kind 9 into halves. The rings fire their five bullets
// inside the call and leave no gun busy, so those rows list no guns and expect 5.
INSTANTIATE_TEST_SUITE_P(Draws, Barrages,
                         testing::Values(BarrageCase{8, 0.66, 1.0, {1}, 0},      // the spray
                                         BarrageCase{8, 0.33, 0.66, {2, 3}, 0},  // twin channels
                                         BarrageCase{8, 0.0, 0.33, {}, 5},   // a ring of five at the craft
                                         BarrageCase{9, 0.5, 1.0, {1}, 0},   // the forward fan
                                         BarrageCase{9, 0.0, 0.5, {2}, 0},   // the four-way fan
                                         BarrageCase{10, 0.66, 1.0, {}, 5},  // a ring of five
                                         BarrageCase{10, 0.33, 0.66, {2, 3}, 0},  // twin four-way fans
                                         BarrageCase{10, 0.0, 0.33, {4}, 0}));    // the sweep

// ---- hits, death and contact ----

struct Drop {
    int kind;
    int count;
    // Lets whole lists of drops be compared, in order, with one check.
    bool operator==(const Drop&) const = default;
};

// A dart whose pickups and ends are counted where they leave it.
class CountedDart : public NormalFlyTwo {
public:
    static CountedDart* create() { return engine::create<CountedDart>(); }
    std::vector<Drop> drops;
    int deaths = 0;
    // Counts the call and then hands over to the real ending, so the enemy hides and leaves the
    // pool as usual.
    void Death() override {
        ++deaths;
        NormalFlyTwo::Death();
    }

protected:
    friend struct engine::Construct;
    // Records the request and stops there: the base method is not called, so these darts put no
    // pickups on the stage.
    void dropArticles(Vec2, int kind, int count) override { drops.push_back({kind, count}); }
};

TEST_F(RegularEnemies, DestroyedOnceItExplodesDropsOnceAndLeavesThePoolTwoSecondsLater) {
    startQuietBattle();
    RefPtr<CountedDart> dart(CountedDart::create());  // held beyond its time in the pool
    // Elite, with drop kind 0 and a shot interval of 5 s.
    enemies().SpawnEnemy(dart.get(), {100, 400}, EnemyMoveTypeSeven, 0, 5, true);
    const int points = battle().getPlayerPoint();
    const int kills = battle().getdamagedEnemyCount();
    // More than the elite's 30 life, so the first hit destroys it and the second must not score
    // again.
    dart->takeDamage(100);
    dart->takeDamage(100);  // a second shot in the same frame
    EXPECT_TRUE(dart->getDeath());
    // Score and kill are counted at the hit, before the explosion has played; an elite is worth
    // the same 30 as a plain dart.
    EXPECT_EQ(battle().getPlayerPoint(), points + 30);
    EXPECT_EQ(battle().getdamagedEnemyCount(), kills + 1);
    EXPECT_FALSE(dart->gethealthBar()->isVisible());
    // The explosion: five frames of 0.1 s, then the end with its drops.
    EXPECT_EQ(dart->deaths, 0);
    h().step();
    EXPECT_TRUE(shows(*dart, "dl_pe_b_011.png"));
    // About 0.27 s after the hit, inside the third picture's time from 0.2 to 0.3 s.
    h().stepSeconds(0.25);
    EXPECT_TRUE(shows(*dart, "dl_pe_b_013.png"));
    EXPECT_TRUE(dart->isVisible());
    // Now about 0.57 s, past the end of the explosion at 0.5 s.
    h().stepSeconds(0.3);
    EXPECT_EQ(dart->deaths, 1);
    EXPECT_FALSE(dart->isVisible());
    // An elite's weapon pickup and twice its three medals.
    EXPECT_EQ(dart->drops, (std::vector<Drop>{{0, 1}, {3, 6}}));
    EXPECT_TRUE(inPool(enemies(), dart.get()));
    // The two seconds count from the end of the explosion: this reaches about 1.97 s after it, and
    // the 0.2 s below go past 2.
    h().stepSeconds(1.9);
    EXPECT_TRUE(inPool(enemies(), dart.get()));
    h().stepSeconds(0.2);
    EXPECT_FALSE(inPool(enemies(), dart.get()));
    // Removal from the pool must not run the ending a second time.
    EXPECT_EQ(dart->deaths, 1);
    EXPECT_EQ(dart->drops.size(), 2u);
    EXPECT_EQ(battle().getPlayerPoint(), points + 30);
}

TEST_F(RegularEnemies, LeavingTheScreenEndsItWithoutScoreOrExplosion) {
    startQuietBattle();
    RefPtr<CountedDart> dart(CountedDart::create());
    // Ten points above the lower edge in a dive that sinks about 2.1 points a frame, so it is out
    // after some five frames.
    enemies().SpawnEnemy(dart.get(), {100, 10}, EnemyMoveTypeOne, 3, 0.5f, false);
    const int points = battle().getPlayerPoint();
    // Twenty frames are far fewer than the 1.5 s before the first shot, so the dart is gone before
    // it could fire.
    ASSERT_TRUE(h().stepUntil([&] { return dart->getDeath(); }, 20));
    EXPECT_EQ(dart->deaths, 1);
    EXPECT_FALSE(dart->isVisible());
    // Hidden at once, without the first picture of an explosion.
    EXPECT_FALSE(shows(*dart, "dl_pe_b_011.png"));
    EXPECT_EQ(battle().getPlayerPoint(), points);
    // It fires nothing after it has gone (its shot was due 1.5 s in).
    h().stepSeconds(1.9);
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);
    EXPECT_TRUE(inPool(enemies(), dart.get()));
    h().stepSeconds(0.2);
    EXPECT_FALSE(inPool(enemies(), dart.get()));
}

// However it ends, shot down or flown off the screen, nothing the enemy scheduled on itself
// runs on: only its removal is left.
class Ends : public RegularEnemies, public testing::WithParamInterface<bool> {};

TEST_P(Ends, AnEndedEnemyRunsNoTimerOfItsOwnButItsRemoval) {
    const bool shotDown = GetParam();
    startQuietBattle();
    RefPtr<CountedDart> dart(CountedDart::create());
    // High enough to be shot while it falls, or just above the lower edge with a pattern that
    // dives out.
    const Vec2 at = shotDown ? Vec2{100, 400} : Vec2{100, 10};
    enemies().SpawnEnemy(dart.get(), at, shotDown ? EnemyMoveTypeSeven : EnemyMoveTypeOne, 3, 5, false);
    int ticks = 0;
    // A timer the enemy knows nothing about: ending must stop whatever is scheduled on the node,
    // not only the timers it set up itself.
    dart->schedule("tick", [&ticks](float) { ++ticks; });
    if (shotDown) dart->takeDamage(100);
    // Covers both endings: the explosion lasts 30 frames, and the dive out takes fewer.
    ASSERT_TRUE(h().stepUntil([&] { return dart->deaths == 1; }, 60));
    EXPECT_FALSE(dart->isScheduled("tick"));
    // The one timer left, which takes the enemy out of the pool after two seconds.
    EXPECT_TRUE(dart->isScheduled("removeFromParentxx"));
    const int atTheEnd = ticks;
    h().stepSeconds(1);
    EXPECT_EQ(ticks, atTheEnd);
    EXPECT_TRUE(inPool(enemies(), dart.get()));
    h().stepSeconds(1.1);
    EXPECT_FALSE(inPool(enemies(), dart.get()));
}

// Names the two runs in words; a GoogleTest name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HowItEnds, Ends, testing::Bool(), [](const testing::TestParamInfo<bool>& end) {
    return end.param ? "ShotDown" : "OffTheScreen";
});

TEST_F(RegularEnemies, TheHealthBarShowsTheLifeBeforeTheHit) {
    startQuietBattle();
    NormalFly* dart = spawn(2, {100, 400}, 0, 5);  // 15 life
    auto* bar = dynamic_cast<BaseProgress*>(dart->gethealthBar());
    ASSERT_NE(bar, nullptr);
    // Gives the bar time to finish its slide before it is read; the same wait follows each hit.
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->getbar()->getPercentage(), 100);
    dart->takeDamage(3);  // 15 -> 12: the bar still slides to full
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->getbar()->getPercentage(), 100);
    // Each hit sends the bar to the life before it, so the bar stays one hit behind: 12 / 15 = 80
    // percent, though 9 are left.
    dart->takeDamage(3);  // 12 -> 9: now it shows 12 of 15
    h().stepSeconds(0.2);
    EXPECT_NEAR(bar->getbar()->getPercentage(), 80, 1e-3);
}

// Whichever way an enemy turns to face its flight, its bar is drawn level (the enemy's turn
// and the bar's own cancel out) and centred above the art's middle as the screen shows it,
// by half the art's longer side and 4 points.
TEST_F(RegularEnemies, TheHealthBarHangsLevelAboveTheEnemyHoweverItTurns) {
    startQuietBattle();
    // One small kind and one heavy, as their art and bar scales differ.
    for (int kind : {2, 8}) {
        NormalFly* enemy = spawn(kind, {160, 400}, 0, 5);
        ASSERT_NE(enemy, nullptr);
        Node* bar = enemy->gethealthBar();
        // Down, level, upwards and to both sides, so the bar is tried on turns in every direction.
        for (Vec2 heading : {Vec2{0, -1}, Vec2{1, -1}, Vec2{1, 0}, Vec2{-0.5f, 1}, Vec2{-1, -0.2f}}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " heading (" + std::to_string(heading.x) + ", " +
                         std::to_string(heading.y) + ")");
            // takeRotate turns the enemy to its velocity, so the heading has to be set first.
            enemy->setvelocity(heading.normalized());
            enemy->takeRotate();
            // Guards the test itself: without a turn the bar would be level anyway. Straight down
            // counts too, since it reads as about 359.863 and not 0.
            ASSERT_GT(std::fabs(enemy->getRotation()), 1.f) << "the enemy turned";
            // The bar's own rectangle as the enemy's parent (the screen, but for a shift) holds it.
            const AffineTransform toStage = enemy->nodeToParentTransform() * bar->nodeToParentTransform();
            // b and c are the parts of the transform that mix x and y; with both at zero the bar's
            // sides run along the screen's. That alone would allow half a turn, which the sign of
            // a rules out.
            EXPECT_NEAR(toStage.b, 0, 1e-4) << "the bar's length is not tilted";
            EXPECT_NEAR(toStage.c, 0, 1e-4) << "nor its height";
            EXPECT_GT(toStage.a, 0) << "nor is it turned over";
            const Size s = bar->getContentSize();
            const Vec2 middle = toStage.apply(Vec2{s.width / 2, s.height / 2});
            // A turned enemy's bounding box is larger than its art but has the same centre. So the
            // box gives the middle, while the distance above it comes from the size of the
            // unturned art.
            const Rect box = enemy->getBoundingBox();
            const Size art = enemy->getContentSize();
            EXPECT_NEAR(middle.x, box.midX(), 1e-3);
            EXPECT_NEAR(middle.y, box.midY() + std::max(art.width, art.height) / 2 + 4, 1e-3)
                << "just above the art";
        }
    }
}

TEST_F(RegularEnemies, DamageCountsOnlyInsideTheMiddleTwoThirds) {
    startQuietBattle();
    NormalFly* gun = spawn(6, {160, 400}, 0, 5);  // 56 x 56 art
    // Two thirds across means one third to each side of the centre: 56 / 3 = 18.67 points, so from
    // x = 160 the right limit is 178.67.
    const float third = gun->getBoundingBox().size.width / 3;
    EXPECT_TRUE(gun->checkCollisionWithPoint({160 + third - 0.01f, 400}));
    EXPECT_FALSE(gun->checkCollisionWithPoint({160 + third + 0.5f, 400}));
    EXPECT_TRUE(gun->checkCollisionWithPoint({160, 400 - third + 0.01f}));
    EXPECT_FALSE(gun->checkCollisionWithPoint({160, 400 - third - 0.5f}));
}

// An enemy placed straight above the craft, and what ramming at that distance should do.
struct RamCase {
    int kind;
    float above;  // the enemy's height over the craft's centre
    bool hurts;
    bool spark;
};

void PrintTo(const RamCase& c, std::ostream* os) {
    *os << "kind " << c.kind << ", " << c.above << " above";
}

class Rams : public RegularEnemies, public testing::WithParamInterface<RamCase> {};

TEST_P(Rams, TheHeaviesRamWithATwentyPointSquareAndNoSpark) {
    startQuietBattle();
    // Until then a ram would do no harm at all, and the cases that expect a hit would fail.
    waitUntilTheCraftCanBeHit();
    const float health = craft().gethealth();
    // Pattern 0 keeps the distance fixed, and the interval of 30 s keeps bullets out of the
    // result.
    NormalFly* enemy = spawn(GetParam().kind, craft().getPosition() + Vec2{0, GetParam().above}, 0, 30);
    enemy->checkCollisionWithPlayer();
    // A ram may cost health or a whole life. After a lost life the health can be full again, so
    // fewer than three lives also counts as hurt.
    EXPECT_EQ(craft().gethealth() < health || craft().GetLifeCount() < 3, GetParam().hurts);
    // Searches the whole stage for the effect, since it need not be a child of the enemy or of the
    // craft.
    int sparks = static_cast<int>(
        h().findAll([](Node* n) { return dynamic_cast<DamageEffect*>(n) != nullptr; }).size());
    EXPECT_EQ(sparks > 0, GetParam().spark);
}

// The craft's square reaches 10 points from its centre and a heavy's also 10, so they touch at 20
// and miss at 20.5. A small kind's reaches 3, so the limit is 13, and at 15, where a heavy still
// hits, it misses.
INSTANTIATE_TEST_SUITE_P(Squares, Rams,
                         testing::Values(RamCase{8, 20, true, false},  // 10 + 10: the squares touch
                                         RamCase{9, 20.5f, false, false}, RamCase{10, 15, true, false},
                                         RamCase{2, 15, false, false},  // a small kind's square is 6
                                         RamCase{2, 13, true, true}));  // 3 + 10, with a spark

}  // namespace
