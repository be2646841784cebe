// A craft whose pictures the art lacks flies drawn as the starter craft.
#include <gtest/gtest.h>

#include <string>

#include "battle/PlayingScene.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/Player.h"
#include "data/RoleObject.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

class CraftArt : public GameTest {};

// One of the starter's flight pictures (the fixture craft "role_1_") is on show.
bool drawnAsTheStarter(Player& craft) {
    for (int i = 1; i <= 4; ++i)
        if (craft.isFrameDisplayed(
                SpriteFrameCache::instance().getSpriteFrameByName("role_1_" + std::to_string(i) + ".png")))
            return true;
    return false;
}

TEST_F(CraftArt, ACraftWithoutItsPicturesFliesDrawnAsTheStarter) {
    chosen_craft::role()->setDisplayImg("no_such_craft_");
    Log::resetProblemCount();
    PlayingScene* battle = startBattle();
    Player* craft = battle->getPlayer();
    ASSERT_NE(craft, nullptr) << "a battle without a craft";
    EXPECT_TRUE(drawnAsTheStarter(*craft));
    EXPECT_GT(craft->getContentSize().width, 0) << "a size to keep on screen";
    EXPECT_GT(Log::problemCount(), 0) << "the missing pictures are reported";
    h().stepSeconds(1);
    EXPECT_TRUE(drawnAsTheStarter(*craft)) << "the flight animation too";
}

}  // namespace
