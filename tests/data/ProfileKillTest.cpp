#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "data/AESUserDefault.h"
#include "data/QoUserAppInfo.h"
#include "engine/services/SettingsStore.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

// Every save of the child writes one generation number into every counted field (the series,
// the craft and the levels, which a load keeps to what the fixture tables hold, the
// generation's remainder by three), so a profile that mixes two saves shows two different
// numbers.
void writeGeneration(QoUserAppInfo& p, int generation) {
    for (int* field :
         {&p.life, &p.shield, &p.magnet, &p.nukeCount, &p.addCount, &p.gems, &p.coins, &p.time}) {
        *field = generation;
    }
    p.Series = p.nowSeries = p.lockPlay = p.level = p.nowlevel = generation % 3;
    p.sound = p.music = p.lefthand = p.update = p.wallstatus = generation % 2 == 1;
}

// The child: loads (or first-runs) the profile and saves new generations until killed,
// telling the parent through `saved` after each save has returned.
[[noreturn]] void saveForever(int firstGeneration, int saved) {
    QoUserAppInfo& p = *QoUserAppInfo::ShareUserAppInfo();
    for (int generation = firstGeneration;; ++generation) {
        writeGeneration(p, generation);
        p.SaveUserAppInfo();
        const char done = 1;
        if (write(saved, &done, 1) != 1 || generation > firstGeneration + 100000) _exit(3);
    }
}

// Far from the first-run numbers (3, 20, 2000), so a generation never looks like them.
constexpr int kFirstGeneration = 100000;

class KilledMidSave : public DataTest {
protected:
    void removeStore() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::remove((settingsPath() + suffix).c_str());
    }

    // Starts a child saving generations from `firstGeneration`, kills it `delay` after it
    // started (or, with `afterFirstSave`, after its first save returned) and returns how
    // long it ran. The parent must not hold the store open across fork().
    std::chrono::microseconds runAndKill(int firstGeneration, std::chrono::microseconds delay,
                                         bool afterFirstSave) {
        restart();
        int saved[2];
        EXPECT_EQ(pipe(saved), 0);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(saved[0]);
            saveForever(firstGeneration, saved[1]);
        }
        close(saved[1]);
        char done = 0;
        if (afterFirstSave) {
            EXPECT_EQ(read(saved[0], &done, 1), 1) << "the child died before its first save";
        }
        std::this_thread::sleep_for(delay);
        EXPECT_EQ(kill(child, SIGKILL), 0);
        const auto ran = std::chrono::steady_clock::now() - start;
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        close(saved[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
        return std::chrono::duration_cast<std::chrono::microseconds>(ran);
    }

    // Reopens the store as the next run would and checks it holds one whole profile: the
    // first-run one or one complete generation. Returns the generation, or 0 for the
    // first-run profile.
    int expectWholeProfile(bool mayBeEmpty, int round) {
        const bool initialised = AESUserDefault::sharedUserDefault()->getBoolForKey("init");
        EXPECT_TRUE(initialised || mayBeEmpty) << "round " << round << ": a store that had a profile lost it";
        const QoUserAppInfo& p = *QoUserAppInfo::ShareUserAppInfo();
        if (p.coins == 2000) {
            // The child's first run, or the one made just now when not even that got there.
            EXPECT_EQ(p.gems, 20) << "round " << round;
            EXPECT_EQ(p.life, 3) << "round " << round;
            EXPECT_EQ(p.shield, 3) << "round " << round;
            EXPECT_EQ(p.addCount, 3) << "round " << round;
            EXPECT_EQ(p.nowSeries, 0) << "round " << round;
            EXPECT_TRUE(p.music) << "round " << round;
            return 0;
        }
        const int g = p.coins;
        EXPECT_GT(g, kFirstGeneration) << "round " << round << ": not a generation the child wrote";
        for (int value : {p.life, p.shield, p.magnet, p.nukeCount, p.addCount, p.gems, p.time}) {
            EXPECT_EQ(value, g) << "round " << round;
        }
        for (int value : {p.Series, p.nowSeries, p.lockPlay, p.level, p.nowlevel}) {
            EXPECT_EQ(value, g % 3) << "round " << round;
        }
        for (bool flag : {p.sound, p.music, p.lefthand, p.update, p.wallstatus}) {
            EXPECT_EQ(flag, g % 2 == 1) << "round " << round;
        }
        return g;
    }
};

TEST_F(KilledMidSave, LeavesTheOldOrTheNewProfileNeverAMix) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int lastGeneration = kFirstGeneration;
    for (int round = 0; round < 24; ++round) {
        // Every fourth round starts from an empty store and may be killed before the first
        // save; the others are killed after one, however slow the machine.
        const bool fresh = round % 4 == 0;
        if (fresh) removeStore();
        runAndKill(lastGeneration + 1, std::chrono::microseconds(delayMicroseconds(rng)), !fresh);
        const int g = expectWholeProfile(fresh, round);
        if (!fresh) {
            EXPECT_GT(g, lastGeneration) << "round " << round << ": a save that had returned was lost";
        }
        lastGeneration = std::max(lastGeneration, g);
    }
}

// The first run writes its fields and the "init" flag together: killed anywhere inside it,
// the next run finds either no profile or all of it, never "init" with zero coins and lives.
TEST_F(KilledMidSave, AFirstRunCutShortLeavesNoHalfProfile) {
    removeStore();
    // How long a first run and one save take here, so that the kills below fall inside it.
    const auto firstRunTime = runAndKill(kFirstGeneration + 1, std::chrono::microseconds(0), true);
    std::mt19937 rng(99);
    std::uniform_int_distribution<long> within(0, firstRunTime.count());
    for (int round = 0; round < 60; ++round) {
        removeStore();
        runAndKill(kFirstGeneration + 1, std::chrono::microseconds(within(rng)), false);
        expectWholeProfile(true, round);
    }
}

}  // namespace
