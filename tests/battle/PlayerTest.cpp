#include <gtest/gtest.h>

#include "battle/Player.h"
#include "battle/PlayingScene.h"
#include "engine/actions/TransformActions.h"
#include "engine/scene/Node.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

class Craft : public GameTest {
protected:
    Player& craft() { return *PlayingScene::current()->getPlayer(); }
    void expectAt(float x, float y) {
        EXPECT_FLOAT_EQ(craft().getPositionX(), x);
        EXPECT_FLOAT_EQ(craft().getPositionY(), y);
    }
};

// The fixture craft is 30 x 40 points, so its centre stays 15 points from the sides and 20
// from the bottom and top.
TEST_F(Craft, StaysOnScreenHoweverItIsMoved) {
    startBattle();
    const Size win = h().winSize();
    Node& node = craft();  // what a caller that knows only the scene graph holds

    node.setPosition(Vec2{-50, 2 * win.height});
    expectAt(15, win.height - 20);
    node.setPosition(win.width + 100, -100);
    expectAt(win.width - 15, 20);
    node.setPositionX(-1);
    EXPECT_FLOAT_EQ(craft().getPositionX(), 15);
    node.setPositionY(win.height);
    EXPECT_FLOAT_EQ(craft().getPositionY(), win.height - 20);

    node.setPosition(Vec2{win.width / 2, win.height / 2});
    craft().runAction(MoveBy::create(0.25f, {0, 3 * win.height}));
    h().stepSeconds(0.5);
    EXPECT_FLOAT_EQ(craft().getPositionY(), win.height - 20);
}

}  // namespace
