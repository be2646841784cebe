// One copy of the game owns a data directory: the lock a second copy meets, and the one the
// system drops when the owner dies however it dies.
#include "host/desktop/DataDirLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScratchDir.h"

namespace host {
namespace {

TEST(DataDirLock, OneOwnerAtATimeAndAKilledOwnerLeavesNoStaleLock) {
    engine::ScratchDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        alarm(30);  // ends by itself should the parent never kill it
        DataDirLock lock(dir.path());
        const char owned = lock.owned() ? 1 : 0;
        if (write(ready[1], &owned, 1) != 1) _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    char owned = 0;
    ASSERT_EQ(read(ready[0], &owned, 1), 1);
    close(ready[0]);
    ASSERT_EQ(owned, 1) << "the first copy could not lock its directory";

    {
        DataDirLock second(dir.path());
        EXPECT_FALSE(second.owned());
        EXPECT_TRUE(second.heldByAnother());
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    DataDirLock after(dir.path());
    EXPECT_TRUE(after.owned());
    EXPECT_FALSE(after.heldByAnother());
}

}  // namespace
}  // namespace host
