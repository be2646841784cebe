// Recording a run with `zephrak --record` and playing it again with `--replay`, as a user
// runs the program: the same battle frame for frame, and a clear word where it is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/assets/FileUtils.h"
#include "host/desktop/Options.h"
#include "host/desktop/Replay.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

const std::string kResources = std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES;

bool tablesBuilt() {
    return std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/config/levels-0.plist");
}

class ReplayProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!tablesBuilt()) GTEST_SKIP() << "the resources are not built";
    }
    // Stopped after two minutes rather than holding the tests up.
    Finished run(const std::string& arguments) {
        return runProgram(dir_.path(), arguments, kResources + " timeout 120");
    }
    std::string read(const std::string& name) {
        return engine::FileUtils::readFile(dir_ / name).value_or("");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    engine::ScratchDir dir_{"replay"};
};

// The report without its seed: a replay's run has the recording's seed anyway.
std::string reportOf(const std::string& json) {
    return std::regex_replace(json, std::regex("\"seed\":[0-9]+,"), "");
}

TEST_F(ReplayProgram, AnAutopilotBattleReplaysToTheSameReportAndEveryHash) {
    Finished plain =
        run("--headless --autoplay --series 0 --level 0 --seed 11 --frames 20000 --report plain.json "
            "--data-dir plain");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    Finished recorded =
        run("--headless --autoplay --series 0 --level 0 --seed 11 --frames 20000 --report "
            "recorded.json --data-dir recorded --record battle.txt");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // Recording changes nothing of the battle.
    ASSERT_NE(read("plain.json"), "");
    EXPECT_EQ(read("recorded.json"), read("plain.json"));

    Replay replay = loadReplay(dir_ / "battle.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.seed, 11u);
    EXPECT_TRUE(replay.pilot);
    EXPECT_TRUE(replay.events.empty());  // the pilot's finger is its own: its seed brings it back
    EXPECT_GE(replay.hashes.size(), 3u);
    for (const auto& [frame, hash] : replay.hashes)
        EXPECT_EQ(frame % Replay::kHashEvery, 0u);

    Finished played = run("--headless --replay battle.txt --report played.json --data-dir played");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;
    EXPECT_EQ(reportOf(read("played.json")), reportOf(read("recorded.json")));
}

TEST_F(ReplayProgram, ATamperedHashIsReportedAtItsFrame) {
    ASSERT_EQ(run("--headless --autoplay --series 0 --level 0 --seed 4 --frames 1000 --data-dir a --record "
                  "battle.txt")
                  .exitCode,
              0);
    std::string text = read("battle.txt");
    std::smatch line;
    ASSERT_TRUE(std::regex_search(text, line, std::regex("hash 600 ([0-9a-f]{16})")));
    std::string hash = line[1];
    std::string changed = hash;
    changed[15] = changed[15] == '0' ? '1' : '0';
    write("tampered.txt", std::regex_replace(text, std::regex("hash 600 " + hash), "hash 600 " + changed));

    Finished played = run("--headless --replay tampered.txt --data-dir b");
    EXPECT_EQ(played.exitCode, 1);
    EXPECT_NE(
        played.err.find("zephrak: --replay tampered.txt: the battle differs from the recording at frame 600 "
                        "(recorded " +
                        changed + ", replayed " + hash + ")"),
        std::string::npos)
        << played.err;
    // It stops where the battle went another way.
    EXPECT_NE(played.out.find("zephrak: 600 frames"), std::string::npos) << played.out;
}

// The player's touches and keys are recorded at their frames and steer the replay as they
// steered the battle: without them the replay goes another way.
TEST_F(ReplayProgram, AScriptedBattleReplaysTheSame) {
    write("script.txt",
          "30 down 160 400\n40 move 140 380\n60 move 100 350\n90 move 200 300\n120 up 200 300\n"
          "150 key Left down\n200 key Left up\n220 key Up down\n260 key Up up\n");
    ASSERT_EQ(run("--headless --series 0 --level 0 --seed 3 --script script.txt --frames 1500 --data-dir a "
                  "--record battle.txt")
                  .exitCode,
              0);
    Replay replay = loadReplay(dir_ / "battle.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_FALSE(replay.pilot);
    ASSERT_EQ(replay.events.size(), 9u);
    EXPECT_EQ(replay.events[1].frame, 40u);
    EXPECT_EQ(replay.events[1].kind, InputKind::Move);
    EXPECT_EQ(replay.events[5].kind, InputKind::Key);
    EXPECT_EQ(replay.hashes.size(), 5u);  // 300 to 1500

    Finished played = run("--headless --replay battle.txt --data-dir b");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;

    replay.events.clear();
    write("no-input.txt", replayText(replay));
    Finished without = run("--headless --replay no-input.txt --data-dir c");
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.err.find("the battle differs from the recording at frame 300"), std::string::npos)
        << without.err;
}

// A battle decided leaves its replay in the data directory, and `--replay last` plays it.
TEST_F(ReplayProgram, ADecidedBattleIsKeptAndPlaysAsTheLast) {
    Finished flown = run(
        "--headless --autoplay --series 0 --level 0 --seed 5 --frames 20000 --report r.json --data-dir data");
    ASSERT_EQ(flown.exitCode, 0) << flown.err;
    ASSERT_TRUE(std::filesystem::exists(dir_ / "data/replays/replay-000001.txt"));
    Replay kept = loadReplay(dir_ / "data/replays/replay-000001.txt");
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_NE(read("r.json").find("\"frames\":" + std::to_string(kept.endFrame) + ","), std::string::npos);

    Finished played = run("--headless --replay last --data-dir data");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;
    // Watching it again keeps nothing new.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data/replays/replay-000002.txt"));

    Finished none = run("--headless --replay last --data-dir empty");
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("no battle's replay is kept"), std::string::npos) << none.err;
}

TEST_F(ReplayProgram, ABadFileIsOneLineAndExitCodeTwo) {
    write("bad.txt", "zephrak-replay 1\nseed 1\nseries 9\n");
    Finished played = run("--headless --replay bad.txt --data-dir d");
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_EQ(played.err, "zephrak: --replay bad.txt: line 3: needs \"series N\" with N from -1 to 2\n");
}

// What the file decides cannot come from the command line too.
TEST(ReplayFlags, TheFileAloneSaysHowTheRunGoes) {
    for (const char* flag : {"--seed", "--series", "--level", "--autoplay", "--script"}) {
        std::vector<std::string> args = {"--replay", "battle.txt", flag};
        if (std::string(flag) != "--autoplay") args.push_back("1");
        ParsedOptions parsed = parseOptions(args);
        EXPECT_EQ(parsed.exitCode, 2) << flag;
        EXPECT_NE(parsed.text.find(std::string("not from ") + flag), std::string::npos) << parsed.text;
    }
    EXPECT_EQ(parseOptions({"--replay", "a.txt", "--record", "b.txt"}).exitCode, 2);
    EXPECT_FALSE(parseOptions({"--replay", "a.txt", "--report", "r.json", "--headless"}).exitCode);
    EXPECT_FALSE(parseOptions({"--record", "a.txt", "--headless"}).exitCode);
}

}  // namespace
}  // namespace host
