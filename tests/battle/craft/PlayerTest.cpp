#include <gtest/gtest.h>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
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

// The frames from a finger's move to the craft's move: the movement component writes the move
// vector in one frame and the craft flies it in the next.
int framesUntilTheCraftFollows(engine::Harness& h, Player& craft) {
    const Vec2 before = craft.getPosition();
    h.touchBegin({100, 300});
    h.touchMove({110, 300});
    int frames = 0;
    while (craft.getPositionX() == before.x && frames < 10) {
        h.step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(craft.getPositionX(), before.x + 10);
    h.touchEnd({110, 300});
    h.step();
    return frames;
}

TEST_F(Craft, SteersOneFrameLateInEveryLife) {
    startBattle();
    EXPECT_EQ(framesUntilTheCraftFollows(h(), craft()), 2);
    for (int life = 2; life <= 3; ++life) {
        h().stepSeconds(2.0);  // past the blink
        craft().takeDamage(100);
        h().stepSeconds(1.0);  // the explosion, then the respawn
        ASSERT_EQ(craft().GetLifeCount(), 4 - life);
        EXPECT_EQ(framesUntilTheCraftFollows(h(), craft()), 2) << "life " << life;
    }
}

}  // namespace
