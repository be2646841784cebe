// How long pickups last and how they look while they age, and where the pool lives in the
// battle: emptied at every level start, fed by the lost craft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/pickups/BulletLevelArct.h"
#include "battle/pickups/BulletTypeArct.h"
#include "battle/pickups/NukeArct.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "tests/battle/pickups/PickupBattle.h"

using namespace engine;

namespace {

using PickupLifetime = PickupBattle;

// White leaves a sprite's own colours unchanged, so any other colour means that the flash is on at
// this moment.
bool tinted(Node* node) {
    return !(node->getColor() == Color3B{255, 255, 255});
}

// The kinds 0, 1 and 2 make a weapon boost, a weapon chip and a bomb. The craft is barred from
// collecting so that only age can remove them. The steps lead to 14.9, 15.1, 19.9 and 20.1 s, on
// either side of the start of the blinking and of the end at 20 s; the bomb is then watched for
// another minute.
TEST_F(PickupLifetime, BombsStayBoostsBlinkFromFifteenSecondsAndBothChipsGoAtTwenty) {
    craft().setcanEatArt(false);
    battle().spawnArticleAt({160, 300}, 0, 1);
    battle().spawnArticleAt({160, 300}, 1, 1);
    battle().spawnArticleAt({160, 300}, 2, 1);
    auto all = pickups();
    ASSERT_EQ(all.size(), 3u);
    // The references keep the chips alive after the pool lets them go, so that their parent can
    // still be read.
    RefPtr<BulletLevelArct> boost = dynamic_cast<BulletLevelArct*>(all[0]);
    RefPtr<BulletTypeArct> weapon = dynamic_cast<BulletTypeArct*>(all[1]);
    RefPtr<NukeArct> bomb = dynamic_cast<NukeArct*>(all[2]);
    ASSERT_TRUE(boost && weapon && bomb);

    h().stepSeconds(14.9);
    EXPECT_FALSE(boost->getisBlinking());
    EXPECT_FALSE(tinted(boost.get()));
    h().stepSeconds(0.2);  // 15.1 s: the flash has begun
    EXPECT_TRUE(boost->getisBlinking());
    EXPECT_TRUE(tinted(boost.get()));

    h().stepSeconds(4.8);  // 19.9 s
    EXPECT_NE(boost->getParent(), nullptr);
    EXPECT_NE(weapon->getParent(), nullptr);
    h().stepSeconds(0.2);
    EXPECT_EQ(boost->getParent(), nullptr);
    EXPECT_EQ(weapon->getParent(), nullptr);
    EXPECT_NE(bomb->getParent(), nullptr);
    h().stepSeconds(60);
    EXPECT_NE(bomb->getParent(), nullptr);
    EXPECT_EQ(pickups().size(), 1u);
}

// Which icon a weapon chip shows for the kind it offers.
bool showsIcon(BulletTypeArct& chip, const char* prefix) {
    // Each icon has three frames, and any of them counts: for "dl_ui_d_02" the names run from
    // "dl_ui_d_021.png" to "dl_ui_d_023.png".
    for (int n = 1; n <= 3; ++n)
        if (chip.isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(
                std::string(prefix) + std::to_string(n) + ".png")))
            return true;
    return false;
}

// The kind changes every 1.8 s in the order 0, 1, 2. Change 7 comes at 12.6 s and must not flash
// yet; change 8, at 14.4 s, is the first one after 13 s and offers kind 8 % 3 = 2.
TEST_F(PickupLifetime, AWeaponChipCyclesItsKindsAndFlashesFromTheFirstChangeAfterThirteenSeconds) {
    craft().setcanEatArt(false);
    battle().spawnArticleAt({160, 300}, 1, 1);
    RefPtr<BulletTypeArct> chip = dynamic_cast<BulletTypeArct*>(only());
    ASSERT_TRUE(chip);
    // Indexed by the offered kind, which does not follow the numbers in the names: kind 0 shows
    // "dl_ui_d_02".
    const char* icons[3] = {"dl_ui_d_02", "dl_ui_d_01", "dl_ui_d_03"};
    double now = 0;
    // Takes a time since the drop and steps only the difference, rounded to whole frames: from
    // 0.35 s to 1.85 s are 90 frames.
    auto stepTo = [&](double seconds) {
        h().step(static_cast<int>(std::lround((seconds - now) * 60)));
        now = seconds;
    };
    // The icon at the start and after each change up to 12.6 s: no flash with any of them.
    for (int change = 0; change <= 7; ++change) {
        // The extra 0.05 s, three frames, puts the check safely after the change.
        stepTo(1.8 * change + 0.05);
        EXPECT_EQ(chip->getofferedType(), change % 3);
        EXPECT_TRUE(showsIcon(*chip, icons[change % 3])) << "change " << change;
        for (int frame = 0; frame < 18; ++frame) {
            h().step();
            EXPECT_FALSE(tinted(chip.get())) << "change " << change;
        }
        // The 18 frames above were stepped without stepTo, so their 0.3 s are added here;
        // otherwise the following checks would come ever later.
        now += 0.3;
    }
    stepTo(14.4 + 0.05);
    EXPECT_EQ(chip->getofferedType(), 8 % 3);
    EXPECT_TRUE(showsIcon(*chip, icons[8 % 3]));
    EXPECT_TRUE(tinted(chip.get()));
}

