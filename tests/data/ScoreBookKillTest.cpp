#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "data/MyDateabase.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

constexpr int kDifficulty = 1;
// Far above anything a book starts with.
constexpr int kFirstScore = 100000;

// The child: files the scores `first`, `first` + 1, ... (each one a new best) until killed,
// telling the parent through `filed` after each record has been filed.
[[noreturn]] void fileForever(int first, int filed) {
    for (int score = first;; ++score) {
        UserScores* record = UserScores::create();
        record->setNanDu(kDifficulty);
        record->setiScores(score);
        MyDateabase::inserScores(record);
        const char done = 1;
        if (write(filed, &done, 1) != 1 || score > first + 100000) _exit(3);
    }
}

class ScoreBookKilledMidSave : public DataTest {
protected:
    // Starts a child filing scores from `first` and kills it `delay` after its first record
    // was filed. Returns how many records the parent heard of.
    int runAndKill(int first, std::chrono::microseconds delay) {
        int filed[2];
        EXPECT_EQ(pipe(filed), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(filed[0]);
            fileForever(first, filed[1]);
        }
        close(filed[1]);
        char done = 0;
        EXPECT_EQ(read(filed[0], &done, 1), 1) << "the child died before it filed a record";
        std::this_thread::sleep_for(delay);
        EXPECT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        int heard = 1;
        while (read(filed[0], &done, 1) == 1)
            ++heard;
        close(filed[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
        return heard;
    }
};

// Every record filed is a new best, so a whole book holds the best score ever at place 0
// and the scores filed before it below, each with its date. A book saved in two steps (the
// best score, then the places) and killed between them has a best score its places lack.
TEST_F(ScoreBookKilledMidSave, KeepsTheBestScoreAndThePlacesTogether) {
    std::mt19937 rng(2718);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int next = kFirstScore;
    for (int round = 0; round < 24; ++round) {
        restart();  // the parent holds no store open across fork()
        const int heard = runAndKill(next, std::chrono::microseconds(delayMicroseconds(rng)));
        restart();
        const int best = MyDateabase::getMaxScores(kDifficulty);
        EXPECT_GE(best, next + heard - 1) << "round " << round << ": a record that had been filed was lost";
        const MyDateabase::ScoresList book = MyDateabase::getScoresList(kDifficulty);
        ASSERT_EQ(book.size(), 9u);
        for (int place = 0; place < 9; ++place) {
            const UserScores& record = *book[static_cast<size_t>(place)];
            const bool filled = best - place >= kFirstScore;
            EXPECT_EQ(record.getiScores(), filled ? best - place : 0)
                << "round " << round << ", place " << place;
            EXPECT_EQ(record.getdate().empty(), !filled) << "round " << round << ", place " << place;
        }
        if (HasFailure()) break;  // the rounds after a broken book say nothing new
        next = best + 1;
    }
}

}  // namespace
