/*
 * Checks a falling carrier shot that hides once it drops below mid-screen, then fires rings of 24
 * bullets from that spot, nine frames apart, and ends with its last ring. The fixture starts a
 * battle with the craft's gun off, launches carriers into a pool and reads the rings back from the
 * enemies' batch node. The tests step by exact frame counts, because the positions and totals they
 * expect depend on the frame the burst starts on. Parameterised cases cover bullet directions,
 * ring counts and a closed pool; the others cover carriers lost before or during the burst.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "battle/bullets/KuoSanDanMu.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/bullets/CombatStage.h"

using namespace engine;

namespace {

constexpr const char* kLaunchFrame = "dl_pe_b_061.png";  // the name the bosses launch it with
constexpr int kRingFrames = 9;                           // 0.15 s

class SpreadCarrier : public CombatStage {
protected:
    void SetUp() override {
        CombatStage::SetUp();
        startBattle();
        craft().getshootComponent()->setIsShoot(false);
        half = h().winSize().height / 2;
    }
    // A null pool means the enemies' own. The default velocity drops the carrier one point a
    // frame, so launch heights translate directly into frame counts.
    KuoSanDanMu* launch(Vec2 at, Vec2 velocity = {0, -1}, BulletCache* pool = nullptr) {
        KuoSanDanMu* carrier = KuoSanDanMu::create();
        carrier->setVisible(true);
        (pool ? *pool : enemyShots()).shootBulletAt(at, velocity, kLaunchFrame, false, carrier, 1);
        return carrier;
    }
    // The ring bullets, in the order they were fired.
    std::vector<Bullet*> ringBullets() {
        std::vector<Bullet*> shots;
        // The carrier shows 4.png too but is launched under another name, so it is not counted
        // here. Before the first ring the node may not exist, which gives an empty list.
        if (SpriteBatch* rings = enemyShots().getBatchNode("4.png"))
            for (Node* child : rings->getChildren())
                shots.push_back(static_cast<Bullet*>(child));
        return shots;
    }
    bool showsFrame(Bullet* shot, const char* frame) {
        return shot->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }
    float half = 0;
};

TEST_F(SpreadCarrier, FallsToMidScreenThenFiresThreeRingsOfTwentyFourAFifteenthApartAndGoes) {
    // The RefPtr keeps the carrier readable after the pool lets it go at the end of the burst.
    RefPtr<KuoSanDanMu> carrier(launch({160, half + 5.5f}));
    EXPECT_TRUE(showsFrame(carrier.get(), "4.png"));  // whatever name it was launched with
    EXPECT_FLOAT_EQ(carrier->getScale(), 2);

    h().step(5);  // at half + 0.5: still falling
    EXPECT_TRUE(carrier->isVisible());
    h().step();  // below half: it bursts
    EXPECT_FALSE(carrier->isVisible());
    const Vec2 burstAt = carrier->getPosition();
    EXPECT_EQ(burstAt, (Vec2{160, half - 0.5f}));

    size_t expected[] = {24, 48, 72};
    for (size_t ring = 0; ring < 3; ++ring) {
        h().step(kRingFrames - 1);
        EXPECT_EQ(ringBullets().size(), ring * 24) << "ring " << ring << " early";
        h().step();
        EXPECT_EQ(ringBullets().size(), expected[ring]) << "ring " << ring;
        EXPECT_EQ(carrier->getPosition(), burstAt);  // hidden, it stays where it burst
    }
    EXPECT_TRUE(carrier->hasEnded());
    EXPECT_EQ(carrier->getParent(), nullptr);
    // Two more intervals pass to show that no fourth ring follows.
    h().step(kRingFrames * 2);
    EXPECT_EQ(ringBullets().size(), 72u);
}

// The n-th bullet of the burst (24 a ring) flies at 2.5 points per frame at n times 3.14 / 12
// clockwise from straight up: each ring starts about 0.0032 rad short of a full turn.
struct RingBulletCase {
    int n;
    Vec2 velocity;
};

void PrintTo(const RingBulletCase& c, std::ostream* os) {
    *os << "bullet " << c.n;
}

class RingAngles : public SpreadCarrier, public testing::WithParamInterface<RingBulletCase> {};

TEST_P(RingAngles, EachBulletTurnsOnByPiAsThreePointOneFourOverTwelve) {
    launch({160, half - 20});
    // One frame to burst, then 27 for the rings. The first ring has by then flown 18 frames, 45
    // points, so all 72 bullets are still there to index.
    h().step(1 + 3 * kRingFrames);
    auto shots = ringBullets();
    ASSERT_EQ(shots.size(), 72u);
    const auto& c = GetParam();
    Bullet* shot = shots[static_cast<size_t>(c.n)];
    // The tolerance is far below the drift that 3.14 causes: bullet 6 has y = 2.5 * cos(1.57) =
    // 0.00199, where an exact quarter turn would give 0.
    EXPECT_NEAR(shot->getvelocity().x, c.velocity.x, 2e-5);
    EXPECT_NEAR(shot->getvelocity().y, c.velocity.y, 2e-5);
    EXPECT_FALSE(shot->getisPlayerBullet());
    EXPECT_FLOAT_EQ(shot->getdamage(), 1);
    EXPECT_TRUE(showsFrame(shot, "4.png"));
}

INSTANTIATE_TEST_SUITE_P(Burst, RingAngles,
                         testing::Values(RingBulletCase{0, {0, 2.5f}},                   // straight up
                                         RingBulletCase{6, {2.4999992f, 0.0019910f}},    // 1.57: right
                                         RingBulletCase{12, {0.0039808f, -2.4999968f}},  // 3.14: down
                                         RingBulletCase{24, {-0.0079592f, 2.4999873f}},  // ring 2
                                         RingBulletCase{48, {-0.0159373f, 2.4999492f}},  // ring 3
                                         RingBulletCase{71, {-0.6697841f, 2.4086073f}}));

struct BurstCase {
    const char* what;
    float above;     // launch height over mid-screen
    // Zero or a negative count gives the default three rings.
    int howMany;     // the carrier's ring count
    bool poolOpen;   // the enemies' pool during the burst
    int burstFrame;  // the frame it hides on
    size_t bullets;  // after every ring
    int rings;       // its lifetime in rings
};

void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.what;
}

class Bursts : public SpreadCarrier, public testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, ARingCountAndAClosedPool) {
    const BurstCase& c = GetParam();
    RefPtr<KuoSanDanMu> carrier(launch({100, half + c.above}));
    carrier->sethowManyBullets(c.howMany);
    h().step(c.burstFrame - 1);
    EXPECT_TRUE(carrier->isVisible());
    h().step();
    EXPECT_FALSE(carrier->isVisible());
    // Closed only after the carrier is in flight and has burst. Its rings are then refused but
    // still counted as waves, so it lives as long as with an open pool.
    if (!c.poolOpen) enemyShots().setcanShoot(false);
    h().step(c.rings * kRingFrames - 1);
    EXPECT_FALSE(carrier->hasEnded());
    h().step();
    EXPECT_TRUE(carrier->hasEnded());
    EXPECT_EQ(carrier->getwavesFired(), c.rings);
    EXPECT_EQ(ringBullets().size(), c.bullets);
}

INSTANTIATE_TEST_SUITE_P(Burst, Bursts,
                         testing::Values(BurstCase{"launched below mid-screen", -30, 0, true, 1, 72, 3},
                                         BurstCase{"five rings", 2.5f, 5, true, 3, 120, 5},
                                         BurstCase{"one ring", 0, 1, true, 1, 24, 1},
                                         BurstCase{"a negative count is three", 10.5f, -2, true, 11, 72, 3},
                                         BurstCase{"a closed pool", -30, 0, false, 1, 0, 3}));

TEST_F(SpreadCarrier, ACarrierThatHitsTheCraftOrLeavesTheScreenDoesNotBurst) {
    waitUntilTheCraftCanBeHit();
    float health = craft().gethealth();
    RefPtr<KuoSanDanMu> onTheCraft(launch(craft().getPosition() + Vec2{0, 1}));
    // It starts below mid-screen, where it would burst on its first frame, but that same frame
    // carries it over the right edge.
    RefPtr<KuoSanDanMu> offTheSide(launch({h().winSize().width, half - 40}, {1, 0}));
    h().step(1 + 3 * kRingFrames);
    EXPECT_TRUE(onTheCraft->hasEnded());
    EXPECT_TRUE(offTheSide->hasEnded());
    EXPECT_FLOAT_EQ(craft().gethealth(), health - 1);
    EXPECT_TRUE(ringBullets().empty());
}

TEST_F(SpreadCarrier, TheRingsBelongToTheEnemiesWhicheverPoolLaunchedIt) {
    launch({160, half - 20}, {0, -1}, &playerShots());
    h().step(1 + kRingFrames);
    EXPECT_EQ(ringBullets().size(), 24u);
    for (Bullet* shot : ringBullets())
        EXPECT_FALSE(shot->getisPlayerBullet());
}

TEST_F(SpreadCarrier, AWipeDuringTheBurstEndsIt) {
    RefPtr<KuoSanDanMu> carrier(launch({160, half - 20}));
    h().step(1 + kRingFrames);
    ASSERT_EQ(ringBullets().size(), 24u);
    enemyShots().cleanUpAllBullet();  // the bomb going off
    // Long enough for the second and third rings to have come out if the carrier had survived the
    // wipe.
    h().step(3 * kRingFrames);
    EXPECT_TRUE(ringBullets().empty());
    EXPECT_EQ(carrier->getParent(), nullptr);
}

}  // namespace
