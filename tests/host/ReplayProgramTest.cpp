// Recording a run with `zephrak --record` and playing it again with `--replay`, as a user
// runs the program: the same battle frame for frame, and a clear word where it is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "data/AESUserDefault.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Random.h"
#include "host/desktop/ControlBindings.h"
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

// A headless run's input, keys held two frames (ninety in battle): the battle the flags chose
// is paused at frame 3000 and left, then the menus (craft, levels, store) lead into another
// battle, which begins at frame 3944 and fades in for 30 frames; in it the craft steers and
// fires a bomb.
std::string inputOutOfABattleIntoAnotherThroughTheMenus() {
    const std::pair<int, const char*> keys[] = {
        {3000, "P"},     {3100, "Down"},   {3120, "Return"},  // pause: Back
        {3420, "Down"},  {3440, "Down"},   {3460, "Down"},
        {3480, "Right"}, {3500, "Return"},  // craft: Play
        {3580, "Down"},  {3590, "Down"},   {3600, "Down"},
        {3610, "Down"},  {3620, "Down"},   {3630, "Down"},
        {3640, "Down"},  {3660, "Right"},  {3680, "Return"},  // levels: Play
        {3800, "Down"},  {3810, "Down"},   {3820, "Down"},
        {3830, "Down"},  {3840, "Right"},  {3860, "Return"},  // store: Play
        {4100, "Left"},  {4250, "Up"},     {4400, "1"}};      // battle
    std::string script;
    for (const auto& [frame, key] : keys) {
        const int held = frame >= 4100 ? 90 : 2;
        script += std::to_string(frame) + " key " + key + " down\n";
        script += std::to_string(frame + held) + " key " + key + " up\n";
    }
    // Held from the loading screen into the battle: the finger on an empty spot, which the
    // battle never feels, and a steering key, which flies the craft as the battle begins.
    // A tap on the tools low on the right while the battle fades in, when touches are off:
    // the battle never feels it either (later, it would).
    return "3880 down 20 300\n3900 key Right down\n" + script +
           "3948 up 20 300\n3950 down 300 549\n3954 up 300 549\n4300 key Right up\n";
}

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

