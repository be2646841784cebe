// The publisher's commands as a publisher types them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/net/UpdateManifest.h"
#include "tests/engine/net/FolderFiles.h"
#include "tests/support/ScratchDir.h"

namespace update_server {
namespace {

namespace fs = std::filesystem;
using engine::testing_files::readWhole;
using engine::testing_files::writeFile;

struct Ran {
    int exitCode = -1;
    std::string output;
};

Ran runCommand(const std::string& arguments) {
    Ran ran;
    FILE* pipe = ::popen((std::string(UPDATE_SERVER_EXE) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return ran;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        ran.output += buffer;
    int status = ::pclose(pipe);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(UpdateServerCommands, MakeKeyThenMakePackageWriteWhatTheGameChecks) {
    engine::ScratchDir dir("commands");
    writeFile(dir / "in/HD/config/Store.plist", "<plist/>");
    Ran key = runCommand("make-key --out " + (dir / "key.pem"));
    ASSERT_EQ(key.exitCode, 0);
    std::string publicKey = key.output.substr(0, key.output.find('\n'));
    EXPECT_EQ(publicKey.size(), 64u);
    EXPECT_EQ(runCommand("public-key --key " + (dir / "key.pem")).output, publicKey + "\n");

    Ran made = runCommand("make-package --key " + (dir / "key.pem") + " --from 2 --to 5 --input " +
                          (dir / "in") + " --root " + (dir / "served"));
    ASSERT_EQ(made.exitCode, 0);
    engine::ManifestReading offer =
        engine::readUpdateManifest(readWhole(dir / "served/version1_2.txt"), publicKey);
    EXPECT_EQ(offer.problem, engine::ManifestProblem::None) << offer.why;
    EXPECT_EQ(offer.manifest.version, "5");
    EXPECT_TRUE(fs::exists(dir / "served/update1_2.zip"));
}

TEST(UpdateServerCommands, MistakesExitWithAMessageAndWriteNothing) {
    engine::ScratchDir dir("commands");
    writeFile(dir / "not-a-key.pem", "hello");
    EXPECT_EQ(runCommand("").exitCode, 2);
    EXPECT_EQ(runCommand("frobnicate").exitCode, 2);
    EXPECT_EQ(runCommand("make-key").exitCode, 2);
    EXPECT_EQ(runCommand("make-package --key " + (dir / "not-a-key.pem")).exitCode, 2);
    EXPECT_EQ(runCommand("make-package --key " + (dir / "not-a-key.pem") + " --from 0 --to 1 --input " +
                         dir.path() + " --root " + (dir / "served"))
                  .exitCode,
              1);
    EXPECT_FALSE(fs::exists(dir / "served"));
}

}  // namespace
}  // namespace update_server
