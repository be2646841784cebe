// A battle chosen before launch (a command-line flag) is checked against the level list of the
// series it would be fought in, before anything is made for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "data/AESUserDefault.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "frame/LaunchOptions.h"
#include "tests/support/game/GameTest.h"

namespace {

namespace fs = std::filesystem;

// Series 0 has three levels, series 1 four and series 2 a list that reads as empty.
class ChosenLevel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
        fs::create_directories(config);
        for (const char* list : {"levels-0.plist", "levels-1.plist", "levels-2.plist"})
            fs::create_symlink(fs::path(ZEPHRAK_TEST_FIXTURES) / "data" / "config" / list, config / list);
    }
    // A player who has played before, now on `series`.
    void storePlayerOn(int series) {
        QoUserAppInfo::ShareUserAppInfo()->nowSeries = series;
        QoUserAppInfo::ShareUserAppInfo()->SaveUserAppInfo();
        restart();
    }
};

struct Choice {
    int series, level;
    int playersSeries;  // -1: no profile stored yet
    int wantSeries, wantLevels;
    bool wantFits;
};

std::ostream& operator<<(std::ostream& out, const Choice& c) {
    return out << "series " << c.series << " level " << c.level << ", player on " << c.playersSeries;
}

class ChosenLevels : public ChosenLevel, public testing::WithParamInterface<Choice> {};

TEST_P(ChosenLevels, FitTheListOfTheSeriesFoughtIn) {
    const Choice& c = GetParam();
    if (c.playersSeries >= 0) storePlayerOn(c.playersSeries);
    const ChosenLevelCheck check = checkChosenLevel({.series = c.series, .level = c.level});
    EXPECT_EQ(check.series, c.wantSeries);
    EXPECT_EQ(check.levelCount, c.wantLevels);
    EXPECT_EQ(check.fits, c.wantFits);
}

INSTANTIATE_TEST_SUITE_P(Flags, ChosenLevels,
                         testing::Values(Choice{0, 2, -1, 0, 3, true}, Choice{0, 3, -1, 0, 3, false},
                                         Choice{1, 3, 0, 1, 4, true}, Choice{-1, 3, 1, 1, 4, true},
                                         Choice{-1, 3, 0, 0, 3, false}, Choice{-1, 1, -1, 0, 3, true},
                                         Choice{0, -1, 1, 0, 3, true}, Choice{2, 0, -1, 2, 0, false},
                                         Choice{3, 0, -1, 3, 0, false}));

// Asking which series a new player is on makes no profile: the launch still makes the first
// run, with everything it sets up first.
TEST_F(ChosenLevel, ANewPlayerIsOnTheFirstSeriesAndGetsNoProfileYet) {
    EXPECT_EQ(checkChosenLevel({.level = 1}).series, 0);
    EXPECT_FALSE(GameState::exists());
    AESUserDefault store(engine::FileUtils::instance().writableDir() + "/settings.sqlite");
    EXPECT_FALSE(store.getBoolForKey("init"));
}

}  // namespace
