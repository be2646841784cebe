#include <gtest/gtest.h>

#include "data/AESUserDefault.h"
#include "data/QoUserAppInfo.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

using Tool = QoUserAppInfo::Tool;

// Each named change is on disk as soon as it returns: the checks read the profile back after
// a restart, and the stored entries under their own keys.
class ProfileChanges : public DataTest {
protected:
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
    int stored(const char* key) { return AESUserDefault::sharedUserDefault()->getIntegerForKey(key); }
};

TEST_F(ProfileChanges, ALostCraftSpendsOneLifeAndNeverGoesBelowNone) {
    profile().life = 2;
    profile().spendLife();
    restart();
    EXPECT_EQ(profile().life, 1);
    profile().spendLife();
    profile().spendLife();
    restart();
    EXPECT_EQ(profile().life, 0);
    EXPECT_EQ(stored("life"), 0);
}

TEST_F(ProfileChanges, CoinsAddUp) {
    profile().addCoins(19);
    profile().addCoins(0);
    restart();
    EXPECT_EQ(profile().coins, 2019);  // the first run's 2000 and the 19 earned
    EXPECT_EQ(stored("coins"), 2019);
}

TEST_F(ProfileChanges, ABattleStartsItsTallyAfreshAndSaves) {
    profile().point = 340;
    profile().enemyDamaged = 12;
    profile().coins = 55;  // changed in memory only, until something saves
    profile().beginBattle();
    EXPECT_EQ(profile().point, 0);
    EXPECT_EQ(profile().enemyDamaged, 0);
    restart();
    EXPECT_EQ(profile().coins, 55);
}

// A stock that goes past eight holds nine; each tool has its own stock and its own key.
TEST_F(ProfileChanges, PickedUpToolsStopAtNine) {
    struct Case {
        Tool tool;
        int QoUserAppInfo::*stock;
        const char* key;
        int before;
        int added;
        int after;
    };
    const Case cases[] = {
        {Tool::WeaponBoost, &QoUserAppInfo::addCount, "addCount", 8, 1, 9},
        {Tool::WeaponBoost, &QoUserAppInfo::addCount, "addCount", 9, 1, 9},
        {Tool::Nuke, &QoUserAppInfo::nukeCount, "nukeCount", 3, 2, 5},
        {Tool::Nuke, &QoUserAppInfo::nukeCount, "nukeCount", 5, 30, 9},
        {Tool::Shield, &QoUserAppInfo::shield, "shield", 0, 4, 4},
        {Tool::Magnet, &QoUserAppInfo::magnet, "magnet", 12, 1, 12},  // bought past nine: kept
        {Tool::Magnet, &QoUserAppInfo::magnet, "magnet", 7, 0, 7}};
    for (const Case& c : cases) {
        profile().shield = profile().magnet = profile().nukeCount = profile().addCount = 1;
        profile().*c.stock = c.before;
        profile().pickUpTools(c.tool, c.added);
        restart();
        EXPECT_EQ(profile().*c.stock, c.after) << c.key << " " << c.before << " + " << c.added;
        EXPECT_EQ(stored(c.key), c.after) << c.key;
        const int all = profile().shield + profile().magnet + profile().nukeCount + profile().addCount;
        EXPECT_EQ(all - c.after, 3) << "only the " << c.key << " stock changes";
    }
}

}  // namespace
