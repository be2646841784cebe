// The `zephrak` program run as a user runs it: what it prints and the code it exits with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "host/desktop/DataDirLock.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallDisk.h"

namespace host {
namespace {

class ZephrakProgram : public testing::Test {
protected:
    Finished run(const std::string& arguments, const std::string& environment = "") {
        return runProgram(dir_.path(), arguments, environment);
    }

    engine::ScratchDir dir_{"program"};
};

bool tablesBuilt() {
    return std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/config/levels-0.plist");
}
const std::string kResources = std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES;
// Before the program: a run that never ends is stopped (and fails its test) rather than
// holding the tests up.
const std::string kTimeLimit = " timeout 120";

TEST_F(ZephrakProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithTwo) {
    Finished run =
        this->run("--frames 5 --data-dir data", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "zephrak: no display: use --headless\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));  // nothing made for a run that never starts
}

TEST_F(ZephrakProgram, AFlagIsNeverTakenForAValue) {
    Finished run = this->run("--data-dir --headless --frames 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "--headless"));
}

// Flags that contradict each other are refused before anything is made.
TEST_F(ZephrakProgram, FlagsThatContradictEachOtherAreRefusedBeforeAnythingIsMade) {
    Finished run = this->run("--headless --frames 1 --practice-boss 2 --level 1 --data-dir data");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "zephrak: --practice-boss chooses its level: it cannot be used with --level\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(ZephrakProgram, ALevelItsSeriesDoesNotHaveIsRefusedInOneLine) {
    if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/config/levels-0.plist"))
        GTEST_SKIP() << "the game's tables are not built";
    const std::string resources = std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES;
    Finished refused =
        this->run("--headless --autoplay --series 0 --level 5 --frames 1 --data-dir data", resources);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "zephrak: --level 5: series 0 has levels 0 to 4\n");
    EXPECT_EQ(refused.out, "");

    Finished last =
        this->run("--headless --autoplay --series 0 --level 4 --frames 1 --data-dir data", resources);
    EXPECT_EQ(last.exitCode, 0) << last.err;
}

TEST_F(ZephrakProgram, WithoutTheGamesResourcesAHeadlessRunSaysSoAndExitsWithOne) {
    for (const char* arguments : {"--headless --frames 60", "--headless --autoplay --series 1 --frames 60"}) {
        SCOPED_TRACE(arguments);
        Finished run =
            this->run(std::string(arguments) + " --data-dir data", "ZEPHRAK_RESOURCES=" + (dir_ / "none"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "zephrak: no game resources in " + (dir_ / "none") +
                               " (build them, or set ZEPHRAK_RESOURCES)\n");
        EXPECT_EQ(run.out, "");
    }
    // Resources without a series' level list cannot start that battle.
    std::filesystem::create_directories(dir_ / "bare/HD");
    Finished run = this->run("--headless --autoplay --series 1 --frames 60 --data-dir data",
                             "ZEPHRAK_RESOURCES=" + (dir_ / "bare"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("no level list for series 1"), std::string::npos) << run.err;
}

TEST_F(ZephrakProgram, AHeadlessRunEndsWithItsFramesItsWallTimeAndItsSeed) {
    Finished run = this->run("--headless --frames 1 --seed 9 --data-dir data");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        run.out, match,
        std::regex(R"(^zephrak: 1 frame \(0\.0 s of game time\) in (\d+\.\d{3}) s, seed 9\n$)")))
        << run.out;
    EXPECT_GT(std::stod(match[1]), 0.0);  // start-up is part of the run
}

// --frame-times writes one line a frame: its milliseconds by the clock, then of processor time.
TEST_F(ZephrakProgram, FrameTimesAreOneLineAFrameWithTheClocksAndTheProcessorsMilliseconds) {
    Finished run = this->run("--headless --frames 12 --seed 9 --data-dir data --frame-times frames.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string text = engine::FileUtils::readFile(dir_ / "frames.txt").value_or("");
    const std::regex line(R"((\d+\.\d{3}) (\d+\.\d{3}))");
    std::istringstream rows(text);
    int lines = 0;
    for (std::string row; std::getline(rows, row); ++lines)
        EXPECT_TRUE(std::regex_match(row, line)) << row;
    EXPECT_EQ(lines, 12) << text;
}

// A headless run on a data directory another copy of the game owns would write over that
// copy's purchases: it is refused, and touches nothing there.
TEST_F(ZephrakProgram, ADataDirectoryAnotherCopyOwnsRefusesAHeadlessRun) {
    std::filesystem::create_directories(dir_ / "data");
    DataDirLock owner(dir_ / "data");
    ASSERT_TRUE(owner.owned());
    Finished run = this->run("--headless --frames 1 --data-dir data");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "zephrak: another copy of the game is using the data directory data\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data/settings.sqlite"));
}

// Nothing to wait for once the battle is decided: a headless flight without --frames or
// --report ends with its battle.
TEST_F(ZephrakProgram, AHeadlessAutoplayEndsWhenItsBattleEnds) {
    if (!tablesBuilt()) GTEST_SKIP() << "the game's tables are not built";
    Finished run = this->run("--headless --autoplay --seed 3 --data-dir data", kResources + kTimeLimit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("seed 3"), std::string::npos) << run.out;
}

// The autopilot flies on a copy of the player's profile: it spends nothing of theirs, and
// their store is left byte for byte.
TEST_F(ZephrakProgram, AnAutopilotFlightLeavesThePlayersOwnProfileAlone) {
    if (!tablesBuilt()) GTEST_SKIP() << "the game's tables are not built";
    const std::string home = "XDG_DATA_HOME=" + (dir_ / "home") + " " + kResources;
    ASSERT_EQ(this->run("--headless --frames 1", home).exitCode, 0);  // the player's first run
    const std::string store = dir_ / "home/zephrak/settings.sqlite";
    auto before = engine::FileUtils::readFile(store);
    ASSERT_TRUE(before);

    Finished flight = this->run("--headless --autoplay --seed 3", home + kTimeLimit);
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    auto after = engine::FileUtils::readFile(store);
    ASSERT_TRUE(after);
    EXPECT_TRUE(*after == *before) << "the flight wrote the player's profile";
}

// A report the disk cannot take is no silent success: the run says so and ends with 1.
TEST_F(ZephrakProgram, AReportThatCannotBeWrittenEndsTheRunWithOne) {
    if (!tablesBuilt()) GTEST_SKIP() << "the game's tables are not built";
    engine::SmallDisk disk(dir_ / "disk", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.fill());
    Finished run = this->run("--headless --autoplay --seed 3 --data-dir data --report disk/report.json",
                             kResources + kTimeLimit);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write disk/report.json"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "disk/report.json"));
}

// The software rasteriser once dropped parts of the backdrop's full-screen tiles in pictures
// this large: the art has no black pixel, so none may show.
TEST_F(ZephrakProgram, ALargeScreenshotShowsTheWholeBackdrop) {
    if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/background1.plist"))
        GTEST_SKIP() << "the game's art is not built";
    Finished run = this->run(
        "--headless --autoplay --seed 1 --frames 30 --window 900x1600 --screenshot shot.png "
        "--data-dir data",
        std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto bytes = engine::FileUtils::readFile(dir_ / "shot.png");
    ASSERT_TRUE(bytes);
    std::string error;
    auto image =
        engine::decodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 900);
    ASSERT_EQ(image->height, 1600);
    int black = 0;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4)
        black += image->rgba[i] < 10 && image->rgba[i + 1] < 10 && image->rgba[i + 2] < 10;
    EXPECT_EQ(black, 0);
}

}  // namespace
}  // namespace host
