#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "data/AESUserDefault.h"
#include "data/QoUserAppInfo.h"
#include "engine/core/Log.h"
#include "tests/data/DataTestEnvironment.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

class ReadOnlyProfile : public DataTest {};

// The player's data copied to a read-only place (a live medium, a locked-down account): the
// game plays with that profile, keeps what changes in memory, and says once that it will not
// be saved; the file stays as it was.
TEST_F(ReadOnlyProfile, IsPlayedWithAndChangesStayInMemory) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->coins = 1234;
    profile->nowlevel = 2;
    profile->SaveUserAppInfo();
    restart();
    // Loading a stored profile checks it against the tables, whose faults in the fixtures are
    // reported once a process: here, so that the child's output holds the store's line alone.
    QoUserAppInfo::ShareUserAppInfo();
    restart();
    chmod(writableDir().c_str(), 0755);
    chmod(settingsPath().c_str(), 0644);
    auto modified = std::filesystem::last_write_time(settingsPath());

    engine::ReadOnlyRun run = engine::runInReadOnlyFolder(writableDir(), [](FILE* report) {
        engine::Log::setLevel(engine::LogLevel::Warn);
        QoUserAppInfo* player = QoUserAppInfo::ShareUserAppInfo();
        fprintf(report, "coins %d level %d read-only %d\n", player->coins, player->nowlevel,
                AESUserDefault::sharedUserDefault()->settings().isReadOnly());
        player->coins += 10;
        player->SaveUserAppInfo();
        player->SaveUserAppInfo();
        fprintf(report, "now %d\n", player->coins);
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_NE(run.output.find("coins 1234 level 2 read-only 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("now 1244\n"), std::string::npos) << run.output;
    // One line, from the store: the profile's saves add nothing to it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 3) << run.output;
    EXPECT_NE(run.output.find("changes will not be saved"), std::string::npos) << run.output;
    EXPECT_EQ(std::filesystem::last_write_time(settingsPath()), modified);
}

}  // namespace
