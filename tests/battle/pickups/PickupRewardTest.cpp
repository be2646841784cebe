// What collecting a pickup gives: tools into the profile (saved at once, a stock never
// lowered), points into the battle, and the weapon's kind or level.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/craft/PlayerShootComponent.h"
#include "battle/hud/HudLayer.h"
#include "battle/pickups/BulletTypeArct.h"
#include "data/QoUserAppInfo.h"
#include "engine/core/RefPtr.h"
#include "tests/battle/pickups/PickupBattle.h"

using namespace engine;

namespace {

using PickupReward = PickupBattle;

struct StockCase {
    int kind;  // 0 weapon boost, 2 bomb
    int before;
    int after;
};

void PrintTo(const StockCase& c, std::ostream* os) {
    *os << (c.kind == 0 ? "weapon boosts " : "bombs ") << c.before;
}

class ToolPickup : public PickupBattle, public testing::WithParamInterface<StockCase> {
protected:
    static int& stock(int kind) {
        QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
        return kind == 0 ? profile->addCount : profile->nukeCount;
    }
};

TEST_P(ToolPickup, AddsOneToTheStockOnceSavesItAndNeverLowersIt) {
    const StockCase& c = GetParam();
    stock(c.kind) = c.before;
    const int otherStock = stock(2 - c.kind);
    battle().spawnArticleAt(craft().getPosition(), c.kind, 1);
    ASSERT_EQ(pickups().size(), 1u);
    h().step();
    EXPECT_TRUE(pickups().empty());
    EXPECT_EQ(stock(c.kind), c.after);
    EXPECT_EQ(stock(2 - c.kind), otherStock);
    EXPECT_EQ(timesPlayed("get_bs"), 1);
    h().step(30);
    EXPECT_EQ(stock(c.kind), c.after);
    restart();  // what was saved, not only what is in memory
    EXPECT_EQ(stock(c.kind), c.after);
}

INSTANTIATE_TEST_SUITE_P(Stocks, ToolPickup,
                         testing::Values(StockCase{0, 3, 4}, StockCase{0, 8, 9}, StockCase{0, 9, 9},
                                         StockCase{0, 12, 12}, StockCase{2, 0, 1}, StockCase{2, 8, 9},
                                         StockCase{2, 9, 9}, StockCase{2, 15, 15}));

TEST_F(PickupReward, MedalsGiveAHundredPointsEvenWhileTheySpringOut) {
    // Dropped below the craft, a medal meets its square a third of the way up its spring.
    battle().spawnArticleAt(craft().getPosition() - Vec2{0, 40}, 3, 1);
    RefPtr<DropArticle> medal = only();
    ASSERT_TRUE(medal);
    ASSERT_TRUE(h().stepUntil([&] { return medal->getParent() == nullptr; }, 30));
    EXPECT_LT(medal->getaliveTime(), 0.6f);
    EXPECT_EQ(battle().getPlayerPoint(), 100);
    EXPECT_EQ(timesPlayed("ef_eatpoint"), 1);

    battle().spawnArticleAt(craft().getPosition(), 3, 3);
    h().step(40);
    EXPECT_EQ(battle().getPlayerPoint(), 400);
    EXPECT_EQ(timesPlayed("ef_eatpoint"), 4);
    EXPECT_EQ(battle().getm_HudLayer()->getpointLabel()->getString(), "400");
}

TEST_F(PickupReward, ACraftThatCannotCollectLeavesPickupsWhereverTheyAre) {
    craft().setcanEatArt(false);
    // The square of such a craft is empty, at the origin: a chip held in the bottom-left
    // corner touches that point, edges counting, and must still stay.
    battle().spawnArticleAt({5, 10}, 2, 1);
    battle().spawnArticleAt(craft().getPosition(), 3, 1);
    battle().spawnArticleAt(craft().getPosition(), 0, 1);
    h().step(5);
    EXPECT_EQ(pickups().size(), 3u);
    EXPECT_EQ(battle().getPlayerPoint(), 0);
}

struct WeaponCase {
    double waitSeconds;  // before collection: the chip offers kind 0, then 1 after 1.8 s, 2 after 3.6 s
    int levelBefore;     // of the craft's straight shots (kind 0)
    int kindAfter;
    int levelAfter;
};

void PrintTo(const WeaponCase& c, std::ostream* os) {
    *os << "level " << c.levelBefore << ", collected after " << c.waitSeconds << " s";
}

class WeaponPickup : public PickupBattle, public testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponPickup, PowersUpTheKindInUseOrSwitchesToAnother) {
    const WeaponCase& c = GetParam();
    PlayerShootComponent* gun = craft().getshootComponent();
    ASSERT_NE(gun, nullptr);
    craft().setPlayerWeaponLevel(c.levelBefore, ShootNormal, 0);
    ASSERT_EQ(gun->getBulletLevel(), c.levelBefore);
    ASSERT_EQ(gun->getBulletType(), ShootNormal);

    craft().setcanEatArt(false);
    battle().spawnArticleAt({60, 300}, 1, 1);
    auto* chip = dynamic_cast<BulletTypeArct*>(only());
    ASSERT_NE(chip, nullptr);
    h().stepSeconds(c.waitSeconds);
    ASSERT_EQ(chip->getofferedType(), static_cast<int>(c.waitSeconds / 1.8) % 3);

    craft().setPosition(chip->getPosition());
    craft().setcanEatArt(true);
    h().step();
    EXPECT_TRUE(pickups().empty());
    EXPECT_EQ(gun->getBulletType(), c.kindAfter);
    EXPECT_EQ(gun->getBulletLevel(), c.levelAfter);
    EXPECT_EQ(timesPlayed("pet_bullet_flash"), 1);
}

INSTANTIATE_TEST_SUITE_P(Offers, WeaponPickup,
                         testing::Values(WeaponCase{0.1, 1, ShootNormal, 5},
                                         WeaponCase{0.1, 7, ShootNormal, 9},
                                         WeaponCase{1.9, 3, ShootPellet, 3},
                                         WeaponCase{3.7, 6, ShootLaser, 6},
                                         WeaponCase{5.5, 2, ShootNormal, 6}));

}  // namespace
