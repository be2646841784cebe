// The twelve flight patterns of the regular enemies. Each runs once a frame and only sets
// the move vector (a unit vector, or less for the slow ones); the step then moves the enemy
// by 3 times it. "Left" means the enemy entered on the left half of the 320-point screen.
#include <algorithm>
#include <cmath>

#include "battle/enemies/normal/NormalFly.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kHalfDesignWidth = 160;
constexpr float kLoopDrop = 160;       // patterns 2 and 3 circle a point this far below the spawn
constexpr float kSpiralDrop = 60;      // pattern 5 loops around a point this far below it...
constexpr double kSpiralSlide = 0.15;  // ...that slides inward and down by this much a frame
constexpr float kArcReach = 360;       // pattern 6 bends around a point this far to the side
constexpr float kDownwardBias = 0.1f;
constexpr float kHoverSeconds = 3.0f;
constexpr float kPatrolTurn = 50;  // pattern 11 turns this close to an edge
constexpr float kPatrolSpeed = 0.5f;
constexpr float kLifeOfAPattern = 30;  // patterns 11 and 12 give up after this and fly on
constexpr float kGoalReached = 5;
constexpr int kWanderGoals = 5;

}  // namespace

bool NormalFly::spawnedOnLeft() const {
    return spawnPoint.x < kHalfDesignWidth;
}

void NormalFly::steerAlong(Vec2 tangent, bool downwardBias) {
    if (downwardBias) tangent.y -= kDownwardBias;
    velocity = tangent.normalized();
    takeRotate();
}

void NormalFly::move(EnemyMoveType type) {
    if (death) return;
    switch (type) {
        case EnemyMoveTypeOne:
            return moveTypeOneCalc();
        case EnemyMoveTypeTwo:
            return moveTypeTwoCalc();
        case EnemyMoveTypeThree:
            return moveTypeThreeCalc();
        case EnemyMoveTypeFour:
            return moveTypeFourCalc();
        case EnemyMoveTypeFive:
            return moveTypeFiveCalc();
        case EnemyMoveTypeSix:
            return moveTypeSixCalc();
        case EnemyMoveTypeSeven:
            return moveTypeSevenCalc();
        case EnemyMoveTypeEight:
            return moveTypeEightCalc();
        case EnemyMoveTypeNine:
            return moveTypeNineCalc();
        case EnemyMoveTypeTen:
            return moveTypeTenCalc();
        case EnemyMoveTypeEleven:
            return moveTypeElevenCalc();
        case EnemyMoveTypeTwelve:
            return moveTypeTwelveCalc();
        default:
            return;  // an unknown pattern leaves the vector as it is
    }
}

// A straight 45-degree dive toward the other side.
void NormalFly::moveTypeOneCalc() {
    velocity = spawnedOnLeft() ? Vec2{1, -1}.normalized() : Vec2{-1, -1}.normalized();
    takeRotate();
}

// A big loop around a point 160 below the spawn point, clockwise from the left and
// counter-clockwise from the right, drifting down.
void NormalFly::moveTypeTwoCalc() {
    const Vec2 centre{spawnPoint.x, spawnPoint.y - kLoopDrop};
    const Vec2 d = centre - getPosition();
    steerAlong(spawnedOnLeft() ? Vec2{-d.y, d.x} : Vec2{d.y, -d.x}, true);
}

void NormalFly::moveTypeThreeCalc() {
    moveTypeTwoCalc();
}

// A swing down and inward around the screen's middle at spawn height: both sides meet at
// the bottom of the arc.
void NormalFly::moveTypeFourCalc() {
    const Vec2 centre{kHalfDesignWidth, spawnPoint.y};
    const Vec2 d = centre - getPosition();
    steerAlong(spawnedOnLeft() ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}, true);
}

// A spiral: loops around a centre 60 below the spawn point that itself slides inward and
// down by 0.15 a frame on each axis.
void NormalFly::moveTypeFiveCalc() {
    const double slide = moveFrames * kSpiralSlide;
    const bool left = spawnedOnLeft();
    const Vec2 centre{static_cast<float>(left ? spawnPoint.x + slide : spawnPoint.x - slide),
                      static_cast<float>(spawnPoint.y - slide - kSpiralDrop)};
    const Vec2 d = centre - getPosition();
    ++moveFrames;
    steerAlong(left ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}, true);
}

