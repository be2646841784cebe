// Replays of battles flown in a real window, on an X server of the test's own with a window
// manager, with keys typed through xdotool: the battle kept on the replay shelf when it ends
// plays again (`--replay last`) to the same ending, in a window as headless, also when the
// window lost the focus and got it back during the flight. Skipped only when Xvfb or openbox
// cannot start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "tests/host/DisplayClient.h"
#include "tests/host/PrivateDisplay.h"
#include "tests/host/RunProgram.h"
#include "tests/host/RunningProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Level 0 of the first series, flown straight up into the enemies: lost in about half a
// minute, where flying it through takes two and a half.
const std::string kWindow = "--window 450x800 --no-banner --mute --offline";
const std::string kBattle = kWindow + " --data-dir data --series 0 --level 0";
constexpr double kBattleSeconds = 120;

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool samePixels(const std::optional<engine::Image>& a, const std::optional<engine::Image>& b) {
    return a && b && a->width == b->width && a->height == b->height && a->rgba == b->rgba;
}

class KeptReplays : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/config/levels-0.plist"))
            GTEST_SKIP() << "the game's tables are not built";
        display_ = std::make_unique<PrivateDisplay>(/*withWindowManager=*/true);
        if (!display_->ok()) GTEST_SKIP() << display_->why();
        ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
            << "xdotool is not installed (scripts/install-deps installs it)";
        client_ = std::make_unique<DisplayClient>(display_->name());
        ASSERT_TRUE(client_->ok());
    }

    // The program in a window of its own, which is found and given the focus.
    std::unique_ptr<RunningProgram> startWindow(const std::string& flags) {
        std::vector<std::string> environment = windowEnvironment(display_->name());
        auto game = std::make_unique<RunningProgram>(dir_.path(), wordsOf(flags), environment);
        window_ = 0;
        EXPECT_TRUE(waitUntil([&] { return (window_ = client_->findWindow("Zephrak")) != 0; }, 10))
            << "no window: " << game->stop().err;
        if (window_ == 0) return nullptr;
        client_->activate(window_);
        EXPECT_TRUE(waitUntil([&] { return client_->hasFocus(window_); }, 5));
        return game;
    }

    bool xdotool(const std::string& arguments) {
        std::string command = "DISPLAY=" + display_->name() + " xdotool " + arguments;
        return std::system(command.c_str()) == 0;
    }

    // Whether the battle runs: what the window shows moves.
    bool battleMoves() {
        std::optional<engine::Image> before = client_->picture(window_);
        pause(500);
        std::optional<engine::Image> after = client_->picture(window_);
        return before && after && !samePixels(before, after);
    }

    // Holds the up key until the battle is decided (its report is written). A battle that
    // stands still on its pause panel (a focus change paused it) is resumed with P first.
    bool flyUpUntilDecided(const std::string& report) {
        auto until =
            std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kBattleSeconds));
        bool held = xdotool("keydown Up");
        while (!fs::exists(dir_ / report) && std::chrono::steady_clock::now() < until) {
            if (!battleMoves() && !fs::exists(dir_ / report)) {
                xdotool("keyup Up");
                xdotool("key p");
                pause(300);
                held = xdotool("keydown Up");
            }
            pause(1000);
        }
        xdotool("keyup Up");
        return held && fs::exists(dir_ / report);
    }

    // The replay the shelf keeps: there must be exactly one.
    std::string keptReplay() {
        std::vector<fs::path> kept;
        if (fs::is_directory(dir_ / "data/replays"))
            for (const auto& entry : fs::directory_iterator(dir_ / "data/replays"))
                kept.push_back(entry.path());
        EXPECT_EQ(kept.size(), 1u);
        return kept.empty() ? std::string() : engine::FileUtils::readFile(kept.front().string()).value_or("");
    }

    std::string read(const std::string& name) {
        return engine::FileUtils::readFile(dir_ / name).value_or("");
    }

    engine::ScratchDir dir_{"kept-replays"};
    std::unique_ptr<PrivateDisplay> display_;
    std::unique_ptr<DisplayClient> client_;
    DisplayClient::WindowId window_ = 0;
};