// Taking the actors' layer off the stage and back pauses the pool beneath it. The chip must keep
// both its age and its kind, and the boost must go on blinking.
TEST_F(PickupLifetime, APauseDoesNotRestartAPickupsLooks) {
    craft().setcanEatArt(false);
    battle().spawnArticleAt({160, 300}, 1, 1);
    battle().spawnArticleAt({160, 300}, 0, 1);
    auto* chip = dynamic_cast<BulletTypeArct*>(pickups()[0]);
    auto* boost = dynamic_cast<BulletLevelArct*>(pickups()[1]);
    ASSERT_TRUE(chip && boost);
    h().stepSeconds(15.2);
    int offered = chip->getofferedType();
    ASSERT_TRUE(boost->getisBlinking());
    Layer* actors = battle().getPlayerLayer();
    actors->onExit();
    h().stepSeconds(5);  // paused: nothing ages
    actors->onEnter();
    h().step();
    EXPECT_EQ(chip->getofferedType(), offered);
    EXPECT_TRUE(boost->getisBlinking());
    EXPECT_NEAR(chip->getaliveTime(), 15.2f, 0.05f);
}

TEST_F(PickupLifetime, ThePoolLiesUnderTheCraftAndEmptiesAtEveryLevelStart) {
    Layer* actors = battle().getPlayerLayer();
    const auto& children = actors->getChildren();
    // Gives the position among the layer's children; a lower one is drawn earlier and so lies
    // underneath.
    auto index = [&](Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    ASSERT_EQ(pool().getParent(), actors);
    EXPECT_LT(index(&pool()), index(&craft()));
    EXPECT_EQ(pool().getLocalZOrder(), 0);

    craft().setcanEatArt(false);
    battle().spawnArticleAt({100, 300}, 2, 2);
    battle().spawnArticleAt({100, 300}, 3, 5);
    ASSERT_EQ(pickups().size(), 7u);
    battle().setLevel(1);
    battle().startNextLevel();
    EXPECT_TRUE(pickups().empty());
    // The emptied pool must still take new pickups in the next level.
    battle().spawnArticleAt({100, 300}, 2, 1);
    EXPECT_EQ(pickups().size(), 1u);
}

// The positions are compared before another frame is stepped, so the chips still lie where they
// were dropped: the first weapon chip and the boost at the craft's place, the second weapon chip
// 15 points off on both axes.
TEST_F(PickupLifetime, ALostCraftDropsItsUpgradesIntoThePool) {
    h().stepSeconds(2.1);  // past the blink
    craft().setPlayerWeaponLevel(4, ShootNormal, 3);
    craft().setPosition(Vec2{120, 200});
    craft().takeDamage(1000);
    auto all = pickups();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(dynamic_cast<BulletTypeArct*>(all[0]), nullptr);
    EXPECT_NE(dynamic_cast<BulletTypeArct*>(all[1]), nullptr);
    EXPECT_NE(dynamic_cast<BulletLevelArct*>(all[2]), nullptr);
    EXPECT_EQ(all[0]->getPosition(), (Vec2{120, 200}));
    EXPECT_EQ(all[1]->getPosition(), (Vec2{135, 215}));
    EXPECT_EQ(all[2]->getPosition(), (Vec2{120, 200}));
}

}  // namespace
