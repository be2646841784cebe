#include <gtest/gtest.h>

#include <ostream>

#include "battle/bullets/TargetBullet.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/PlayerShootComponent.h"
#include "data/RoleConfigObject.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/bullets/CombatStage.h"

using namespace engine;

namespace {

constexpr const char* kMissile = "dl_missile_01_";  // the first craft's missile frames
constexpr int kLaunchFrames = 12;                   // 0.2 s: the launch vector is kept

class Homing : public CombatStage {
protected:
    // A battle whose own gun is silent: every player's shot on the stage is the test's.
    void startQuietBattle() {
        startBattle();
        craft().getshootComponent()->setIsShoot(false);
    }
    TargetBullet* fireMissile(Vec2 at, Vec2 velocity, bool allowed = true) {
        TargetBullet* missile = TargetBullet::create();
        missile->setallowedTarget(allowed);
        playerShots().shootBulletAt(at, velocity, kMissile, true, missile, 2);
        return missile;
    }
    bool showsFlap(Bullet* missile) {
        for (const char* frame : {"dl_missile_01_1.png", "dl_missile_01_2.png"})
            if (missile->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(frame)))
                return true;
        return false;
    }
};

void expectVelocity(const Bullet* b, Vec2 expected) {
    EXPECT_NEAR(b->getvelocity().x, expected.x, 1e-4);
    EXPECT_NEAR(b->getvelocity().y, expected.y, 1e-4);
}

// ---- the launch and the search ----

struct LaunchCase {
    bool allowed;
    bool enemy;      // an enemy at (117, 140): 30 right of and 40 above the missile at frame 13
    Vec2 velocity;   // from frame 13 on
    float rotation;  // degrees, after frame 13
    bool locked;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << (c.allowed ? "seeking" : "not seeking") << (c.enemy ? ", an enemy" : ", no enemy");
}

class Launch : public Homing, public testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, KeepsItsLaunchVectorForAFifthOfASecondThenClimbsOrSteers) {
    startQuietBattle();
    const LaunchCase& c = GetParam();
    if (c.enemy) addEnemy({117, 140});
    TargetBullet* missile = fireMissile({100, 100}, {-1, 0}, c.allowed);
    EXPECT_FLOAT_EQ(missile->getRotation(), 0);  // launching does not turn it

    h().step(kLaunchFrames);
    expectVelocity(missile, {-1, 0});
    EXPECT_EQ(missile->getPosition(), (Vec2{88, 100}));
    EXPECT_FALSE(missile->gethasLocked());

    h().step();
    EXPECT_EQ(missile->getPosition(), (Vec2{87, 100}));  // moved on its launch vector, then turned
    expectVelocity(missile, c.velocity);
    EXPECT_NEAR(missile->getRotation(), c.rotation, 1e-3);
    EXPECT_EQ(missile->gethasLocked(), c.locked);
    EXPECT_TRUE(showsFlap(missile));
}

INSTANTIATE_TEST_SUITE_P(Missiles, Launch,
                         testing::Values(LaunchCase{false, true, {0, 4}, 0, false},  // never seeks
                                         LaunchCase{true, false, {0, 4}, 0, false},  // nothing to seek
                                         LaunchCase{true, true, {2.4f, 3.2f}, 36.8243f, true}));

TEST_F(Homing, ASearchingMissileClimbsUntilAnEnemyComesThenTurnsToIt) {
    startQuietBattle();
    TargetBullet* missile = fireMissile({160, 100}, {0, 1});
    h().step(30);
    expectVelocity(missile, {0, 4});
    ASSERT_FALSE(missile->gethasLocked());

    Vec2 at = missile->getPosition();
    Enemy* enemy = addEnemy(at + Vec2{0, 4} + Vec2{-90, 120}, 10);
    h().step();
    EXPECT_EQ(missile->gettargetEnemy(), enemy);
    expectVelocity(missile, {-2.4f, 3.2f});
    ASSERT_TRUE(h().stepUntil([&] { return enemy->getlife() < 10; }, 120));
    EXPECT_FLOAT_EQ(enemy->getlife(), 8);  // one missile, two damage
}

TEST_F(Homing, ATargetLostBeforeTheLockIsReplaced) {
    startQuietBattle();
    Enemy* first = addEnemy({60, 400});
    TargetBullet* missile = fireMissile({160, 100}, {0, 1});
    missile->settargetEnemy(first);
    h().step(5);
    first->removeFromParent();  // nothing else holds it: freed here
    Enemy* second = addEnemy({260, 400});

    h().step(kLaunchFrames - 5 + 1);
    EXPECT_EQ(missile->gettargetEnemy(), second);
    EXPECT_TRUE(missile->gethasLocked());
    EXPECT_GT(missile->getvelocity().x, 0);  // toward the second, on the right
}

// ---- losing a locked target: the missile flies on and never looks again ----