// The battle flown in a window ends, the shelf keeps it, and `--replay last` in a window
// plays it to the same report without a hash that differs.
TEST_F(KeptReplays, ABattleFlownInAWindowReplaysInAWindowToTheSameEnding) {
    std::unique_ptr<RunningProgram> game = startWindow(kBattle + " --seed 3 --report flown.txt");
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitUntil([&] { return battleMoves(); }, 15)) << "the battle does not run";
    ASSERT_TRUE(flyUpUntilDecided("flown.txt")) << "the battle was not decided: " << game->stop().err;
    Finished flown = game->stop();
    EXPECT_EQ(flown.exitCode, 0) << flown.err;
    const std::string kept = keptReplay();
    EXPECT_NE(kept.find(" key Up down\n"), std::string::npos) << kept.substr(0, 400);
    const std::string ending = read("flown.txt");
    ASSERT_NE(ending.find("\"ending\":\"game_over\""), std::string::npos) << ending;

    // Played on the same directory, whose profile the battle changed as it ended (a game over
    // costs lives): the replay begins on the profile the recording kept as the battle began.
    std::unique_ptr<RunningProgram> replay =
        startWindow(kWindow + " --data-dir data --replay last --report replayed.txt");
    ASSERT_TRUE(replay);
    EXPECT_TRUE(waitUntil([&] { return !replay->running(); }, kBattleSeconds)) << "the replay did not end";
    Finished replayed = replay->stop();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.err.find("--replay"), std::string::npos) << replayed.err;
    EXPECT_EQ(read("replayed.txt"), ending);
}

// The focus goes to another program's window in the flight and comes back: the recording
// keeps both changes, and its replay (headless) pauses and resumes where the window did.
TEST_F(KeptReplays, AFocusLostAndRegainedInTheFlightReplaysAsRecorded) {
    std::unique_ptr<RunningProgram> game = startWindow(kBattle + " --seed 4 --report flown.txt");
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitUntil([&] { return battleMoves(); }, 15)) << "the battle does not run";
    ASSERT_TRUE(xdotool("keydown Up"));
    pause(3000);
    ASSERT_TRUE(xdotool("keyup Up"));

    DisplayClient::WindowId other = client_->openWindow(10, 10, 300, 200, "another program");
    client_->activate(other);
    ASSERT_TRUE(waitUntil([&] { return client_->hasFocus(other); }, 5));
    EXPECT_TRUE(waitUntil([&] { return !battleMoves(); }, 5)) << "the battle goes on out of focus";
    pause(1000);
    client_->activate(window_);
    ASSERT_TRUE(waitUntil([&] { return client_->hasFocus(window_); }, 5));

    ASSERT_TRUE(flyUpUntilDecided("flown.txt")) << "the battle was not decided: " << game->stop().err;
    Finished flown = game->stop();
    EXPECT_EQ(flown.exitCode, 0) << flown.err;
    const std::string kept = keptReplay();
    EXPECT_NE(kept.find(" background\n"), std::string::npos) << kept.substr(0, 400);
    EXPECT_NE(kept.find(" foreground\n"), std::string::npos) << kept.substr(0, 400);

    Finished replayed =
        runProgram(dir_.path(), "--headless --mute --data-dir data --replay last --report replayed.txt");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("the replay played as recorded"), std::string::npos)
        << replayed.out << replayed.err;
    EXPECT_EQ(read("replayed.txt"), read("flown.txt"));
    if (HasFailure()) {
        std::string lines;  // what the recording kept besides the keys
        std::istringstream in(kept);
        for (std::string line; std::getline(in, line);)
            if (line.find(" key ") == std::string::npos) lines += line + "\n";
        ADD_FAILURE() << "the kept replay, keys left out:\n" << lines;
    }
}

}  // namespace
}  // namespace host
