// The desktop's host answers as a player meets them in the `zephrak` program: the quit
// dialog ends the program, the rate button opens its page in the browser.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "engine/assets/FileUtils.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

// The title screen is up 3.5 s in (the launch screen, then its fade): frame 240 finds it.
// Positions are design points on the default 450 x 800 window (320 x 568.9 points).
class DesktopHostProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/menu.plist"))
            GTEST_SKIP() << "the game's art is not built";
    }
    Finished run(const std::string& script, const std::string& environment = "") {
        std::ofstream(dir_ / "script.txt") << script;
        return runProgram(dir_.path(),
                          "--headless --offline --frames 600 --seed 3 --data-dir data --script script.txt",
                          std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES + " " + environment);
    }
    static long framesRun(const std::string& out) {
        std::smatch match;
        return std::regex_search(out, match, std::regex(R"(^zephrak: (\d+) frames? )")) ? std::stol(match[1])
                                                                                        : -1;
    }

    engine::ScratchDir dir_{"host-program"};
};

TEST_F(DesktopHostProgram, DoneInTheQuitDialogEndsTheProgramCleanly) {
    // The back key opens the dialog; "Done" is the right one of its two buttons.
    Finished run = this->run("240 back\n250 down 214 260\n252 up 214 260\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(framesRun(run.out), 252) << run.out;
    EXPECT_NE(run.err.find("the player leaves the game"), std::string::npos) << run.err;
}

TEST_F(DesktopHostProgram, CancelInTheQuitDialogLetsTheGameRunOn) {
    Finished run = this->run("240 back\n250 down 106 260\n252 up 106 260\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(framesRun(run.out), 600) << run.out;
}

TEST_F(DesktopHostProgram, TheRateButtonOpensTheRatingPageWithXdgOpen) {
    // A stand-in xdg-open first on $PATH writes down what it was handed.
    const std::string heard = dir_ / "heard.txt";
    {
        std::ofstream script(dir_ / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << heard << ".part'\nmv '" << heard << ".part' '"
               << heard << "'\n";
    }
    std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
    const std::string url = "https://store.example/zephrak?from=desktop";
    Finished run = this->run("240 down 160 35\n242 up 160 35\n",
                             "PATH=" + dir_.path() + ":/usr/bin:/bin ZEPHRAK_RATE_URL='" + url + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (int wait = 0; wait < 100 && !std::filesystem::exists(heard); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(engine::FileUtils::readFile(heard).value_or("(nothing)"), url + "\n") << run.err;
}

}  // namespace
}  // namespace host
