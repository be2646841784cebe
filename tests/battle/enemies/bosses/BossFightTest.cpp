// A boss fight from the entrance to the wreck: the descent and the wander, the standing
// still for a channel stream, the red flash and the bar, the death that ends the level once,
// the explosion and the removal, and a won level that the craft cannot lose.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "battle/bullets/Bullet.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/bosses/BigBossFour.h"
#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/bosses/BigBossTwo.h"
#include "engine/core/Random.h"
#include "engine/core/WeakRef.h"
#include "kit/BaseProgress.h"
#include "tests/battle/enemies/bosses/BossStage.h"

using namespace engine;

namespace {

class BossFight : public BossStage {
protected:
    void SetUp() override {
        BossStage::SetUp();
        startFight();
    }
    // On the stage well inside the screen, where every part of it can be shot.
    template <typename Boss>
    Boss* placed(Boss* boss) {
        enemies().spawnEnemy(boss, {160, 300});
        return boss;
    }
    static float barPercent(BigBoss* boss) {
        return static_cast<BaseProgress*>(boss->gethealthBar())->getbar()->getPercentage();
    }
};

// Five goals for a body of w x h in the window: the top corners and middle with the boss
// wholly on the screen, and two points at three fifths of the height.
std::vector<Vec2> wanderGoals(Size win, float w, float h) {
    const float top = win.height - h / 2, low = win.height / 5 * 3;
    return {{w / 2, top},
            {win.width / 2, top},
            {win.width - w / 2, top},
            {win.width / 5 * 2, low},
            {win.width / 5 * 4, low}};
}

TEST_F(BossFight, EntersOnTheTopEdgeWithItsMusicAndComesStraightDown) {
    const Size win = h().winSize();
    const int before = timesPlayed("gameboss2");
    BigBoss* boss = enter(BigBossFour::create());  // a boss that never stands still
    EXPECT_EQ(timesPlayed("gameboss2"), before + 1);
    EXPECT_TRUE(boss->isVisible());
    EXPECT_EQ(boss->getPosition(), (Vec2{win.width / 2, win.height}));
    const Vec2 firstGoal{win.width / 2, win.height / 5 * 3};
    EXPECT_EQ(boss->gettargetPoint(), firstGoal);

    h().step(100);
    EXPECT_NEAR(boss->getPosition().x, win.width / 2, 1e-4);
    EXPECT_NEAR(boss->getPosition().y, win.height - 100 * 0.4f, 1e-2);
    // It draws its first wander goal once it is within 5 points of the first goal.
    const int descent = static_cast<int>(std::ceil((win.height - firstGoal.y - 5) / 0.4f));
    h().step(descent - 101);
    EXPECT_EQ(boss->gettargetPoint(), firstGoal);
    h().step(2);
    const Vec2 goal = boss->gettargetPoint();
    EXPECT_NE(goal, firstGoal);
    // Boss four's body is 220 x 110.
    const std::vector<Vec2> goals = wanderGoals(win, 220, 110);
    EXPECT_NE(std::find(goals.begin(), goals.end(), goal), goals.end()) << goal.x << ", " << goal.y;
    const Vec2 v = boss->getvelocity(), toward = (goal - boss->getPosition()).normalized();
    EXPECT_NEAR(v.x, toward.x, 1e-2);
    EXPECT_NEAR(v.y, toward.y, 1e-2);
}

TEST_F(BossFight, WandersToEachOfItsFiveGoalsAlikeAndHeadsStraightForIt) {
    BigBoss* boss = enter(BigBossOne::create());
    boss->setPosition({150, 300});
    Random::shared().seed(12);
    std::map<std::pair<float, float>, int> taken;
    for (int i = 0; i < 5000; ++i) {
        const Vec2 v = boss->GetNextMoveToVeloc();
        const Vec2 goal = boss->gettargetPoint();
        ++taken[{goal.x, goal.y}];
        const Vec2 toward = (goal - boss->getPosition()).normalized();
        ASSERT_NEAR(v.x, toward.x, 1e-5);
        ASSERT_NEAR(v.y, toward.y, 1e-5);
    }
    // Boss one's body is 150 x 110.
    const std::vector<Vec2> goals = wanderGoals(h().winSize(), 150, 110);
    EXPECT_EQ(taken.size(), goals.size());
    for (const Vec2 g : goals) {
        EXPECT_GT((taken[{g.x, g.y}]), 900) << g.x << ", " << g.y;
        EXPECT_LT((taken[{g.x, g.y}]), 1100) << g.x << ", " << g.y;
    }
}

TEST_F(BossFight, StandingOnItsGoalItGetsNoHeadingRatherThanADivisionByZero) {
    BigBoss* boss = enter(BigBossOne::create());
    const Size win = h().winSize();
    boss->setPosition({win.width / 2, win.height - 55});  // the top-middle goal of boss one
    Random::shared().seed(1);
    for (int i = 0; i < 200; ++i) {
        const Vec2 v = boss->GetNextMoveToVeloc();
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        if (boss->gettargetPoint() == boss->getPosition()) {
            EXPECT_EQ(v, (Vec2{0, 0}));
        }
    }
}

TEST_F(BossFight, BossTwoStandsStillUntilItsFourChannelStreamsHaveFiredTenEach) {
    BigBoss* boss = enter(BigBossTwo::create());
    ASSERT_TRUE(h().stepUntil([&] { return boss->getpatternStep() == 1; }, 200));
    EXPECT_FALSE(boss->getcanMove());
    const Vec2 held = boss->getPosition();
    h().step(55);  // ten volleys 0.1 s apart: the last one about 1 s after the step
    EXPECT_FALSE(boss->getcanMove());
    EXPECT_EQ(boss->getPosition(), held);
    ASSERT_TRUE(h().stepUntil([&] { return boss->getcanMove(); }, 10));
    for (EnemyBulletEmitter* gun : gunsOf(boss))
        if (gun->getpatternsStarted() > 0) {
            EXPECT_EQ(gun->getshotCount(), 10);
        }
    h().step();
    EXPECT_NE(boss->getPosition(), held);
}

// Reddened: the tint toward (255, 0, 0) has taken most of green and blue.
bool reddened(Color3B c) {
    return c.r == 255 && c.g < 60 && c.b < 60;
}

// The bar of a boss: full, flat and wide, centred under the body whatever its width (boss
// four's is 220 points).
TEST_F(BossFight, EntersWithAFullBarUnderItsBody) {
    BigBoss* boss = enter(BigBossFour::create());
    BaseProgress* bar = boss->gethealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), boss);
    EXPECT_EQ(bar->getTag(), BigBoss::kHealthBarTag);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.3f);
    EXPECT_EQ(bar->getPosition(), (Vec2{110, 0}));
    h().step(6);  // the bar slides to its percentage
    EXPECT_FLOAT_EQ(barPercent(boss), 100.0f);
}

