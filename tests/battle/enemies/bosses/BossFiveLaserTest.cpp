// Boss five's main laser: the boss stops, the turret turns toward the craft in 0.5 s, the
// charge plays at the muzzle (four frames of 0.2 s), the beam fires along the turret every
// frame until 2 s after the turn, then the turret turns back in 0.5 s and the boss moves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/bullets/Bullet.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/enemies/bosses/BossStage.h"

using namespace engine;

namespace {

constexpr const char* kBeamFrame = "dl_pe_b_081.png";

// The same heading, whatever the number of whole turns between them (degrees).
::testing::AssertionResult sameTurn(float a, float b, float tolerance) {
    float diff = std::fmod(std::fabs(a - b), 360.f);
    if (diff > 180) diff = 360 - diff;
    if (diff <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " are " << diff << " degrees apart";
}

class MainLaser : public BossStage {
protected:
    void SetUp() override {
        BossStage::SetUp();
        startFight();
        boss = BigBossFive::create();
        enemies().spawnEnemy(boss, {280, 420});  // up and to the right of the craft
        h().step();
    }
    // The beam's bolts in flight: the enemy shots of its frame.
    std::vector<Bullet*> beams() {
        std::vector<Bullet*> out;
        if (const Node* batch = enemyShots().getBatchNode(kBeamFrame))
            for (Node* child : batch->getChildren())
                out.push_back(static_cast<Bullet*>(child));
        return out;
    }
    size_t beamsInFlight() { return beams().size(); }

    BigBossFive* boss = nullptr;
};

TEST_F(MainLaser, AimsThenChargesThenFiresTheBeamAlongTheTurretThenTurnsBack) {
    boss->setshootTimer(-100);  // the cycle's own main laser stays far off
    const Vec2 craftAt = craft().getPosition();
    boss->JiGuangMain();
    const Vec2 pivot = boss->getPosition() + Vec2{5, -21};
    const Vec2 d = craftAt - pivot;
    const float aim = static_cast<float>((4.71 - std::atan2(double(d.y), double(d.x))) * 57.295780181884766);
    EXPECT_FALSE(boss->getcanMove());

    // The turn: 0.5 s, nothing fired, no charge yet.
    h().step(15);
    EXPECT_FALSE(sameTurn(boss->getturret()->getRotation(), aim, 1));
    h().step(14);
    EXPECT_FALSE(boss->getchargeGlow()->isVisible());
    EXPECT_FALSE(boss->isLaserOn());
    h().step(2);
    EXPECT_TRUE(sameTurn(boss->getturret()->getRotation(), aim, 1e-3f));
    EXPECT_TRUE(boss->isLaserOn());

    // The charge: four frames at the muzzle, still no beam.
    EXPECT_TRUE(boss->getchargeGlow()->isVisible());
    h().step(45);
    EXPECT_TRUE(boss->getchargeGlow()->isVisible());
    EXPECT_EQ(beamsInFlight(), 0u);
    EXPECT_FALSE(boss->getfiring());

    // The beam: one bolt a frame from the muzzle, at 25 a frame toward where the craft was.
    ASSERT_TRUE(h().stepUntil([&] { return beamsInFlight() > 0; }, 5));
    EXPECT_FALSE(boss->getchargeGlow()->isVisible());
    const Bullet* bolt = beams().back();
    EXPECT_NEAR(bolt->getvelocity().length(), 25, 1e-3);
    const Vec2 toCraft = d.normalized(), heading = bolt->getvelocity().normalized();
    EXPECT_NEAR(heading.x, toCraft.x, 5e-3);
    EXPECT_NEAR(heading.y, toCraft.y, 5e-3);
    // The muzzle: 42 points from the pivot along the turret (its barrel's end), 4 to the right.
    const Vec2 muzzle = pivot + heading * 42 + Vec2{4, 0};
    EXPECT_NEAR(bolt->getPosition().x, muzzle.x, 0.05);
    EXPECT_NEAR(bolt->getPosition().y, muzzle.y, 0.05);

    std::set<const Bullet*> bolts;
    std::vector<RefPtr<Bullet>> kept;
    int beamFrames = 0;
    while (boss->isLaserOn()) {
        size_t before = bolts.size();
        for (Bullet* b : beams())
            if (bolts.insert(b).second) kept.emplace_back(b);
        if (bolts.size() > before) ++beamFrames;
        h().step();
        ASSERT_LT(beamFrames, 200);
    }
    // From 0.8 s to 2 s after the turn: 1.2 s of beam.
    EXPECT_GE(beamFrames, 70);
    EXPECT_LE(beamFrames, 74);
    EXPECT_TRUE(boss->getcanMove());
    EXPECT_FALSE(boss->getfiring());
    h().step(31);
    EXPECT_TRUE(sameTurn(boss->getturret()->getRotation(), 0, 1e-3f));
}

TEST_F(MainLaser, TheBeamHurtsACraftThatStaysInIt) {
    boss->setshootTimer(-100);
    craft().setShield(false);
    const int lives = craft().GetLifeCount();
    boss->JiGuangMain();
    h().stepSeconds(1.25);  // turned and charging: nothing has reached the craft
    EXPECT_EQ(craft().gethealth(), craft().gethealthMax());
    h().stepSeconds(0.5);
    EXPECT_EQ(craft().GetLifeCount(), lives - 1);
}

// No craft to aim at: the boss is not held and the turret stays as it is.
struct NoCraftCase {
    const char* name;
    bool offStage;  // the craft has left the stage; otherwise the battle has none at all
};

void PrintTo(const NoCraftCase& c, std::ostream* os) {
    *os << c.name;
}

class MainLaserWithoutCraft : public MainLaser, public testing::WithParamInterface<NoCraftCase> {};

TEST_P(MainLaserWithoutCraft, SkipsTheAimAndLetsTheBossMoveOn) {
    RefPtr<Player> kept(&craft());
    Node* layer = craft().getParent();
    if (GetParam().offStage)
        craft().removeFromParent(false);
    else
        battle().setPlayer(nullptr);

    // Step 0 of the cycle, 2 s after the entrance, is the main laser.
    ASSERT_TRUE(h().stepUntil([&] { return boss->getpatternStep() == 1; }, 200));
    EXPECT_TRUE(boss->getcanMove());
    EXPECT_EQ(boss->getturret()->getNumberOfRunningActions(), 0u);
    const Vec2 at = boss->getPosition();
    h().stepSeconds(1.0);
    EXPECT_FALSE(boss->isLaserOn());
    EXPECT_NE(boss->getPosition(), at);
    EXPECT_EQ(boss->getturret()->getRotation(), 0);
    EXPECT_EQ(beamsInFlight(), 0u);

    if (GetParam().offStage)
        layer->addChild(kept.get());
    else
        battle().setPlayer(kept.get());
}

INSTANTIATE_TEST_SUITE_P(Craft, MainLaserWithoutCraft,
                         testing::Values(NoCraftCase{"None", false}, NoCraftCase{"OffTheStage", true}),
                         [](const testing::TestParamInfo<NoCraftCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
