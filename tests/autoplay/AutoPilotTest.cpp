#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autoplay/AutoPilot.h"
#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/pickups/DropArticleCache.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

BattleView viewWithCraftAt(Vec2 craft) {
    BattleView view;
    view.hasCraft = true;
    view.craft = craft;
    view.screen = {320, 568.89f};
    return view;
}

class Pilot : public GameTest {};

BattleView::Mover still(Vec2 at) {
    return {at, {0, 0}, 8};
}

BattleView::Mover falling(Vec2 at) {
    return {at, {0, -2.5f}, 5};
}

TEST_F(Pilot, HeadsUnderTheNearestEnemyWhenNothingIsInTheWay) {
    RefPtr<AutoPilot> pilot = AutoPilot::create(1);
    BattleView view = viewWithCraftAt({160, 110});
    view.enemies = {still({60, 400}), still({250, 300})};
    EXPECT_FLOAT_EQ(pilot->chooseTarget(view).x, 250);
    Vec2 step = pilot->chooseMove(view);
    EXPECT_FLOAT_EQ(step.length(), AutoPilot::kMaxStep);
    EXPECT_GT(step.x, 4.5f);  // straight for it

    // Bullets that cannot reach the craft change nothing.
    BattleView calm = view;
    calm.enemyBullets = {falling({20, 500}), {{300, 100}, {2.5f, 0}, 5}};
    EXPECT_EQ(pilot->chooseMove(calm), step);

    // A pickup within reach is worth the detour.
    BattleView loot = viewWithCraftAt({160, 110});
    loot.pickups = {{200, 150}};
    EXPECT_EQ(pilot->chooseTarget(loot), (Vec2{200, 150}));
}

// The pilot's moves played out against the bullets it was shown, the craft following the
// finger a frame late as it does in a battle: the first frame a bullet's centre is in the
// craft's 20-point square, or -1.
int playOut(AutoPilot& pilot, BattleView view, int frames) {
    Vec2 pending;  // the finger's last movement, not yet taken up by the craft
    for (int frame = 0; frame < frames; ++frame) {
        Vec2 step = pilot.chooseMove(view);
        view.craft += pending;
        view.craftVelocity = pending;
        pending = step;
        for (BattleView::Mover& bullet : view.enemyBullets) {
            bullet.at += bullet.velocity;
            if (std::fabs(bullet.at.x - view.craft.x) <= 10 && std::fabs(bullet.at.y - view.craft.y) <= 10)
                return frame;
        }
    }
    return -1;
}

TEST_F(Pilot, SlipsAsideFromABulletComingStraightAtIt) {
    RefPtr<AutoPilot> pilot = AutoPilot::create(1);
    BattleView view = viewWithCraftAt({160, 110});
    view.enemies = {still({160, 450})};  // it would rather stay right where it is
    view.enemyBullets = {falling({160, 170})};
    EXPECT_NE(pilot->chooseMove(view), (Vec2{0, 0}));  // staying put would be hit
    EXPECT_EQ(playOut(*pilot, view, 90), -1);
}

TEST_F(Pilot, FindsTheGapInAFallingWall) {
    RefPtr<AutoPilot> pilot = AutoPilot::create(1);
    BattleView view = viewWithCraftAt({160, 110});
    view.enemies = {still({160, 450})};
    for (float x = 4; x < 320; x += 14)
        if (x < 215 || x > 265) view.enemyBullets.push_back(falling({x, 230}));
    EXPECT_EQ(playOut(*pilot, view, 120), -1);
}

// Where the craft is after a few seconds of an autoplay battle with a given seed, flown by
// the named pilot model. Each flight fades in from the scene before it, so every flight starts
// the same way.
Vec2 flightOf(engine::Harness& h, unsigned seed, const std::string& model = "perfect") {
    BattleChoice choice{0, 0, true, seed};
    choice.pilotModel = model;
    startChosenBattle(choice);
    h.stepSeconds(4.0);
    Vec2 at = PlayingScene::current()->getPlayer()->getPosition();
    PlayingScene::reset();
    return at;
}

TEST_F(Pilot, FliesTheCraftTheSameWayForTheSameSeed) {
    h().run(Scene::create());
    for (const PilotModel& model : pilotModels()) {
        SCOPED_TRACE(model.name);
        Vec2 first = flightOf(h(), 5, model.name);
        Vec2 again = flightOf(h(), 5, model.name);
        EXPECT_EQ(first, again);
        EXPECT_NE(first, (Vec2{160, 100}));  // it did fly somewhere
    }
}

TEST_F(Pilot, SeesThePickupsOfTheBattle) {
    h().run(Scene::create());
    startChosenBattle({0, 0, true, 1});
    PlayingScene* battle = PlayingScene::current();
    battle->getPlayer()->setcanEatArt(false);
    battle->spawnArticleAt({60, 300}, 2, 1);
    battle->spawnArticleAt({250, 200}, 3, 1);
    BattleView view = BattleView::of(*battle);
    ASSERT_EQ(view.pickups.size(), 2u);
    EXPECT_EQ(view.pickups[0], (Vec2{60, 300}));
    EXPECT_EQ(view.pickups[1], (Vec2{250, 200}));
}

// The pilot refills one view every frame: what it held before is gone, and it reads as a
// view made anew would.
TEST_F(Pilot, AViewFilledAgainHoldsOnlyTheBattleOfNow) {
    h().run(Scene::create());
    startChosenBattle({0, 0, true, 1});
    PlayingScene* battle = PlayingScene::current();
    battle->getPlayer()->setcanEatArt(false);
    battle->spawnArticleAt({60, 300}, 2, 1);
    battle->spawnArticleAt({250, 200}, 3, 1);
    BattleView view = BattleView::of(*battle);
    view.enemies.push_back({});
    view.enemyBullets.push_back({});
    view.bomb = {5, true};

    battle->getDropArticleCache()->cleanAllDrop();
    battle->spawnArticleAt({120, 240}, 2, 1);
    BattleView::fill(*battle, view);
    const BattleView fresh = BattleView::of(*battle);
    ASSERT_EQ(view.pickups.size(), 1u);
    EXPECT_EQ(view.pickups[0], (Vec2{120, 240}));
    EXPECT_EQ(view.enemies.size(), fresh.enemies.size());
    EXPECT_EQ(view.enemyBullets.size(), fresh.enemyBullets.size());
    EXPECT_EQ(view.bomb.stock, fresh.bomb.stock);
    EXPECT_EQ(view.bomb.ready, fresh.bomb.ready);
    EXPECT_EQ(view.hasCraft, fresh.hasCraft);
    EXPECT_EQ(view.craft, fresh.craft);
}

}  // namespace
