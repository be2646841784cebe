// The player's profile on a disk that fills up: it is never given up for a new one. The game
// plays on what the store holds, tells the player once that saving must wait, and saves what
// was bought meanwhile once there is room again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "tests/data/DataTestEnvironment.h"
#include "tests/support/SmallDisk.h"

namespace {

class FullDiskProfile : public DataTest {};

TEST_F(FullDiskProfile, IsPlayedSaidOnceAndSavedWhenThereIsRoomAgain) {
    engine::SmallDisk disk(writableDir() + "/disk", 512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string dir = disk / "zephrak";
    engine::FileUtils::instance().setWritableDir(dir);
    {
        QoUserAppInfo& player = GameState::open(dir).profile();
        player.coins = 4321;
        player.Series = 1;
        player.SaveUserAppInfo();
        GameState::destroyCurrent();
    }
    ASSERT_TRUE(disk.fill());

    GameState& full = GameState::open(dir);
    EXPECT_EQ(full.profile().loaded(), QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(full.profile().coins, 4321);
    EXPECT_EQ(full.profile().Series, 1);
    EXPECT_EQ(full.takeNotices(), std::vector<std::string>{kSavingLaterNotice});
    EXPECT_EQ(full.profile().buyCoins(100, 5), QoUserAppInfo::Purchase::Bought);
    disk.free();
    full.profile().addCoins(1);  // the next save finds room

    GameState& next = GameState::open(dir);
    EXPECT_EQ(next.profile().coins, 4321 + 100 + 1);
    EXPECT_EQ(next.profile().Series, 1);
    EXPECT_EQ(next.takeNotices(), std::vector<std::string>{});
    GameState::destroyCurrent();
}

}  // namespace
