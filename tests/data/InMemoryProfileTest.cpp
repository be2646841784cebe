#include <gtest/gtest.h>

#include <filesystem>

#include "data/AESUserDefault.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

class InMemoryProfile : public DataTest {};

// A replay's profile: the store's entries as a battle began, played with in memory. It loads
// as the stored profile it was, tells the player nothing, takes changes in memory and never
// writes the file it came from.
TEST_F(InMemoryProfile, PlaysTheEntriesItWasGivenAndSavesNothing) {
    QoUserAppInfo* player = QoUserAppInfo::ShareUserAppInfo();
    player->coins = 1234;
    player->nowlevel = 2;  // the fixture series has three levels
    player->SaveUserAppInfo();
    const auto entries = AESUserDefault::sharedUserDefault()->settings().entries();
    GameState::destroyCurrent();  // the file closed, its journal folded in
    const auto bytes = engine::FileUtils::readFile(settingsPath());

    GameState& state = GameState::openInMemory(entries);
    QoUserAppInfo* replayed = QoUserAppInfo::ShareUserAppInfo();
    EXPECT_EQ(replayed, &state.profile());
    EXPECT_EQ(replayed->loaded(), QoUserAppInfo::Loaded::Stored);
    EXPECT_EQ(replayed->coins, 1234);
    EXPECT_EQ(replayed->nowlevel, 2);
    EXPECT_TRUE(state.takeNotices().empty());
    replayed->addCoins(10);
    EXPECT_EQ(replayed->coins, 1244);
    EXPECT_EQ(state.store().getIntegerForKey("coins"), 1244);
    EXPECT_TRUE(engine::FileUtils::readFile(settingsPath()) == bytes);

    GameState::destroyCurrent();
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 1234);
}

// Entries with no profile in them (a replay of a first run's battle): a first run's profile,
// made in memory only.
TEST_F(InMemoryProfile, NoEntriesMakeAFirstRunInMemory) {
    GameState::destroyCurrent();
    std::filesystem::remove(settingsPath());
    GameState& state = GameState::openInMemory({});
    EXPECT_EQ(state.profile().loaded(), QoUserAppInfo::Loaded::FirstRun);
    EXPECT_EQ(state.profile().coins, 2000);
    EXPECT_TRUE(state.store().getBoolForKey("init"));
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
}

}  // namespace
