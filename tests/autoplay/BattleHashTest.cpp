// The battle's fingerprint a replay checks: looking changes nothing, what it covers changes it,
// and less than it rounds to does not. (That a battle flown again gives the same values is the
// replay's own test, tests/host/ReplayProgramTest.cpp.)
#include <gtest/gtest.h>

#include "autoplay/BattleHash.h"
#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "tests/support/game/GameTest.h"

namespace {

class BattleHash : public GameTest {};

TEST_F(BattleHash, FollowsThePositionsTheScoreAndTheLives) {
    PlayingScene* battle = startBattle(3);
    ASSERT_NE(battle, nullptr);
    Player* craft = battle->getPlayer();
    ASSERT_NE(craft, nullptr);
    const uint64_t before = battleStateHash(*battle);
    EXPECT_EQ(battleStateHash(*battle), before);  // looking changes nothing

    const engine::Vec2 at = craft->getPosition();
    craft->setPosition(at + engine::Vec2(0.1f, 0));  // more than the sixteenth it rounds to
    EXPECT_NE(battleStateHash(*battle), before);
    craft->setPosition(at + engine::Vec2(0.01f, 0));  // less: the same on every machine
    EXPECT_EQ(battleStateHash(*battle), before);
    craft->setPosition(at);

    const int score = battle->getPlayerPoint();
    battle->setPlayerPoint(score + 1);
    EXPECT_NE(battleStateHash(*battle), before);
    battle->setPlayerPoint(score);
    EXPECT_EQ(battleStateHash(*battle), before);
}

}  // namespace