enum class Loss { Destroyed, RemovedAndFreed, RemovedButHeld };

// Also the test's name.
void PrintTo(Loss loss, std::ostream* os) {
    const char* names[] = {"Destroyed", "RemovedAndFreed", "RemovedButHeld"};
    *os << names[static_cast<int>(loss)];
}

class LostTarget : public Homing, public testing::WithParamInterface<Loss> {};

TEST_P(LostTarget, TheMissileFliesOnAlongItsLastCourseAndIgnoresTheOthers) {
    startQuietBattle();
    RefPtr<Enemy> target(addEnemy({300, 520}, 10, 10));
    TargetBullet* missile = fireMissile({160, 100}, {0, 1});
    h().step(kLaunchFrames + 3);
    ASSERT_EQ(missile->gettargetEnemy(), target.get());
    Enemy* other = addEnemy({40, 300}, 10);  // closer, on the other side

    switch (GetParam()) {
        case Loss::Destroyed:  // stays in the pool, marked dead
            target->takeDamage(100);
            break;
        case Loss::RemovedAndFreed:
            target->removeFromParent();
            target = nullptr;
            break;
        case Loss::RemovedButHeld:  // off the stage, still alive somewhere
            target->removeFromParent();
            break;
    }
    // A lost target that still exists moves away: a missile still steering at it would turn.
    if (target) target->setPosition({300, 150});
    const Vec2 course = missile->getvelocity();
    Vec2 at = missile->getPosition();
    for (int frame = 0; frame < 30; ++frame) {
        h().step();
        at = at + course;
        ASSERT_EQ(missile->getvelocity(), course) << "frame " << frame;
        ASSERT_EQ(missile->getPosition(), at);
    }
    EXPECT_EQ(missile->gettargetEnemy(), nullptr);
    EXPECT_TRUE(missile->gethasLocked());
    EXPECT_FLOAT_EQ(other->getlife(), 10);
}

INSTANTIATE_TEST_SUITE_P(Missiles, LostTarget,
                         testing::Values(Loss::Destroyed, Loss::RemovedAndFreed, Loss::RemovedButHeld),
                         testing::PrintToStringParamName());

TEST_F(Homing, AMissileThatHitsShowsItsHitFramesOverItsFlapAndGoes) {
    startQuietBattle();
    addEnemy({160, 168}, 10);  // reached on frame 12, as the flap turns to its second frame
    RefPtr<TargetBullet> missile(fireMissile({160, 100}, {0, 4}));
    h().step(kLaunchFrames);
    ASSERT_EQ(missile->gethitsLeft(), 0);
    h().step();  // the hit frames start with the next frame's actions
    int frames = 0;
    while (!missile->hasEnded() && frames++ < 10) {
        EXPECT_FALSE(showsFlap(missile.get())) << "frame " << frames;
        h().step();
    }
    EXPECT_TRUE(missile->hasEnded());
}

// ---- the craft's wing salvos are homing missiles ----

TEST_F(Homing, TheWingSalvosAreSeekingMissilesThatFindAnEnemyOffTheGunsLine) {
    chosen_craft::config()->setAddAttackImg(kMissile);
    startBattle();
    craft().setPlayerWeaponLevel(1, ShootNormal, 2);
    Enemy* aside = addEnemy({40, 420}, 100, 0, 30);  // never under the main gun's column

    auto salvo = [&] {
        std::vector<TargetBullet*> missiles;
        for (Bullet* shot : playerShots().getBullets())
            if (auto* missile = dynamic_cast<TargetBullet*>(shot)) missiles.push_back(missile);
        return missiles;
    };
    ASSERT_TRUE(h().stepUntil([&] { return !salvo().empty(); }, 200));
    std::vector<RefPtr<TargetBullet>> missiles;
    for (TargetBullet* missile : salvo())
        missiles.emplace_back(missile);
    ASSERT_EQ(missiles.size(), 4u);  // two a wing
    for (auto& missile : missiles) {
        EXPECT_TRUE(missile->getallowedTarget());
        EXPECT_FLOAT_EQ(missile->getdamage(), 2);
        EXPECT_FLOAT_EQ(missile->getRotation(), 0);
        EXPECT_EQ(missile->getParent(), playerShots().getBatchNode(kMissile));
    }
    h().step();
    for (auto& missile : missiles)
        EXPECT_TRUE(showsFlap(missile.get()));

    // Every one of them reaches the lone enemy: 4 missiles, 2 damage each.
    auto allSpent = [&] {
        for (auto& missile : missiles)
            if (missile->gethitsLeft() > 0 && !missile->hasEnded()) return false;
        return true;
    };
    ASSERT_TRUE(h().stepUntil(allSpent, 150));
    EXPECT_FLOAT_EQ(aside->getlife(), 92);
    for (auto& missile : missiles)
        EXPECT_EQ(missile->gethitsLeft(), 0);  // spent on the enemy, not lost off the screen
}

}  // namespace
