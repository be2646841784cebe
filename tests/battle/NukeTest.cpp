/*
 * Sets off the battle's bomb through shootNuke and checks what one blast does to enemies, shots in
 * flight, pickups and the stock of bombs. The tests drive frames by hand: they call shootNuke,
 * step a frame, then read lives and pools. getisInBombing tells whether the explosion is still
 * running, and while it is, further calls are refused. The expected numbers rest on a starting
 * stock of 3 and a loss of 100 life per blast.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/NukeBullet.h"
#include "battle/pickups/DropArticleCache.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/support/game/BuiltResources.h"

using namespace engine;

namespace {

// A battle with the bomb's own explosion pages. Enemies that must outlive the craft's gun stand at
// the side, out of its line of fire.
class Bomb : public CombatStage {
protected:
    // The battle starts last, so the explosion pages are already in place when it makes its bomb.
    void SetUp() override {
        CombatStage::SetUp();
        linkBuiltResources({"NukeEffect.plist", "NukeEffect.ztex"});
        startBattle();
    }
    // Asks the running battle each time instead of keeping a pointer, so it needs a battle on
    // stage.
    NukeBullet& bomb() { return *battle().getNukeEffect(); }
    int stock() const { return QoUserAppInfo::ShareUserAppInfo()->nukeCount; }
};

TEST_F(Bomb, WaitsInvisibleInTheMiddleOfTheWindow) {
    ASSERT_NE(battle().getNukeEffect(), nullptr);
    EXPECT_EQ(bomb().getParent(), battle().getPlayerLayer());
    EXPECT_EQ(bomb().getPosition(), (Vec2{h().winSize().width / 2, h().winSize().height / 2}));
    EXPECT_FALSE(bomb().isVisible());
    EXPECT_FALSE(bomb().getisInBombing());
}

TEST_F(Bomb, IsRefusedWithinItsExplosionSoEnemiesAreHitOnceAndOneBombIsTaken) {
    Enemy* enemy = addEnemy({30, 500}, 250);
    ASSERT_EQ(stock(), 3);
    EXPECT_TRUE(battle().shootNuke());
    EXPECT_FALSE(battle().shootNuke());  // the same frame
    h().step();
    // One blast takes 100, so 250 becomes 150; had the refused second call counted too, 50 would
    // be left.
    EXPECT_FLOAT_EQ(enemy->getlife(), 150);
    EXPECT_TRUE(bomb().isVisible());
    h().stepSeconds(0.5);
    // Half a second is still inside the explosion. PlayNukeEffect is called directly as well, to
    // show that the refusal holds without going through shootNuke.
    EXPECT_FALSE(battle().shootNuke());
    EXPECT_FALSE(battle().PlayNukeEffect());
    h().step();
    EXPECT_FLOAT_EQ(enemy->getlife(), 150);
    EXPECT_EQ(stock(), 2);
    EXPECT_EQ(timesPlayed("ef_bomb"), 1);
    restart();  // what the stock holds was saved
    EXPECT_EQ(stock(), 2);
}

TEST_F(Bomb, GoesOffAgainOnceItsNineTenthsOfASecondAreOver) {
    Enemy* enemy = addEnemy({30, 500}, 250);
    ASSERT_TRUE(battle().shootNuke());
    h().step();
    EXPECT_TRUE(h().stepUntil([&] { return !bomb().getisInBombing(); }, 120));
    EXPECT_FALSE(bomb().isVisible());
    EXPECT_TRUE(battle().shootNuke());
    h().step();
    // Two full blasts: 250 - 100 - 100 = 50, and the stock goes from 3 to 1.
    EXPECT_FLOAT_EQ(enemy->getlife(), 50);
    EXPECT_EQ(stock(), 1);
}

TEST_F(Bomb, LastsNineTenthsOfASecond) {
    ASSERT_TRUE(battle().shootNuke());
    uint64_t start = h().frame();
    ASSERT_TRUE(h().stepUntil([&] { return !bomb().getisInBombing(); }, 120));
    // One frame for the blast to be stepped, then 54 frames of explosion.
    EXPECT_NEAR(static_cast<double>(h().frame() - start), 55, 1);
}

TEST_F(Bomb, AnEmptyStockSetsNothingOffAndStaysAtNothing) {
    QoUserAppInfo::ShareUserAppInfo()->nukeCount = 0;
    Enemy* enemy = addEnemy({30, 500}, 250);
    EXPECT_FALSE(battle().shootNuke());
    h().step();
    EXPECT_FALSE(bomb().getisInBombing());
    EXPECT_FLOAT_EQ(enemy->getlife(), 250);
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(timesPlayed("ef_bomb"), 0);
}

TEST_F(Bomb, HitsEveryEnemyAndWipesTheEnemyShotsOfThatMomentOnly) {
    std::vector<Enemy*> row;
    // The x argument uses the row's size before the push, so the enemies stand at 40, 120, 200 and
    // 280. A life of exactly 100 must die, while 250 and 400 drop to 150 and 300.
    for (float life : {50.f, 100.f, 250.f, 400.f})
        row.push_back(addEnemy({40 + 80.f * static_cast<float>(row.size()), 420}, life));
    for (float x : {60.f, 160.f, 260.f})
        fireEnemyShot({x, 300}, {0, -1});
    Bullet* mine = firePlayerShot({100, 100}, {0, 1});
    battle().getDropArticleCache()->spawnArticleAt({200, 300}, 3, 2);
    // Counted before the blast and required to be above zero, so the later comparison cannot pass
    // on an empty cache.
    size_t pickups = battle().getDropArticleCache()->getChildrenCount();
    ASSERT_GT(pickups, 0u);

    ASSERT_TRUE(battle().shootNuke());
    h().step();
    EXPECT_TRUE(enemyShots().getBullets().empty());
    EXPECT_TRUE(row[0]->getDeath());
    EXPECT_TRUE(row[1]->getDeath());
    EXPECT_FLOAT_EQ(row[2]->getlife(), 150);
    EXPECT_FLOAT_EQ(row[3]->getlife(), 300);
    EXPECT_TRUE(stillFlying(playerShots(), mine));
    EXPECT_EQ(battle().getDropArticleCache()->getChildrenCount(), pickups);

    // A shot fired while the explosion plays is not wiped: the wipe was at the start.
    Bullet* late = fireEnemyShot({160, 500}, {0, -1});
    // 0.3 s is a third of the explosion, and at one point a frame the shot is still well inside
    // the screen.
    h().stepSeconds(0.3);
    EXPECT_TRUE(bomb().getisInBombing());
    EXPECT_TRUE(stillFlying(enemyShots(), late));
}

TEST_F(Bomb, FreezesWithTheActorLayerWhileTheBattleIsPaused) {
    ASSERT_TRUE(battle().shootNuke());
    h().step();
    battle().getPlayerLayer()->onExit();
    // Two seconds is more than twice the explosion's length, so it would have ended had it not
    // been frozen.
    h().stepSeconds(2.0);
    EXPECT_TRUE(bomb().getisInBombing());
    battle().getPlayerLayer()->onEnter();
    EXPECT_TRUE(h().stepUntil([&] { return !bomb().getisInBombing(); }, 60));
}

}  // namespace
