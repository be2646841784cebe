#include <gtest/gtest.h>

#include <ostream>

#include "battle/bullets/JiGuangBullet.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/PlayerShootComponent.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/bullets/CombatStage.h"

using namespace engine;

namespace {

constexpr const char* kLaserFrame = "dl_shot_01_2.png";

class Laser : public CombatStage {
protected:
    void startQuietBattle() {
        startBattle();
        craft().getshootComponent()->setIsShoot(false);
    }
    JiGuangBullet* fireSegment(Vec2 at, Vec2 velocity, float damage = 3) {
        JiGuangBullet* segment = JiGuangBullet::create();
        playerShots().shootBulletAt(at, velocity, kLaserFrame, true, segment, damage);
        return segment;
    }
};

// A segment from (160, 100) climbing 10 points a frame is at 100 + 10 n after frame n. It
// tests the enemies on frames 1, 9, 17, ... (0.125 s apart, rounded up to whole frames), so it
// hits an enemy only if it is inside it on one of those frames.
struct CadenceCase {
    const char* what;
    float enemyY;  // a 40-point enemy: the segment is inside it on 4 or 5 frames
    int hitFrame;  // 0: it passes through
};

void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << c.what;
}

class Cadence : public Laser, public testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, ASegmentTestsOnItsFirstFrameThenEveryEighth) {
    startQuietBattle();
    const CadenceCase& c = GetParam();
    Enemy* enemy = addEnemy({160, c.enemyY}, 10);
    fireSegment({160, 100}, {0, 10});
    int hitFrame = 0;
    for (int frame = 1; frame <= 30 && hitFrame == 0; ++frame) {
        h().step();
        if (enemy->getlife() < 10) hitFrame = frame;
    }
    EXPECT_EQ(hitFrame, c.hitFrame);
    EXPECT_FLOAT_EQ(enemy->getlife(), c.hitFrame ? 7 : 10);
}

INSTANTIATE_TEST_SUITE_P(Laser, Cadence,
                         testing::Values(CadenceCase{"inside on frames 1-4", 125, 1},
                                         CadenceCase{"inside on frames 3-6", 145, 0},
                                         CadenceCase{"inside on frames 6-9", 175, 9},
                                         CadenceCase{"inside on frames 10-13", 215, 0},
                                         CadenceCase{"inside on frames 14-17", 255, 17}));

TEST_F(Laser, AHitSegmentKeepsMovingThroughItsHitFramesAndHitsNothingElse) {
    startQuietBattle();
    Enemy* first = addEnemy({160, 120}, 10);
    Enemy* next = addEnemy({160, 140}, 10);  // overlaps the first: inside the segment's path
    RefPtr<JiGuangBullet> segment(fireSegment({160, 100}, {0, 10}));
    h().step();
    EXPECT_FLOAT_EQ(first->getlife(), 7);
    ASSERT_EQ(segment->gethitsLeft(), 0);
    float y = segment->getPositionY();
    int frames = 0;
    while (!segment->hasEnded() && frames++ < 10) {
        h().step();
        if (segment->hasEnded()) break;
        EXPECT_GT(segment->getPositionY(), y);
        y = segment->getPositionY();
    }
    EXPECT_TRUE(segment->hasEnded());
    EXPECT_LE(frames, 3);  // 0.04 s of hit frames
    EXPECT_FLOAT_EQ(next->getlife(), 10);
}

// ---- the craft's laser fires these segments ----

// An enemy over the whole column above the gun takes one hit from every segment, so the hits
// a second come from the level's laser interval, whole frames counted: 0.14 s at level 1,
// 0.09 at 2, 0.08 at 3, 0.07 at 4 and 0.06 from 5 on.
struct RateCase {
    int level;
    int hitsIn3Seconds;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class CraftLaser : public Laser, public testing::WithParamInterface<RateCase> {};

TEST_P(CraftLaser, HitsAsOftenAsTheLevelFiresForTwiceTheAttackFactor) {
    chosen_craft::config()->setAttackImg("dl_shot_01");
    chosen_craft::role()->setMaxAttack(100);
    chosen_craft::config()->setAttack(50);  // attack factor 0.5: 10 a segment
    startBattle();
    craft().setPlayerWeaponLevel(GetParam().level, ShootLaser, 0);
    Enemy* column = addEnemy({160, 300}, 1e6f, 0, 400);

    h().step(30);  // under way
    bool onlySegments = true;
    float before = column->getlife();
    for (int frame = 0; frame < 180; ++frame) {
        h().step();
        for (Bullet* shot : playerShots().getBullets())
            onlySegments = onlySegments && dynamic_cast<JiGuangBullet*>(shot) != nullptr;
    }
    EXPECT_TRUE(onlySegments);
    EXPECT_FLOAT_EQ(before - column->getlife(), 10.f * static_cast<float>(GetParam().hitsIn3Seconds));
}

INSTANTIATE_TEST_SUITE_P(Levels, CraftLaser,
                         testing::Values(RateCase{1, 20},    // every 9 frames
                                         RateCase{2, 30},    // every 6
                                         RateCase{3, 36},    // every 5
                                         RateCase{4, 36},    // every 5
                                         RateCase{5, 45},    // every 4
                                         RateCase{9, 45}));  // every 4

TEST_F(Laser, TheCraftsLaserSegmentLeavesAboveTheGunAtTheShotSpeed) {
    chosen_craft::config()->setAttackImg("dl_shot_01");
    startBattle();
    craft().setPlayerWeaponLevel(3, ShootLaser, 0);
    playerShots().cleanUpAllBullet();
    ASSERT_TRUE(h().stepUntil([&] { return playerShots().getBulletCount() > 0; }, 60));
    auto shots = playerShots().getBullets();
    ASSERT_EQ(shots.size(), 1u);
    auto* segment = dynamic_cast<JiGuangBullet*>(shots[0]);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->getvelocity(), (Vec2{0, craft().getshootComponent()->getbulletSpeed()}));
    EXPECT_EQ(segment->getParent(), playerShots().getBatchNode(kLaserFrame));
    EXPECT_TRUE(segment->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(kLaserFrame)));
}

}  // namespace
