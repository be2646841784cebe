// The `zephrak` program updating its resources as a publisher's tester runs it: a key and a
// package made with the update-server commands, the reference server on a free loopback port,
// and a headless run told of both with --update-server and --update-key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"
#include "tools/update-server/UpdateServer.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The menu's Play button in the changed English texts.
constexpr const char* kNewPlayText = "<string>Fly</string>";

class UpdateProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/menu.plist"))
            GTEST_SKIP() << "the game's art is not built";
        ASSERT_EQ(tool("make-key --out key.pem > publisher.pub"), 0);
        std::string texts =
            engine::FileUtils::readFile(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/strings_en.xml")
                .value_or("");
        const std::string old = "<string>Play</string>";
        size_t at = texts.find(old);
        ASSERT_NE(at, std::string::npos) << "the Play button's text in the built table";
        changedTexts_ = texts.replace(at, old.size(), kNewPlayText);
        fs::create_directories(dir_ / "changed/HD");
        std::ofstream(dir_ / "changed/HD/strings_en.xml", std::ios::binary) << changedTexts_;
        ASSERT_EQ(
            tool("make-package --key key.pem --from 0 --to 1 --input changed --root served > tool-out.txt"),
            0);
        ASSERT_GT(server_.bind("127.0.0.1", 0), 0);
        server_.start();
    }
    void TearDown() override { server_.stop(); }

    // A publisher's command, run in the test's folder.
    int tool(const std::string& arguments) {
        std::string command =
            "cd '" + dir_.path() + "' && '" + UPDATE_SERVER_EXE + "' " + arguments + " 2> tool-err.txt";
        return std::system(command.c_str());
    }

    // The update screen follows the launch screen, and the menu follows the update, in real
    // time: the run keeps the clock's pace. Once the menu is up, the back key opens the quit
    // dialog there and Done ends the program at frame 432; the menu never showing leaves it
    // running to the 900th frame.
    Finished run() {
        std::ofstream(dir_ / "script.txt") << "420 back\n430 down 214 260\n432 up 214 260\n";
        std::string server = "http://127.0.0.1:" + std::to_string(server_.port());
        return runProgram(dir_.path(),
                          "--headless --realtime --frames 900 --seed 3 --data-dir data --script script.txt "
                          "--update-server " +
                              server + " --update-key publisher.pub",
                          std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES);
    }
    static long framesRun(const std::string& out) {
        std::smatch match;
        return std::regex_search(out, match, std::regex(R"(^zephrak: (\d+) frames? )")) ? std::stol(match[1])
                                                                                        : -1;
    }
    // What a next run would find installed, read through the engine's settings store.
    std::string installedVersion() {
        engine::SettingsStore settings(dir_ / "data/settings.sqlite");
        return settings.getString("current-version-code");
    }
    std::string installedTexts() const { return dir_ / "data/downloads/HD/strings_en.xml"; }
    static void expectTheMenuEndedTheRun(const Finished& run) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(framesRun(run.out), 432) << run.out << run.err;
        EXPECT_NE(run.err.find("the player leaves the game"), std::string::npos) << run.err;
    }

    engine::ScratchDir dir_{"update-program"};
    update_server::UpdateServer server_{{.root = dir_ / "served"}};
    std::string changedTexts_;
};

TEST_F(UpdateProgram, DownloadsChecksAndInstallsThePublishersPackage) {
    Finished run = this->run();
    expectTheMenuEndedTheRun(run);
    EXPECT_NE(run.err.find("resource update: version 1 installed"), std::string::npos) << run.err;
    EXPECT_EQ(installedVersion(), "1");
    EXPECT_EQ(engine::FileUtils::readFile(installedTexts()).value_or("(not installed)"), changedTexts_);
}

// A package changed after it was signed: its SHA-256 gives it away, nothing is installed and
// the game goes on to its menu on the packaged resources.
TEST_F(UpdateProgram, ATamperedPackageLeavesTheGameAsItWas) {
    const std::string package = dir_ / "served/update1_0.zip";
    std::string bytes = engine::FileUtils::readFile(package).value_or("");
    ASSERT_GT(bytes.size(), 100u);
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(package, std::ios::binary | std::ios::trunc) << bytes;

    Finished run = this->run();
    expectTheMenuEndedTheRun(run);
    EXPECT_NE(run.err.find("resource update failed (package)"), std::string::npos) << run.err;
    EXPECT_EQ(installedVersion(), "0");
    EXPECT_FALSE(fs::exists(installedTexts()));
    EXPECT_FALSE(fs::exists(dir_ / "data/.update")) << "the download is cleared away";
}

}  // namespace
}  // namespace host