TEST_F(BossFight, AHitFlashesRedOnceAndTheBarShowsTheLifeLeft) {
    BigBoss* boss = enter(BigBossOne::create());
    ASSERT_EQ(boss->getlife(), 500);
    const Color3B white{255, 255, 255};
    boss->takeDamage(1);
    EXPECT_FALSE(boss->getflashReady());
    h().step(4);  // 0.067 s: nearly red
    EXPECT_TRUE(reddened(boss->getColor()));
    h().step(2);  // 0.1 s: the bar has slid to the life left
    EXPECT_NEAR(barPercent(boss), 99.8f, 1e-3);
    boss->takeDamage(1);  // during the flash: no new one
    h().step(4);          // 0.167 s from the first hit: the flash is over
    EXPECT_EQ(boss->getColor(), white);
    EXPECT_TRUE(boss->getflashReady());
    h().step(2);
    EXPECT_NEAR(barPercent(boss), 99.6f, 1e-3);
    boss->takeDamage(1);  // after the flash: a new one
    EXPECT_FALSE(boss->getflashReady());
    h().step(4);
    EXPECT_TRUE(reddened(boss->getColor()));
}

TEST_F(BossFight, BossFivesTurretFlashesWithItWhenItIsNotTurning) {
    auto* boss = enter(BigBossFive::create());
    boss->takeDamage(1);
    h().step(4);
    EXPECT_TRUE(reddened(boss->getturret()->getColor()));
    h().step(6);
    EXPECT_EQ(boss->getturret()->getColor(), (Color3B{255, 255, 255}));
}

