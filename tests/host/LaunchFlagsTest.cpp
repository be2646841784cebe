#include "host/desktop/LaunchFlags.h"

#include <gtest/gtest.h>

#include <ostream>

namespace host {
namespace {

LaunchOptions launchFor(std::vector<std::string> args) {
    ParsedOptions parsed = parseOptions(args);
    EXPECT_FALSE(parsed.exitCode) << parsed.text;
    return launchOptionsFor(parsed.options);
}

struct ChoiceCase {
    std::vector<std::string> args;
    int series, level;
    bool pilot;
    bool practice = false;
};

// The case by its command line, as ctest names it.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i)
        *os << (i ? " " : "") << c.args[i];
}

class HostBattleChoice : public testing::TestWithParam<ChoiceCase> {};

// --series and --level go straight into that battle, for the player to fly unless --autoplay
// hands it to the pilot; what is not given stays the profile's own (-1).
TEST_P(HostBattleChoice, GoesStraightIntoTheChosenBattle) {
    const ChoiceCase& c = GetParam();
    LaunchOptions launch = launchFor(c.args);
    ASSERT_TRUE(launch.battle);
    EXPECT_EQ(launch.battle->series, c.series);
    EXPECT_EQ(launch.battle->level, c.level);
    EXPECT_EQ(launch.battle->pilot, c.pilot);
    EXPECT_EQ(launch.battle->practice, c.practice);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, HostBattleChoice,
    testing::Values(ChoiceCase{{"--series", "1", "--level", "2"}, 1, 2, false},
                    ChoiceCase{{"--level", "3"}, -1, 3, false}, ChoiceCase{{"--series", "2"}, 2, -1, false},
                    ChoiceCase{{"--autoplay"}, -1, -1, true},
                    ChoiceCase{{"--autoplay", "--series", "1", "--level", "0"}, 1, 0, true},
                    // Boss N is the boss of level N, the levels counted from 0.
                    ChoiceCase{{"--practice-boss", "1"}, -1, 0, false, true},
                    ChoiceCase{{"--practice-boss", "5", "--series", "2"}, 2, 4, false, true},
                    ChoiceCase{{"--autoplay", "--practice-boss", "3"}, -1, 2, true, true}));

// The practice picks its own level: another level beside it is a contradiction.
TEST(HostLaunch, BossPracticeRefusesALevelBesideIt) {
    ParsedOptions parsed = parseOptions({"--practice-boss", "2", "--level", "1"});
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.text.find("--level"), std::string::npos) << parsed.text;
    EXPECT_FALSE(parseOptions({"--practice-boss", "2", "--report", "r.json"}).exitCode);
    EXPECT_EQ(parseOptions({"--practice-boss", "6"}).exitCode, 2);
}

TEST(HostLaunch, WithoutABattleFlagTheGameStartsAtItsLaunchScreen) {
    LaunchOptions launch = launchFor({"--lang", "zh", "--mute"});
    EXPECT_FALSE(launch.battle);
    EXPECT_EQ(launch.lang, "zh");
    EXPECT_TRUE(launch.silent);
    EXPECT_TRUE(launchFor({"--headless"}).silent);
    EXPECT_FALSE(launchFor({}).silent);
    EXPECT_EQ(launchFor({}).updateServer, "") << "the build's own server";
    EXPECT_EQ(launchFor({"--update-server", "https://up.example.test/zephrak"}).updateServer,
              "https://up.example.test/zephrak");
    Options keyed;
    keyed.updateKey = std::string(64, 'b');
    EXPECT_EQ(launchOptionsFor(keyed).updateKey, keyed.updateKey) << "the key loadUpdateKey read";
    EXPECT_EQ(launchFor({}).updateKey, "") << "the build's own key";
}

}  // namespace
}  // namespace host
