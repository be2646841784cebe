#include <gtest/gtest.h>

#include <ostream>

#include <ctime>

#include "data/QoUserAppInfo.h"
#include "data/WallClock.h"
#include "kit/CurrencyCounters.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

// The coins counter under a clock the test moves.
class CoinTopUp : public UiStage {
protected:
    void SetUp() override {
        UiStage::SetUp();
        clock = 1700000000;
        WallClock::setSource([this] { return clock; });
    }
    void TearDown() override {
        WallClock::setSource(nullptr);
        UiStage::TearDown();
    }
    // The profile's time stamp for a moment on the clock.
    static int stamp(std::time_t at) { return static_cast<int>(at - coins::kClockEpoch); }
    coins* showCounter() {
        coins* counter = coins::create();
        EXPECT_NE(counter, nullptr);
        counter->setPosition(160, 400);
        stage->addChild(counter);
        return counter;
    }

    std::time_t clock = 0;
};

struct TopUpCase {
    const char* name;
    int coinsBefore;
    int secondsSinceStamp;
    int coinsAfter;
    const char* secondsShown;
};

void PrintTo(const TopUpCase& c, std::ostream* os) {
    *os << c.name;
}

class TopUpAmounts : public CoinTopUp, public testing::WithParamInterface<TopUpCase> {};

TEST_P(TopUpAmounts, OneCoinPerTenSecondsBelowFiveHundredUpToAThousand) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->coins = GetParam().coinsBefore;
    profile->time = stamp(clock - GetParam().secondsSinceStamp);
    coins* counter = showCounter();
    h().stepSeconds(1.0);  // the first top-up, one second on the stage (the clock stands still)
    EXPECT_EQ(profile->coins, GetParam().coinsAfter);
    EXPECT_EQ(counter->getvalueLabel()->getString(), std::to_string(GetParam().coinsAfter));
    EXPECT_EQ(counter->getsecondsLabel()->getString(), GetParam().secondsShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopUpAmounts,
                         testing::Values(
                             // 63 s: six coins, and the three seconds over are lost.
                             TopUpCase{"SixtyThreeSecondsAt495", 495, 63, 501, ".0"},
                             TopUpCase{"ADayAt400", 400, 86400, 1000, ".0"},
                             TopUpCase{"NineSecondsIsNotACoinYet", 100, 9, 100, ".9"},
                             TopUpCase{"FiveHundredEarnsNothing", 500, 3600, 500, ""},
                             TopUpCase{"NorDoes995", 995, 86400, 995, ""},
                             // A stamp in the future (the clock was set back) starts the count again.
                             TopUpCase{"ClockSetBack", 100, -3600, 100, ".0"}),
                         [](const testing::TestParamInfo<TopUpCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(CoinTopUp, TheTimeTheGameWasClosedCountsToo) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->coins = 100;
    profile->time = stamp(clock);
    profile->SaveUserAppInfo();

    restart();     // the game is closed ...
    clock += 600;  // ... for ten minutes
    showCounter();
    h().stepSeconds(1.0);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 160);

    restart();  // what was earned was saved, with the new stamp
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, 160);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->time, stamp(clock));
}

TEST_F(CoinTopUp, OnTheStageTheCounterKeepsEarningSecondBySecond) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->coins = 498;
    profile->time = stamp(clock);
    coins* counter = showCounter();
    for (int second = 1; second <= 25; ++second) {
        ++clock;
        h().stepSeconds(1.0);
    }
    // 10 s and 20 s each bring a coin; at 500 the top-up stops and the seconds go.
    EXPECT_EQ(profile->coins, 500);
    EXPECT_EQ(counter->getsecondsLabel()->getString(), "");
    EXPECT_EQ(profile->time, stamp(clock));
}

TEST_F(CoinTopUp, TheGemsCounterFollowsTheProfile) {
    gems* counter = gems::create();
    ASSERT_NE(counter, nullptr);
    stage->addChild(counter);
    EXPECT_EQ(counter->getvalueLabel()->getString(), "20");  // a first run's gems
    QoUserAppInfo::ShareUserAppInfo()->gems = 7;
    h().stepSeconds(1.0);
    EXPECT_EQ(counter->getvalueLabel()->getString(), "7");
}

}  // namespace
