/*
 * Fires shots through the battle's two pools, one for the player's and one for the enemies', and
 * checks what they hit, how they turn and when they go. Most tests place a shot beside or on its
 * target, step a frame, then read lives, the shot's position and whether the pool still holds it.
 * Velocities are in points a frame, so positions after a step can be worked out by hand. The
 * tabled cases run one test body over many inputs, and the later tests cover the pools themselves:
 * their gates between levels, their batches and the enemies' ready-made shots.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "battle/DamageEffect.h"
#include "tests/battle/bullets/CombatStage.h"

using namespace engine;

namespace {

class Shots : public CombatStage {
protected:
    // Counts the damage effects in the scene at this moment. The tests read it right after the
    // frame of the hit, when one hit shows as 1 and a miss as 0.
    int sparks() {
        return static_cast<int>(
            h().findAll([](Node* n) { return dynamic_cast<DamageEffect*>(n) != nullptr; }).size());
    }
    // Both ends of the range are included: prefix "dl_pe_b_04" with 1 to 4 tries dl_pe_b_041.png
    // to dl_pe_b_044.png. Accepting any of them keeps a test from depending on the exact frame an
    // animation has reached.
    bool showsOneOf(Bullet* shot, const std::string& prefix, int first, int last) {
        for (int n = first; n <= last; ++n)
            if (shot->isFrameDisplayed(
                    SpriteFrameCache::instance().getSpriteFrameByName(prefix + std::to_string(n) + ".png")))
                return true;
        return false;
    }
};

// ---- a player's shot against the enemies ----

struct OverlapCase {
    bool firstIsDead;
    int expectedTarget;  // index of the enemy that takes the damage
};

// GoogleTest finds PrintTo by the argument's type and uses it to name the case in its output;
// without it a plain struct is shown as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << (c.firstIsDead ? "the first one dead" : "both alive");
}

class OverlappingEnemies : public Shots, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingEnemies, OneShotHitsTheFirstLiveEnemyOnceThenPlaysItsHitAndGoes) {
    startBattle();
    // Both stand on the same point, so the shot overlaps both and only their order and state can
    // decide which one is hit.
    Enemy* both[2] = {addEnemy({160, 400}), addEnemy({160, 400})};
    // 100 is far beyond the default life of 10, so the first enemy is dead before the shot is
    // fired.
    if (GetParam().firstIsDead) both[0]->takeDamage(100);
    Enemy* target = both[GetParam().expectedTarget];
    Enemy* other = both[1 - GetParam().expectedTarget];
    // Read after the kill above, so the check compares against the life the other enemy really has
    // when the shot flies.
    float otherLife = other->getlife();

    Bullet* shot = firePlayerShot({160, 395}, {0, 1}, 3);
    h().step();
    // Life 10 less damage 3 leaves 7. The same value is checked again after the hit frames, to
    // show that a spent shot does not hit twice.
    EXPECT_FLOAT_EQ(target->getlife(), 7);
    EXPECT_FLOAT_EQ(other->getlife(), otherLife);
    EXPECT_EQ(sparks(), 1);
    // Spent: it stands where it hit and shows its four hit frames.
    ASSERT_TRUE(stillFlying(playerShots(), shot));
    EXPECT_EQ(shot->gethitsLeft(), 0);
    h().step();
    // The first step carried it from 395 to 396; the second leaves it there, so a hit stops the
    // flight.
    EXPECT_EQ(shot->getPosition(), (Vec2{160, 396}));
    EXPECT_TRUE(showsOneOf(shot, "dl_pe_b_04", 1, 4));

    h().step(4);  // 0.04 s of hit frames, then gone
    EXPECT_EQ(playerShots().getBulletCount(), 0u);
    EXPECT_FLOAT_EQ(target->getlife(), 7);
}

// With both alive, enemy 0 takes the hit; with enemy 0 dead, the shot passes over it to enemy 1.
INSTANTIATE_TEST_SUITE_P(Pool, OverlappingEnemies,
                         testing::Values(OverlapCase{false, 0}, OverlapCase{true, 1}));

// The damage handed to the pool, and the whole number the shot is expected to carry and deal.
struct DamageCase {
    float fired;
    float dealt;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << "fired with " << c.fired;
}

class WholeDamage : public Shots, public testing::WithParamInterface<DamageCase> {};

TEST_P(WholeDamage, ThePoolCutsDamageTowardZero) {
    startBattle();
    Enemy* enemy = addEnemy({160, 400}, 10);
    Bullet* shot = firePlayerShot({160, 400}, {0, 0}, GetParam().fired);
    // Checked before any step: the cut is made when the shot is fired, not when it hits. The zero
    // velocity then keeps the shot on the enemy for the next frame.
    EXPECT_FLOAT_EQ(shot->getdamage(), GetParam().dealt);
    h().step();
    EXPECT_FLOAT_EQ(enemy->getlife(), 10 - GetParam().dealt);
}

// -0.7 tells cutting toward zero from rounding down, which would give -1 and change the enemy's
// life. 0.5 gives 0, so such a shot hits without harm.
INSTANTIATE_TEST_SUITE_P(Damage, WholeDamage,
                         testing::Values(DamageCase{2.9f, 2}, DamageCase{0.5f, 0}, DamageCase{1.0f, 1},
                                         DamageCase{-0.7f, 0}, DamageCase{7.99f, 7}));

// ---- an enemy's shot against the craft ----

struct CraftCase {
    bool shield;
    // The shot is fired with 2.9, which the pool cuts to 2, so an unshielded craft loses 2.
    float healthLost;
    bool flyingOn;
};

void PrintTo(const CraftCase& c, std::ostream* os) {
    *os << (c.shield ? "shield up" : "no shield");
}

class ShotAtTheCraft : public Shots, public testing::WithParamInterface<CraftCase> {};

TEST_P(ShotAtTheCraft, HitsAnUnshieldedCraftOnceAndGoesAtOnce) {
    startBattle();
    // A craft that has just entered blinks and cannot be hit; without the wait the unshielded case
    // would lose no health.
    waitUntilTheCraftCanBeHit();
    craft().setShield(GetParam().shield);
    float before = craft().gethealth();
    // Starts 3 points above the craft's centre and moves 1 down, so it lies over the craft on the
    // very next frame.
    Bullet* shot = fireEnemyShot(craft().getPosition() + Vec2{0, 3}, {0, -1}, 2.9f);
    h().step();
    EXPECT_FLOAT_EQ(craft().gethealth(), before - GetParam().healthLost);
    EXPECT_EQ(stillFlying(enemyShots(), shot), GetParam().flyingOn);
    // A shield lets the shot pass through: no health lost, no damage effect, and the shot stays in
    // its pool.
    EXPECT_EQ(sparks(), GetParam().flyingOn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shield, ShotAtTheCraft,
                         testing::Values(CraftCase{false, 2, false}, CraftCase{true, 0, true}));

TEST_F(Shots, AShotThatEndsOnHittingTheCraftHasAlreadyDealtItsDamage) {
    startBattle();
    waitUntilTheCraftCanBeHit();
    float before = craft().gethealth();
    // Far from the craft and at rest, so the step below cannot make it hit before the test moves
    // it by hand.
    Bullet* shot = fireEnemyShot({20, 500}, {0, 0}, 2);
    h().step();  // from here its batch is all that holds it: its end frees it
    shot->setPosition(craft().getPosition());
    // The shot may be freed inside this call, so from here on the test reads only the craft and
    // the pool and leaves the pointer alone.
    shot->checkCollisionWithPlayer();
    EXPECT_FLOAT_EQ(craft().gethealth(), before - 2);
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);
}

TEST_F(Shots, ABlinkingCraftIsNotHitEvenAtTheOrigin) {
    startBattle();
    // A battle begins with the craft blinking. This test needs that state, so it does not wait it
    // out as the tests above do.
    ASSERT_FALSE(craft().isHittable());
    float before = craft().gethealth();
    Bullet* atCraft = fireEnemyShot(craft().getPosition(), {0, 0});
    // Would catch a craft whose hit area falls back to the origin while it blinks.
    Bullet* atOrigin = fireEnemyShot({0, 0}, {0, 0});
    h().step();
    EXPECT_FLOAT_EQ(craft().gethealth(), before);
    EXPECT_TRUE(stillFlying(enemyShots(), atCraft));
    EXPECT_TRUE(stillFlying(enemyShots(), atOrigin));
}

// ---- the screen's edge ----

struct EdgeCase {
    float widths, dx, heights, dy;  // x = widths * W + dx, y = heights * H + dy
    bool stays;
};

// The point as the window's width and height times a fraction, plus a few points.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << "at " << c.widths << "W" << (c.dx < 0 ? "" : "+") << c.dx << ", " << c.heights << "H"
        << (c.dy < 0 ? "" : "+") << c.dy;
}

// Runs each point of the table with a resting shot, so the position judged after the step is the
// one it was fired at.
class ScreenEdge : public Shots, public testing::WithParamInterface<EdgeCase> {};

TEST_P(ScreenEdge, TheEdgeIsInsideAndOnePointBeyondIsGone) {
    startBattle();
    Size win = h().winSize();
    const EdgeCase& c = GetParam();
    Vec2 at{c.widths * win.width + c.dx, c.heights * win.height + c.dy};
    Bullet* shot = firePlayerShot(at, {0, 0});
    h().step();
    EXPECT_EQ(stillFlying(playerShots(), shot), c.stays) << at.x << ", " << at.y;
}

// Edges and corners count as inside: x = W stays, x = W + 1 goes. The four leaving cases cross one
// side each.
INSTANTIATE_TEST_SUITE_P(Edges, ScreenEdge,
                         testing::Values(EdgeCase{0, 0, 0.5f, 0, true}, EdgeCase{1, 0, 0.5f, 0, true},
                                         EdgeCase{0.5f, 0, 0, 0, true}, EdgeCase{0.5f, 0, 1, 0, true},
                                         EdgeCase{0, 0, 0, 0, true}, EdgeCase{1, 0, 1, 0, true},
                                         EdgeCase{0, -1, 0.5f, 0, false}, EdgeCase{1, 1, 0.5f, 0, false},
                                         EdgeCase{0.5f, 0, 0, -1, false}, EdgeCase{0.5f, 0, 1, 1, false}));

TEST_F(Shots, AShotThatLeavesTheScreenHitsNothingOnTheWayOut) {
    startBattle();
    Enemy* straddling = addEnemy({0, 300}, 10);  // reaches 20 points past the left edge
    // One step takes it from 0.5 to -0.5, off the screen but still over the enemy. The life of 10
    // must stay whole, so leaving the screen has to win over the hit.
    Bullet* shot = firePlayerShot({0.5f, 300}, {-1, 0});
    h().step();
    EXPECT_FALSE(stillFlying(playerShots(), shot));
    EXPECT_FLOAT_EQ(straddling->getlife(), 10);
    EXPECT_EQ(sparks(), 0);
}

// ---- turning to the direction of flight ----

struct TurnCase {
    Vec2 velocity;
    float degrees;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "velocity (" << c.velocity.x << ", " << c.velocity.y << ")";
}

class Turn : public Shots, public testing::WithParamInterface<TurnCase> {};

// The turn in degrees is 1.57 radians less the angle of the velocity. 1.57 is a little short of a
// quarter turn, 89.9544 degrees, which is why the expected values are all 0.0456 off the round
// ones.
TEST_P(Turn, TheArtTurnsByOnePointFiftySevenMinusTheAngle) {
    startBattle();
    Bullet* shot = fireEnemyShot({100, 300}, GetParam().velocity);
    EXPECT_NEAR(shot->getRotation(), GetParam().degrees, 1e-3);
}

// Straight up has an angle of 90, so 89.9544 - 90 = -0.0456. Straight down has -90, giving
// 179.9544; left has 180, giving -90.0456.
INSTANTIATE_TEST_SUITE_P(Directions, Turn,
                         testing::Values(TurnCase{{0, 4}, -0.0456f}, TurnCase{{0, -2.5f}, 179.9544f},
                                         TurnCase{{3, 0}, 89.9544f}, TurnCase{{-1, 0}, -90.0456f}));

TEST_F(Shots, AZeroVectorKeepsTheLastTurn) {
    startBattle();
    Bullet* shot = fireEnemyShot({100, 300}, {3, 0});
    // A zero vector has no direction, so the shot keeps the turn its velocity (3, 0) gave it. A
    // shot fired at rest has no earlier turn and stays at 0.
    shot->RotateToDegree({0, 0});
    EXPECT_NEAR(shot->getRotation(), 89.9544f, 1e-3);
    Bullet* still = fireEnemyShot({100, 300}, {0, 0});
    EXPECT_FLOAT_EQ(still->getRotation(), 0);
}

// ---- the pools ----

TEST_F(Shots, TheGatesAreOpenDuringALevelAndClosedBetweenLevels) {
    startBattle();
    ASSERT_TRUE(enemyShots().getcanShoot());
    ASSERT_TRUE(playerShots().getcanShoot());
    // Creeps at a hundredth of a point a frame, so it is sure to be on screen when the level ends.
    Bullet* inFlight = firePlayerShot({160, 200}, {0, 0.01f});
    fireEnemyShot({50, 500}, {0, 0});
    addEnemy({200, 450}, 50, 20);

    battle().currentLevelOver();
    h().step();
    EXPECT_FALSE(enemyShots().getcanShoot());
    EXPECT_FALSE(playerShots().getcanShoot());
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);       // the enemies' shots are wiped...
    EXPECT_TRUE(stillFlying(playerShots(), inFlight));  // ...the player's are not
    EXPECT_TRUE(enemies().getCurrentLevelEnd());
    EXPECT_TRUE(enemies().getEnemies().front()->getDeath());

    // Between levels every shot is dropped, ready-made or not.
    fireEnemyShot({50, 500}, {0, 0});
    firePlayerShot({60, 200}, {0, 0});
    enemyShots().ShootOneBullet({50, 500}, "3.png");
    enemyShots().ShootOneBulletDown({50, 500}, "3.png");
    enemyShots().ShootOneBulletAndRotateTo({50, 500}, "3.png");
    enemyShots().ShootThreeBullet({50, 500}, "c");
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);
    // The one left is inFlight from before the level ended; the shot just fired at (60, 200) was
    // dropped.
    EXPECT_EQ(playerShots().getBulletCount(), 1u);

    // The level is set before startNextLevel, which opens both gates again and clears the enemies'
    // level-end flag.
    battle().setLevel(1);
    battle().startNextLevel();
    EXPECT_TRUE(enemyShots().getcanShoot());
    EXPECT_TRUE(playerShots().getcanShoot());
    EXPECT_FALSE(enemies().getCurrentLevelEnd());
    fireEnemyShot({50, 500}, {0, 0});
    EXPECT_EQ(enemyShots().getBulletCount(), 1u);
}

TEST_F(Shots, OneBatchPerFrameNameOnTheBulletPageAndAWipeKeepsThem) {
    startBattle();
    const char* names[] = {"3.png", "4.png", "dl_pe_b_061.png"};
    // Three names with two shots each: 6 shots in 3 batches, so a batch is shared by name and not
    // made per shot.
    for (const char* name : names)
        for (int i = 0; i < 2; ++i)
            fireEnemyShot({50.f + 10 * i, 500}, {0, 0}, 1, name);
    ASSERT_EQ(enemyShots().getBatchNodeCount(), 3u);
    ASSERT_EQ(enemyShots().getBulletCount(), 6u);
    // The texture that the default frame lies on; the batch for "3.png" must draw from that same
    // page.
    Texture* page = SpriteFrameCache::instance().getSpriteFrameByName(Bullet::kDefaultFrame)->getTexture();
    SpriteBatch* threes = enemyShots().getBatchNode("3.png");
    ASSERT_NE(threes, nullptr);
    EXPECT_EQ(threes->getTexture(), page);
    EXPECT_EQ(threes->getParent(), &enemyShots());
    EXPECT_EQ(threes->getChildrenCount(), 2u);

    enemyShots().cleanUpAllBullet();
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);
    EXPECT_EQ(enemyShots().getBatchNodeCount(), 3u);
    Bullet* next = fireEnemyShot({50, 500}, {0, 0}, 1, "3.png");
    // Landing in the very batch found before the wipe shows that the wipe emptied it without
    // replacing it, so pointers to a batch stay good across a wipe.
    EXPECT_EQ(next->getParent(), threes);
    EXPECT_EQ(enemyShots().getBatchNodeCount(), 3u);
    // A few more frames show that the wipe does not reach shots fired after it.
    h().step(3);
    EXPECT_EQ(enemyShots().getBulletCount(), 1u);
}

// The ready-made enemy shots, with the craft at its spawn point (160, 100).
enum class Ready { One, OneAndRotateTo, OneDown, Three };

// A ready-made shot, where it is fired from, and the velocity it must have as soon as it is fired.
struct ReadyCase {
    Ready shot;
    Vec2 from;
    Vec2 velocity;
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
    // Indexed by the enum's value, so the names must keep the order of Ready.
    const char* names[] = {"one", "one and rotate to", "one down", "three"};
    *os << names[static_cast<int>(c.shot)] << " from (" << c.from.x << ", " << c.from.y << ")";
}

class ReadyMade : public Shots, public testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyMade, FlyAsTheShotSays) {
    startBattle();
    // The velocities in the table are worked out for a craft at exactly this point, so the test
    // stops here if the spawn point moves.
    ASSERT_EQ(craft().getPosition(), (Vec2{160, 100}));
    const ReadyCase& c = GetParam();
    switch (c.shot) {
        case Ready::One:
            enemyShots().ShootOneBullet(c.from, "3.png");
            break;
        case Ready::OneAndRotateTo:
            enemyShots().ShootOneBulletAndRotateTo(c.from, "3.png");
            break;
        case Ready::OneDown:
            enemyShots().ShootOneBulletDown(c.from, "3.png");
            break;
        case Ready::Three:
            enemyShots().ShootThreeBullet(c.from, "c");
            break;
    }
    auto fired = enemyShots().getBullets();
    // One shot for each kind, ShootThreeBullet included.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0]->getvelocity().x, c.velocity.x, 1e-5);
    EXPECT_NEAR(fired[0]->getvelocity().y, c.velocity.y, 1e-5);
    EXPECT_FALSE(fired[0]->getisPlayerBullet());
    EXPECT_FLOAT_EQ(fired[0]->getdamage(), 1);
}

// From (190, 140) the craft lies (-30, -40) away, a distance of 50. At speed 2.5 that gives (-1.5,
// -2), and at the fast shot's 7.5 it gives (-4.5, -6). A shot from the craft's height or below
// flies straight down at 2.5 instead.
INSTANTIATE_TEST_SUITE_P(
    Shots, ReadyMade,
    testing::Values(ReadyCase{Ready::One, {160, 50}, {0, -2.5f}},                  // below the craft
                    ReadyCase{Ready::One, {190, 140}, {-1.5f, -2.0f}},             // above: at it
                    ReadyCase{Ready::One, {100, 100}, {0, -2.5f}},                 // level is not above
                    ReadyCase{Ready::OneAndRotateTo, {190, 140}, {-4.5f, -6.0f}},  // above, fast
                    ReadyCase{Ready::OneAndRotateTo, {160, 60}, {0, -2.5f}},       // below
                    ReadyCase{Ready::OneDown, {190, 140}, {0, -2.5f}},             // never aims
                    ReadyCase{Ready::Three, {100, 400}, {0, -3.75f}}));            // one missile

TEST_F(Shots, TheMissileFlapsItsTwoFramesNoseDown) {
    startBattle();
    enemyShots().ShootThreeBullet({100, 400}, "c");
    Bullet* missile = enemyShots().getBullets().at(0);
    // A full turn less 0.0456 degrees, so it looks the same as a turn of 0.0456: the missile is
    // shown almost exactly as its art is drawn.
    EXPECT_NEAR(missile->getRotation(), -359.9544f, 1e-3);
    h().step();
    // Either frame will do, as only the animation's frames matter here and not its phase.
    EXPECT_TRUE(showsOneOf(missile, "c", 1, 2));
    EXPECT_TRUE(missile->getPosition().y < 400);
}

TEST_F(Shots, AimedShotsWithNoCraftFireStraightDown) {
    startBattle();
    // Kept so that the craft can be put back once the shots have been fired and stepped without
    // it.
    Player* craftOnStage = battle().getPlayer();
    battle().setPlayer(nullptr);
    enemyShots().ShootOneBullet({190, 400}, "3.png");
    enemyShots().ShootOneBulletAndRotateTo({120, 400}, "3.png");
    h().step();  // and flying with no craft to test is no fault either
    battle().setPlayer(craftOnStage);
    auto fired = enemyShots().getBullets();
    ASSERT_EQ(fired.size(), 2u);
    // Both were fired from above the craft's spawn point and to the side of it, where they would
    // aim at a craft. With none to aim at, both fall at 2.5, the fast kind too.
    for (Bullet* shot : fired)
        EXPECT_EQ(shot->getvelocity(), (Vec2{0, -2.5f}));
}

}  // namespace
