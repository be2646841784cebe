#include <gtest/gtest.h>

#include "autoplay/AutoPilot.h"
#include "autoplay/Autoplay.h"
#include "battle/Player.h"
#include "battle/PlayingScene.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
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

TEST_F(Pilot, KeepsUnderTheNearestEnemyAndSlidesAwayFromCloseBullets) {
    RefPtr<AutoPilot> pilot = AutoPilot::create(1);
    BattleView view = viewWithCraftAt({160, 110});
    view.enemies = {{60, 400}, {250, 300}};
    EXPECT_FLOAT_EQ(pilot->chooseTarget(view).x, 250);

    // A bullet just left of the craft pushes the target right; one far away does nothing.
    view.enemies.clear();
    view.enemyBullets = {{150, 110}};
    BattleView calm = viewWithCraftAt({160, 110});
    calm.enemyBullets = {{20, 500}};
    RefPtr<AutoPilot> twin = AutoPilot::create(1);
    EXPECT_GT(pilot->chooseTarget(view).x, twin->chooseTarget(calm).x);

    // A pickup within reach is worth the detour.
    BattleView loot = viewWithCraftAt({160, 110});
    loot.pickups = {{200, 150}};
    EXPECT_EQ(pilot->chooseTarget(loot), (Vec2{200, 150}));
}

// Where the craft is after a few seconds of an autoplay battle with a given seed. Each
// flight fades in from the scene before it, so every flight starts the same way.
Vec2 flightOf(engine::Harness& h, unsigned seed) {
    startChosenBattle({0, 0, true, seed});
    h.stepSeconds(4.0);
    Vec2 at = PlayingScene::current()->getPlayer()->getPosition();
    PlayingScene::reset();
    return at;
}

TEST_F(Pilot, FliesTheCraftTheSameWayForTheSameSeed) {
    h().run(Scene::create());
    Vec2 first = flightOf(h(), 5);
    Vec2 again = flightOf(h(), 5);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, (Vec2{160, 100}));  // it did fly somewhere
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

}  // namespace