// A battle reached through the menus, on a profile an earlier run changed (its coins and
// progress) and after another battle of the same run drew from the random source, itself
// changing the profile as it ends: the recording starts at the battle with the profile and
// the random source as they were then, so the replay of the file and the one the shelf kept
// play it exactly, to the same report, while the player's store is left as it is.
TEST_F(ReplayProgram, ABattleReachedThroughTheMenusReplaysFromItsStart) {
    Finished earlier = run("--headless --autoplay --series 0 --level 0 --seed 5 --data-dir data");
    ASSERT_EQ(earlier.exitCode, 0) << earlier.err;
    const std::string store = (dir_ / "data") + "/settings.sqlite";
    int livesBefore = 0, coinsBefore = 0;
    {
        AESUserDefault profile(store, engine::SettingsStore::Access::ReadOnly);
        livesBefore = profile.getIntegerForKey("life");
        coinsBefore = profile.getIntegerForKey("coins");
    }
    ASSERT_NE(coinsBefore, 2000);  // the first run's, changed

    write("menus.txt", inputOutOfABattleIntoAnotherThroughTheMenus());
    Finished recorded =
        run("--headless --offline --series 0 --level 0 --seed 3 --script menus.txt --frames 20000 --data-dir "
            "data "
            "--record battle.txt");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    Replay replay = loadReplay(dir_ / "battle.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.start, Replay::Start::Menus);
    // The profile as the battle began, the earlier run's changes in it.
    AESUserDefault kept(replay.store);
    EXPECT_EQ(kept.getIntegerForKey("life"), livesBefore);
    EXPECT_GE(kept.getIntegerForKey("coins"), coinsBefore);
    EXPECT_NE(replay.random, engine::Random(3).state());  // the battle left drew from it
    // Input from the battle's start, none of the menus': the key held as it began, held at its
    // frame 0, the tap and the keys in battle; not the finger held since the loading screen.
    ASSERT_EQ(replay.events.size(), 10u);
    EXPECT_EQ(replay.events[0].frame, 0u);
    EXPECT_EQ(replay.events[0].kind, InputKind::Key);
    EXPECT_TRUE(replay.events[0].down);
    EXPECT_TRUE(replay.events[0].held);
    EXPECT_EQ(replay.events[1].frame, 3950u - 3944u);
    EXPECT_EQ(replay.events[1].kind, InputKind::Down);
    EXPECT_EQ(replay.events[6].frame, 4300u - 3944u);
    EXPECT_EQ(replay.events[6].code, replay.events[0].code);
    EXPECT_FALSE(replay.events[6].down);
    ASSERT_TRUE(std::filesystem::exists(dir_ / "data/replays/replay-000002.txt"));
    {
        AESUserDefault profile(store, engine::SettingsStore::Access::ReadOnly);
        EXPECT_NE(profile.getIntegerForKey("coins"), coinsBefore);  // the battle paid its coins
    }
    const std::string storeBytes = read("data/settings.sqlite");

    Finished played = run("--headless --replay battle.txt --report played.json --data-dir elsewhere");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;
    Finished last = run("--headless --replay last --report last.json --data-dir data");
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_NE(last.out.find("the replay played as recorded"), std::string::npos) << last.out;

    Replay shelved = loadReplay(dir_ / "data/replays/replay-000002.txt");
    ASSERT_TRUE(shelved.ok()) << shelved.error;
    EXPECT_GE(shelved.hashes.size(), 3u);
    EXPECT_NE(read("last.json").find("\"frames\":" + std::to_string(shelved.endFrame) + ","),
              std::string::npos)
        << read("last.json");
    EXPECT_NE(read("last.json").find("\"ending\":\"game_over\""), std::string::npos) << read("last.json");
    EXPECT_EQ(read("played.json"), read("last.json"));
    // Watched, not played: nothing saved, and no store made where none was.
    EXPECT_TRUE(read("data/settings.sqlite") == storeBytes);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere/settings.sqlite"));
}

// The flags that choose how a battle is flown are kept in the recording, and the replay flies
// it so: without them (the file's header put back to the profile's own) it goes another way.
TEST_F(ReplayProgram, ChosenCraftsPilotsAndPracticesReplayExactly) {
    struct Case {
        const char* flags;
        const char* headerLine;  // what the replay depends on ...
        const char* without;     // ... and what it reads without it
    };
    write("keys.txt", "60 key Left down\n200 key Left up\n260 key 2 down\n262 key 2 up\n");
    for (const Case& c : {
             Case{"--autoplay --series 0 --level 1 --craft 2 --upgrade 4 --pilot skilled --frames 3000 "
                  "--report "
                  "recorded.json",
                  "upgrade 4", "upgrade 0"},
             Case{"--autoplay --series 0 --level 0 --pilot novice --frames 3000 --report recorded.json",
                  "pilot-model novice", "pilot-model perfect"},
             Case{"--series 0 --practice-boss 2 --script keys.txt --frames 1500", "practice 1", "practice 0"},
         }) {
        std::filesystem::remove(dir_ / "recorded.json");
        std::filesystem::remove(dir_ / "played.json");
        Finished recorded =
            run(std::string("--headless --seed 9 --data-dir data --record battle.txt ") + c.flags);
        ASSERT_EQ(recorded.exitCode, 0) << c.flags << "\n" << recorded.err;
        std::string text = read("battle.txt");
        ASSERT_NE(text.find(std::string("\n") + c.headerLine + "\n"), std::string::npos) << c.flags << "\n"
                                                                                         << text;

        const bool reports = std::string(c.flags).find("--report") != std::string::npos;
        Finished played = run(std::string("--headless --replay battle.txt --data-dir other") +
                              (reports ? " --report played.json" : ""));
        EXPECT_EQ(played.exitCode, 0) << c.flags << "\n" << played.err;
        EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << c.flags;
        if (reports) {
            EXPECT_EQ(reportOf(read("played.json")), reportOf(read("recorded.json"))) << c.flags;
        }

        const size_t at = text.find(std::string("\n") + c.headerLine + "\n") + 1;
        write("without.txt", text.replace(at, std::string(c.headerLine).size(), c.without));
        Finished without = run("--headless --replay without.txt --data-dir other");
        EXPECT_EQ(without.exitCode, 1) << c.flags << "\n" << without.out;
        EXPECT_NE(without.err.find("the battle differs from the recording"), std::string::npos) << c.flags;
    }
}

// A recording keeps the controls it was made with: its replay flies on them in a directory
// whose controls.ini binds the keys, the stick's dead zone or the pointer's offset otherwise, and
// leaves that file as it is. Without the recorded controls (a file of the second format) the
// same replay goes another way.
TEST_F(ReplayProgram, AReplayPlaysOnTheControlsItWasRecordedWith) {
    struct Case {
        const char* name;
        const char* recordedWith;  // controls.ini as recorded
        const char* playedWith;    // ... and as the replay finds it
        const char* script;
    };
    int n = 0;
    for (const Case& c : {
             Case{"a key", "[keys]\nleft = J\n", "[keys]\nleft = Left\nright = J\n",
                  "60 key J down\n200 key J up\n"},
             Case{"the dead zone", "[pad]\ndead_zone = 0.5\n", "[pad]\ndead_zone = 0.1\n",
                  "60 axis leftx -0.4\n200 axis leftx 0\n"},
             Case{"the drag offset", "[pointer]\ndrag_offset = 0 60\n", "[pointer]\ndrag_offset = none\n",
                  "30 down 160 300\n40 move 140 280\n60 move 100 250\n120 up 100 250\n"},
         }) {
        const std::string rec = "rec" + std::to_string(n), play = "play" + std::to_string(n);
        ++n;
        std::filesystem::create_directories(dir_ / rec);
        std::filesystem::create_directories(dir_ / play);
        write(rec + "/controls.ini", c.recordedWith);
        write(play + "/controls.ini", c.playedWith);
        write("script.txt", c.script);
        Finished recorded =
            run("--headless --series 0 --level 0 --seed 3 --script script.txt --frames 900 "
                "--data-dir " +
                rec + " --record battle.txt");
        ASSERT_EQ(recorded.exitCode, 0) << c.name << "\n" << recorded.err;

        Finished played = run("--headless --replay battle.txt --data-dir " + play);
        EXPECT_EQ(played.exitCode, 0) << c.name << "\n" << played.err;
        EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << c.name;
        EXPECT_EQ(read(play + "/controls.ini"), c.playedWith) << c.name;

        const std::string text = std::regex_replace(
            std::regex_replace(read("battle.txt"), std::regex("^zephrak-replay 3\n"), "zephrak-replay 2\n"),
            std::regex("(bind|dead-zone|drag-offset) [^\n]*\n"), "");
        write("without.txt", text);
        Finished without = run("--headless --replay without.txt --data-dir " + play);
        EXPECT_EQ(without.exitCode, 1) << c.name << "\n" << without.out;
        EXPECT_NE(without.err.find("the battle differs from the recording"), std::string::npos) << c.name;
    }
}

// P (pause) and a tool key held from the menus into the battle, with a steering key: the
// recording has them held as the battle begins, not pressed (their presses were the menus'),
// and its replay steers with the key as the battle did and plays as recorded.
TEST_F(ReplayProgram, KeysHeldAsTheBattleBeginsAreHeldNotPressedInItsRecording) {
    ASSERT_EQ(run("--headless --autoplay --series 0 --level 0 --seed 5 --data-dir data").exitCode, 0);
    write("menus.txt", inputOutOfABattleIntoAnotherThroughTheMenus() +
                           "3910 key P down\n3912 key 1 down\n4010 key P up\n4020 key 1 up\n");
    Finished recorded =
        run("--headless --offline --series 0 --level 0 --seed 3 --script menus.txt --frames 6000 --data-dir "
            "data --record battle.txt");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    Replay replay = loadReplay(dir_ / "battle.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    ASSERT_EQ(replay.start, Replay::Start::Menus);
    std::vector<std::string> held, pressed;
    for (const InputEvent& event : replay.events) {
        if (event.kind != InputKind::Key || !event.down) continue;
        (event.held ? held : pressed).push_back(keyName(event.code));
        if (event.held) {
            EXPECT_EQ(event.frame, 0u);
        }
    }
    EXPECT_EQ(held, (std::vector<std::string>{"1", "P", "Right"}));
    // The battle's own presses: left, up and a bomb, none of P.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Up", "1"}));
    const std::string text = read("battle.txt");
    EXPECT_NE(text.find("\n0 key P held\n"), std::string::npos) << text;

    Finished played = run("--headless --replay battle.txt --data-dir elsewhere");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;
}

// A file of the first format (the header without the battle's start) plays from the launch
// as it always did: an autopilot's battle, chosen by its flags, comes back from its seed.
TEST_F(ReplayProgram, AFileOfTheFirstFormatPlaysFromTheLaunch) {
    ASSERT_EQ(run("--headless --autoplay --series 0 --level 0 --seed 4 --frames 1000 --data-dir a --record "
                  "battle.txt")
                  .exitCode,
              0);
    // Down to the first format: its version, and no lines from "upgrade" to the store's.
    std::string text =
        std::regex_replace(read("battle.txt"), std::regex("^zephrak-replay 3\n"), "zephrak-replay 1\n");
    text = std::regex_replace(
        text,
        std::regex("(upgrade|pilot-model|practice|start|bind|dead-zone|drag-offset|random|store) [^\n]*\n"),
        "");
    write("old.txt", text);
    Replay old = loadReplay(dir_ / "old.txt");
    ASSERT_TRUE(old.ok()) << old.error << "\n" << text;
    ASSERT_EQ(old.start, Replay::Start::Launch);
    ASSERT_EQ(old.hashes.size(), 3u);

    Finished played = run("--headless --replay old.txt --data-dir a");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay played as recorded"), std::string::npos) << played.out;
}

TEST_F(ReplayProgram, ABadFileIsOneLineAndExitCodeTwo) {
    write("bad.txt", "zephrak-replay 1\nseed 1\nseries 9\n");
    Finished played = run("--headless --replay bad.txt --data-dir d");
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_EQ(played.err, "zephrak: --replay bad.txt: line 3: needs \"series N\" with N from -1 to 2\n");
}

// What the file decides cannot come from the command line too.
TEST(ReplayFlags, TheFileAloneSaysHowTheRunGoes) {
    for (const char* flag : {"--seed", "--series", "--level", "--autoplay", "--script", "--craft",
                             "--upgrade", "--pilot", "--practice-boss"}) {
        std::vector<std::string> args = {"--replay", "battle.txt", flag};
        if (std::string(flag) == "--pilot")
            args.push_back("novice");
        else if (std::string(flag) != "--autoplay")
            args.push_back("1");
        ParsedOptions parsed = parseOptions(args);
        EXPECT_EQ(parsed.exitCode, 2) << flag;
        EXPECT_NE(parsed.text.find(std::string("not from ") + flag), std::string::npos) << parsed.text;
    }
    EXPECT_EQ(parseOptions({"--replay", "a.txt", "--record", "b.txt"}).exitCode, 2);
    EXPECT_FALSE(parseOptions({"--replay", "a.txt", "--report", "r.json", "--headless"}).exitCode);
    EXPECT_FALSE(parseOptions({"--record", "a.txt", "--headless"}).exitCode);
    // A recording keeps how the chosen battle was flown.
    EXPECT_FALSE(parseOptions({"--record", "a.txt", "--autoplay", "--craft", "3", "--upgrade", "2", "--pilot",
                               "novice"})
                     .exitCode);
    EXPECT_FALSE(parseOptions({"--record", "a.txt", "--practice-boss", "2"}).exitCode);
}

}  // namespace
}  // namespace host