// Two of the player's shots reach a boss with 1 life left in the same frame: the first
// destroys it, the second flies on, and the level ends once.
TEST_F(BossFight, ItsDeathEndsTheLevelOnceThenItExplodesDropsAndLeaves) {
    BigBoss* boss = placed(BigBossOne::create());
    WeakRef<BigBoss> watched(boss);
    h().step(10);
    boss->setlife(1);
    const Vec2 onWing = boss->getPosition() + Vec2{0, 20};
    firePlayerShot(onWing, {0, 0.01f}, 3);
    Bullet* second = firePlayerShot(onWing, {0, 0.01f}, 3);
    const int bossDeaths = timesPlayed("ef_bossdeath");
    h().step();
    EXPECT_TRUE(boss->getDeath());
    EXPECT_EQ(battle().getPlayerPoint(), 500);
    EXPECT_EQ(battle().getdamagedEnemyCount(), 1);
    EXPECT_TRUE(battle().isLevelWon());
    EXPECT_TRUE(stillFlying(playerShots(), second));  // it found the boss already destroyed
    h().step(2);                                      // the level ends between frames
    EXPECT_EQ(timesPlayed("ef_bossdeath"), bossDeaths + 1);
    EXPECT_TRUE(enemies().getCurrentLevelEnd());
    EXPECT_FALSE(enemyShots().getcanShoot());
    EXPECT_FALSE(playerShots().getcanShoot());
    EXPECT_EQ(battle().getPlayerPoint(), 500);

    // The explosion: 15 frames of 0.15 s, the boss shown throughout, then hidden.
    h().stepSeconds(2.1);
    EXPECT_TRUE(boss->isVisible());
    EXPECT_FALSE(boss->gethealthBar()->isVisible());
    h().stepSeconds(0.2);
    EXPECT_FALSE(boss->isVisible());
    // Off the stage 2 s after the explosion's end (4.25 s after the hit), its guns with it.
    h().stepSeconds(1.8);
    EXPECT_TRUE(watched);
    h().stepSeconds(0.2);
    EXPECT_FALSE(watched);
    EXPECT_EQ(timesPlayed("ef_bossdeath"), bossDeaths + 1);
}

// An enemy shot that lands in the frame the boss dies cannot cost the won level a life.
TEST_F(BossFight, TheCraftCannotBeLostOnceTheBossIsDestroyed) {
    craft().setShield(false);
    BigBoss* boss = placed(BigBossOne::create());
    h().step(10);
    boss->setlife(1);
    const int lives = craft().GetLifeCount();
    const float health = craft().gethealth();
    // The killing shot steps first, the enemy's shot at the craft after it.
    firePlayerShot(boss->getPosition() + Vec2{0, 20}, {0, 0.01f}, 3);
    fireEnemyShot(craft().getPosition() + Vec2{0, 1}, {0, -1}, 100);
    h().step();
    ASSERT_TRUE(boss->getDeath());
    EXPECT_EQ(craft().GetLifeCount(), lives);
    EXPECT_EQ(craft().gethealth(), health);
    h().step(30);
    EXPECT_EQ(craft().GetLifeCount(), lives);
}

TEST_F(BossFight, TheBombTakesAHundredAndEndsTheLevelWhenThatIsAll) {
    BigBossFive* boss = enter(BigBossFive::create());
    enemies().clearnAllEnemy();
    EXPECT_EQ(boss->getlife(), 900);
    EXPECT_FALSE(boss->getDeath());
    boss->setlife(100);
    const int bossDeaths = timesPlayed("ef_bossdeath");
    enemies().clearnAllEnemy();
    EXPECT_TRUE(boss->getDeath());
    EXPECT_FALSE(boss->getturret()->isVisible());
    h().step(2);
    EXPECT_EQ(timesPlayed("ef_bossdeath"), bossDeaths + 1);
    EXPECT_TRUE(enemies().getCurrentLevelEnd());
}

}  // namespace