// A wide arc of radius about 360 that bends outward.
void NormalFly::moveTypeSixCalc() {
    if (spawnedOnLeft()) {
        const Vec2 d = Vec2{spawnPoint.x - kArcReach, spawnPoint.y} - getPosition();
        steerAlong({-d.y, d.x}, false);
    } else {
        const Vec2 d = Vec2{spawnPoint.x + kArcReach, spawnPoint.y} - getPosition();
        steerAlong({d.y, -d.x}, false);
    }
}

// Straight down at half speed.
void NormalFly::moveTypeSevenCalc() {
    velocity = {0, -0.5f};
}

// Down to two thirds of the height, a 3 s hover, then back up and off the top.
void NormalFly::moveTypeEightCalc() {
    const float line = screenRect.size.height / 3 + screenRect.size.height / 3;
    if (getPosition().y < line && !secondPhase) {
        velocity = {0, 0};
        secondPhase = true;
    } else if (secondPhase && hoverTime < kHoverSeconds) {
        // hovering
    } else {
        velocity = secondPhase ? Vec2{0, 1} : Vec2{0, -1};
    }
}

// As pattern 8, but after the hover it goes on down and off the bottom.
void NormalFly::moveTypeNineCalc() {
    const float line = screenRect.size.height / 3 + screenRect.size.height / 3;
    if (getPosition().y < line && !secondPhase) {
        velocity = {0, 0};
        secondPhase = true;
    } else if (secondPhase && hoverTime < kHoverSeconds) {
        // hovering
    } else {
        velocity = {0, -1};
    }
}

// Across the screen at spawn height; one sprite width before the far edge it turns back
// and leaves on its own side.
void NormalFly::moveTypeTenCalc() {
    const bool left = spawnedOnLeft();
    const Vec2 p = getPosition();
    const Vec2 farEdge = left ? Vec2{screenRect.size.width, p.y} : Vec2{0, p.y};
    const float back = left ? -1.0f : 1.0f;
    if (p.distance(farEdge) < getBoundingBox().size.width) {
        velocity = {back, 0};
        secondPhase = true;
    } else if (!secondPhase) {
        velocity = left ? Vec2{1, 0} : Vec2{-1, 0};
    }
}

// Down to two thirds of the height, then a patrol from edge to edge at 1.5 points a frame;
// after 30 s it keeps its last direction and drifts out sideways.
void NormalFly::moveTypeElevenCalc() {
    if (aliveTime > kLifeOfAPattern) return;
    const float line = screenRect.size.height / 3 + screenRect.size.height / 3;
    const Vec2 p = getPosition();
    if (p.y < line && !secondPhase) {
        velocity = {kPatrolSpeed, 0};
        secondPhase = true;
    } else if (secondPhase) {
        if (p.distance({0, line}) < kPatrolTurn) velocity = {kPatrolSpeed, 0};
        if (p.distance({screenRect.size.width, line}) <= kPatrolTurn) velocity = {-kPatrolSpeed, 0};
    } else {
        velocity = {0, -1};
    }
}

// From goal to goal among five points of the upper screen; after 30 s it flies on in its
// last direction. Only an enemy that enters at mid-width meets its first goal.
void NormalFly::moveTypeTwelveCalc() {
    if (aliveTime > kLifeOfAPattern) return;
    if (getPosition().distance(targetPoint) <= kGoalReached) velocity = GetNextMoveToVeloc();
}

Vec2 NormalFly::GetNextMoveToVeloc() {
    const Size win = Director::instance().getWinSize();
    const Size art = getBoundingBox().size;
    // Drawn in double and held below the count: the largest draw must not pick a sixth goal.
    const int index = std::min(static_cast<int>(Random::shared().uniform() * kWanderGoals), kWanderGoals - 1);
    const Vec2 goals[kWanderGoals] = {
        {art.width / 2, win.height - art.height / 2},              // top left, the art inside
        {win.width * 0.5f, win.height - art.height / 2},           // top middle
        {win.width - art.width / 2, win.height - art.height / 2},  // top right
        {win.width / 5 * 2, win.height / 5 * 3},
        {win.width / 5 * 4, win.height / 5 * 3},
    };
    targetPoint = goals[index];
    const Vec2 toGoal = targetPoint - getPosition();
    // Already there (the same goal drawn twice): keep flying as before until the next draw.
    if (toGoal.lengthSquared() == 0) return velocity;
    return toGoal / toGoal.length();
}
