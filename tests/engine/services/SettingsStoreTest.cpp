#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so tests that care check that
// it exists first.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWhole(const std::string& path, const std::string& contents) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

// The same seed gives the same bytes, so a test can call this again to get the expected contents
// instead of keeping a copy.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The files a store moved aside in `dir`, by name.
std::vector<std::string> setAside(const std::string& dir) {
    // The whole name must match, so the -wal and -shm files moved along with a store are not
    // counted. The optional last number lets names with the same digits before it stay distinct.
    static const std::regex pattern(R"(settings\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename();
        if (std::regex_match(name, pattern)) names.push_back(name);
    }
    // A directory is listed in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

// Shared by the writers and the checks, so that both mean the same keys: 7 gives "key-7".
std::string keyName(int index) {
    return "key-" + std::to_string(index);
}

TEST(SettingsStoreFile, KeepsFlushedValuesAcrossAReopenAndDropsUnflushedOnes) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    {
        SettingsStore store(path);
        store.setString("name", "pilot");
        store.setString("empty", "");
        store.setInt("coins", -1200);
        store.setBool("music", true);
        store.setFloat("volume", 0.1f);
        store.setString("gone", "soon");
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
        // The key is already in the file by now, so the second flush has to delete a stored value
        // and not just forget a pending one.
        store.remove("gone");
        ASSERT_TRUE(store.flush());
        store.setInt("coins", 5);  // never flushed
        store.setString("draft", "lost");
        EXPECT_TRUE(store.hasPendingChanges());
        EXPECT_EQ(store.getInt("coins"), 5);  // the getters see pending changes at once
    }
    SettingsStore store(path);
    EXPECT_EQ(store.getString("name"), "pilot");
    // An empty value counts as present and is not the same as a missing key.
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getInt("coins"), -1200);
    EXPECT_TRUE(store.getBool("music"));
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_FALSE(store.has("gone"));
    EXPECT_FALSE(store.has("draft"));
    EXPECT_FALSE(store.hasPendingChanges());
    // A cleanly closed store must not be taken for a corrupt one when it is opened again.
    EXPECT_TRUE(setAside(dir.path()).empty());
}

TEST(SettingsStoreValues, TypedValuesAreStoredAsText) {
    ScratchDir dir;
    SettingsStore store(dir / "settings.sqlite");
    store.setInt("int", -42);
    store.setBool("yes", true);
    store.setBool("no", false);
    store.setFloat("float", 0.1f);
    EXPECT_EQ(store.getString("int"), "-42");
    EXPECT_EQ(store.getString("yes"), "true");
    EXPECT_EQ(store.getString("no"), "false");
    // Nine significant digits are enough to tell any two floats apart, so the text reads back as
    // the same float.
    EXPECT_EQ(store.getString("float"), "0.100000001");
}

TEST(SettingsStoreValues, IntsAndFloatsReadBackExactly) {
    ScratchDir dir;
    std::vector<int> ints = {0, -1, INT_MAX, INT_MIN, 1234567};
    // Picked for the edges: 16777217 is 2^24 + 1 and becomes 16777216 as a float, 3.4028235e38 is
    // the largest finite float, and 1e-45 becomes the smallest one above zero.
    std::vector<float> floats = {0.f,       -0.f,       0.1f,
                                 1.f / 3.f, 16777217.f, 3.4028235e38f,
                                 1e-45f,    -2.5e-38f,  std::numeric_limits<float>::infinity()};
    {
        SettingsStore store(dir / "settings.sqlite");
        for (size_t i = 0; i < ints.size(); ++i)
            store.setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            store.setFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(dir / "settings.sqlite");
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store.getInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        // The fallback 99 is not in the list, so a text that fails to parse cannot pass for a
        // stored value.
        float value = store.getFloat("f" + std::to_string(i), 99.f);
        EXPECT_EQ(value, floats[i]) << store.getString("f" + std::to_string(i));
        // -0.0 == 0.0 holds, so only the sign bit shows that the minus of -0.f was kept.
        EXPECT_EQ(std::signbit(value), std::signbit(floats[i]));
    }
}

// One stored text and what each typed getter makes of it. No text here stands for -7, so a -7
// means the getter refused the text and gave the fallback. The bool fallback is true, so a false
// comes from the text itself.
struct TextCase {
    const char* text;
    int asInt;      // read with the fallback -7
    float asFloat;  // read with the fallback -7
    bool asBool;    // read with the fallback true
};

// The stored text in quotes, so that blanks and the empty text show.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SettingsStoreParsing : public testing::TestWithParam<TextCase> {};

// One text is read through all three getters, as the store keeps no type with a value.
TEST_P(SettingsStoreParsing, ReadsStoredTextSafely) {
    ScratchDir dir;
    SettingsStore store(dir / "settings.sqlite");
    store.setString("value", GetParam().text);
    EXPECT_EQ(store.getInt("value", -7), GetParam().asInt);
    EXPECT_EQ(store.getFloat("value", -7.f), GetParam().asFloat);
    EXPECT_EQ(store.getBool("value", true), GetParam().asBool);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Out-of-range ints clamp: "2147483648" gives INT_MAX. Floats overflow to infinity: "1e39" gives
// kInf. A number must fill the text but for blanks around it, so "12abc" gives the fallback, and
// "2.5" read as an int gives it too instead of 2. For bools only "1" and the lowercase "true" are
// true; other texts, even the empty one, are false and do not give the fallback.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsStoreParsing,
                         testing::Values(TextCase{"42", 42, 42.f, false},
                                         TextCase{" -17 ", -17, -17.f, false}, TextCase{"+5", 5, 5.f, false},
                                         TextCase{"1", 1, 1.f, true}, TextCase{"true", -7, -7.f, true},
                                         TextCase{"TRUE", -7, -7.f, false}, TextCase{"yes", -7, -7.f, false},
                                         TextCase{"0", 0, 0.f, false},
                                         TextCase{"2147483648", INT_MAX, 2147483648.f, false},
                                         TextCase{"-2147483649", INT_MIN, -2147483649.f, false},
                                         TextCase{"99999999999999999999999", INT_MAX, 1e23f, false},
                                         TextCase{"-99999999999999999999999", INT_MIN, -1e23f, false},
                                         TextCase{"1e39", -7, kInf, false},
                                         TextCase{"-1e39", -7, -kInf, false},
                                         TextCase{"2.5", -7, 2.5f, false}, TextCase{"1,5", -7, -7.f, false},
                                         TextCase{"12abc", -7, -7.f, false}, TextCase{"", -7, -7.f, false},
                                         TextCase{"   ", -7, -7.f, false}, TextCase{"+-3", -7, -7.f, false},
                                         TextCase{"--3", -7, -7.f, false}));

// Asking for a missing key must not create it, which the has() after the getters checks.
TEST(SettingsStoreValues, MissingKeysGiveTheFallback) {
    ScratchDir dir;
    SettingsStore store(dir / "settings.sqlite");
    EXPECT_EQ(store.getString("none", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("none", 3), 3);
    EXPECT_TRUE(store.getBool("none", true));
    EXPECT_EQ(store.getFloat("none", 1.5f), 1.5f);
    EXPECT_FALSE(store.has("none"));
}

TEST(SettingsStoreFile, AFailedFlushKeepsItsChangesForTheNext) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    SettingsStore store(path);
    store.setInt("coins", 1);
    // Flushed before the lock is taken, so the file and its table exist and only the later write
    // can fail.
    ASSERT_TRUE(store.flush());

    // Another connection holds the write lock, so the store cannot write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("coins", 2);
    store.setString("extra", "x");
    // Counted just before the flush, so that a rise can only come from it.
    int problems = Log::problemCount();
    EXPECT_FALSE(store.flush());
    EXPECT_GT(Log::problemCount(), problems);
    EXPECT_TRUE(store.hasPendingChanges());
    // A failed flush must not roll the values in memory back to the 1 in the file.
    EXPECT_EQ(store.getInt("coins"), 2);
    // Ends the other connection's transaction and with it the lock, so the next flush can go
    // through.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    // Opened while the first store is still alive: it has its own connection, so it sees only what
    // was committed.
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("coins"), 2);
    EXPECT_EQ(reopened.getString("extra"), "x");
}

// The child side of the kill test: sets every key to the next generation and flushes,
// over and over, until it is killed.
[[noreturn]] void flushGenerationsForever(const std::string& path, int keys) {
    alarm(30);  // stops by itself should the parent never kill it
    SettingsStore store(path);
    // Goes on from the generation found in the file, so the numbers keep growing from round to
    // round. The parent relies on this when it compares with the previous round.
    int generation = store.getInt(keyName(0), 0);
    for (;;) {
        ++generation;
        for (int i = 0; i < keys; ++i)
            store.setInt(keyName(i), generation);
        store.flush();
    }
}

TEST(SettingsStoreDurability, AKillAtAnyMomentLeavesOneCompleteFlush) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    // Many keys per flush, so that a flush written only in part would show as a mix of
    // generations.
    constexpr int kKeys = 200;
    // The seed fixes the delays, up to 80 ms each, but where a kill hits the writer still depends
    // on scheduling.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(0, 80000);
    int previous = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so it cannot run on into the parent's checks.
        if (child == 0) flushGenerationsForever(path, kKeys);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that it no longer holds any lock or writes while the
        // parent reads.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that crashed, or was ended by its own alarm, fails the test here instead of
        // passing for a killed one.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // Closed at the end of the round, before the next fork: an SQLite connection must not be
        // carried into a child process.
        SettingsStore store(path);
        ASSERT_TRUE(setAside(dir.path()).empty());
        // A kill before the first flush leaves every key absent, which is also a consistent state.
        // If key-0 read "7" and key-5 read "6", a flush would have been torn.
        std::string first = store.getString(keyName(0), "absent");
        for (int i = 1; i < kKeys; ++i)
            ASSERT_EQ(store.getString(keyName(i), "absent"), first) << keyName(i);
        int generation = store.getInt(keyName(0), 0);
        // Equal is allowed, as a child may die before it completes a flush. Lower would mean that
        // a committed flush was lost.
        EXPECT_GE(generation, previous);
        previous = generation;
    }
    EXPECT_GT(previous, 0);  // some flushes did complete, so the kills met a busy writer
}

TEST(SettingsStoreDurability, AFlushSurvivesAProcessThatNeverClosedTheStore) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(path);
        store.setString("kept", "yes");
        _exit(store.flush() ? 0 : 1);  // no close: the commit lives only in the WAL
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code carries the child's flush result, since a failed gtest check in the child
    // would not reach the parent.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // SQLite removes the -wal when the last connection closes cleanly, so finding it shows that
    // the commit was left there.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    SettingsStore store(path);
    EXPECT_EQ(store.getString("kept"), "yes");
}

TEST(SettingsStoreDurability, GarbageWalAndShmBesideAGoodStoreAreHarmless) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    {
        // Closed before the garbage is written, so the value is in the main file and needs nothing
        // from the journal.
        SettingsStore store(path);
        store.setInt("coins", 77);
        ASSERT_TRUE(store.flush());
    }
    writeWhole(path + "-wal", randomBytes(5000, 1));
    writeWhole(path + "-shm", randomBytes(32768, 2));
    SettingsStore store(path);
    EXPECT_EQ(store.getInt("coins"), 77);
    EXPECT_TRUE(setAside(dir.path()).empty());
    // Reading is not enough: the store must also be able to write with the garbage files in its
    // way.
    store.setInt("coins", 78);
    EXPECT_TRUE(store.flush());
}

// SQLite drops the journal of an empty or missing file itself; this pins that down.
TEST(SettingsStoreDurability, AJournalLeftWithoutItsStoreIsNotReplayed) {
    ScratchDir dir;
    std::string donor = dir / "donor.sqlite";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(donor);
        // Committed but never closed, so that the donor's journal holds a complete, valid flush
        // that could be replayed.
        store.setString("foreign", "value");
        _exit(store.flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(donor + "-wal"));

    std::string path = dir / "settings.sqlite";
    // Only the journal is copied, under the name that belongs to the new store, whose main file
    // does not exist yet.
    fs::copy_file(donor + "-wal", path + "-wal");
    SettingsStore store(path);
    EXPECT_FALSE(store.has("foreign"));
    store.setInt("coins", 1);
    EXPECT_TRUE(store.flush());
    // The second opening shows that the foreign value did not slip in with the new store's first
    // write either.
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("coins"), 1);
    EXPECT_FALSE(reopened.has("foreign"));
}

// A real store of a few pages, closed cleanly.
std::string realStoreBytes(const std::string& path) {
    {
        SettingsStore store(path);
        // 300 values of 100 characters make about 30,000 bytes, over seven pages of 4096, so there
        // are later pages to damage.
        for (int i = 0; i < 300; ++i)
            store.setString(keyName(i), std::string(100, static_cast<char>('a' + i % 26)));
        store.flush();
    }
    // Read after the store has closed, when its contents are in the main file and not in the
    // journal.
    std::string bytes = readWhole(path);
    // Leaves the path free, so the caller decides what the next store finds there.
    fs::remove(path);
    return bytes;
}

// One way to spoil a store. The function gets the bytes of a sound store and may ignore them to
// make up its own.
struct CorruptCase {
    // Also used as the name of the test, so it must be unique and hold only characters gtest
    // accepts there, such as letters and digits.
    const char* what;
    std::string (*damage)(std::string real);  // the bytes to leave in the store file
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.what;
}

class SettingsStoreCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(SettingsStoreCorrupt, IsMovedAsideAndAFreshStoreWorks) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    // realStoreBytes builds its store at this same path and removes it again before the bad bytes
    // are put there.
    std::string bad = GetParam().damage(realStoreBytes(path));
    writeWhole(path, bad);
    int problems = Log::problemCount();
    {
        SettingsStore store(path);
        EXPECT_GT(Log::problemCount(), problems);
        // The old values are given up even where some pages could still be read.
        EXPECT_FALSE(store.has(keyName(0)));
        auto aside = setAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print thousands of raw bytes.
        EXPECT_TRUE(readWhole(dir / aside[0]) == bad);  // moved exactly as it was found
        store.setInt("coins", 9);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("coins"), 9);
    // Still one: the fresh store was found sound on reopening and was not moved aside as well.
    EXPECT_EQ(setAside(dir.path()).size(), 1u);
}

// The damage ranges from a file that is no database at all to WrongTable, a sound database whose
// settings table has other columns. The cut at half the size plus 100 bytes falls inside a page.
INSTANTIATE_TEST_SUITE_P(
    Damage, SettingsStoreCorrupt,
    testing::Values(CorruptCase{"RandomBytes", [](std::string) { return randomBytes(8192, 3); }},
                    CorruptCase{"TextFile",
                                [](std::string) { return std::string("coins=12\nmusic=true\n"); }},
                    CorruptCase{"TruncatedDatabase",
                                [](std::string real) { return real.substr(0, real.size() / 2 + 100); }},
                    CorruptCase{"DamagedPages",
                                [](std::string real) {
                                    std::string noise = randomBytes(2000, 4);
                                    // Covers bytes 4104 to 6103, so the first page with the file
                                    // header stays intact and the damage has to be found further
                                    // in.
                                    return real.replace(4096 + 8, noise.size(),
                                                        noise);  // inside the second page
                                }},
                    CorruptCase{"WrongTable",
                                [](std::string) {
                                    ScratchDir other;
                                    sqlite3* db = nullptr;
                                    sqlite3_open((other / "x.sqlite").c_str(), &db);
                                    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount INTEGER)",
                                                 nullptr, nullptr, nullptr);
                                    // Closed before the file is read, so the table is in it.
                                    sqlite3_close(db);
                                    return readWhole(other / "x.sqlite");
                                }}),
    [](const testing::TestParamInfo<CorruptCase>& test) { return std::string(test.param.what); });

TEST(SettingsStoreCorruption, ASecondCorruptFileDoesNotOverwriteTheFirst) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    writeWhole(path, randomBytes(4096, 5));
    // Only the first bad file gets a journal, which is why just one of the two moved stores needs
    // a -wal beside it.
    writeWhole(path + "-wal", "stray wal of the bad file");
    { SettingsStore store(path); }
    writeWhole(path, randomBytes(4096, 6));
    { SettingsStore store(path); }
    auto aside = setAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // As a set, because the check is that both contents survive and not which name holds which.
    std::set<std::string> contents = {readWhole(dir / aside[0]), readWhole(dir / aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{randomBytes(4096, 5), randomBytes(4096, 6)}));
    // The bad file's journal went with it, not into the fresh store.
    EXPECT_TRUE(fs::exists(dir / aside[0] + "-wal") || fs::exists(dir / aside[1] + "-wal"));
}

// A store left by a process that never closed it has its last flush in its -wal file and an
// index of that in its -shm file. Found damaged, it is moved aside with both (the -wal exactly
// as it was; SQLite rebuilds the index as it reads): they belong to it, and a fresh store must
// not read them.
TEST(SettingsStoreCorruption, ACorruptStoreTakesItsWalAndShmWithIt) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    std::string real = realStoreBytes(path);
    writeWhole(path, real);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(path);
        // One small change on top of the restored store, so the journal holds only the few pages
        // it touched.
        store.setString("last", "flush");
        _exit(store.flush() ? 0 : 1);  // never closed: the flush lives in the -wal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(path + "-wal") && fs::exists(path + "-shm"));
    std::string damaged = real;
    std::string noise = randomBytes(2000, 8);
    // Bytes 12296 to 14295 lie in the fourth page. SQLite reads a page from the journal if it has
    // a copy there, so damage to a page of the last flush would stay hidden.
    damaged.replace(3 * 4096 + 8, noise.size(), noise);  // a page the last flush did not touch
    writeWhole(path, damaged);
    // Read now, because opening the store below moves the file away.
    const std::string wal = readWhole(path + "-wal");

    {
        SettingsStore store(path);
        EXPECT_FALSE(store.has(keyName(0)));
        // The flush in the journal goes with the damaged store and is not rescued into the fresh
        // one.
        EXPECT_FALSE(store.has("last"));
        auto aside = setAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readWhole(dir / aside[0]) == damaged);
        ASSERT_TRUE(fs::exists(dir / aside[0] + "-wal"));
        ASSERT_TRUE(fs::exists(dir / aside[0] + "-shm"));
        EXPECT_TRUE(readWhole(dir / aside[0] + "-wal") == wal);
    }
    SettingsStore fresh(path);
    EXPECT_FALSE(fresh.has("last"));
}

// Counts the places where the text starts, moving on by one character each time, so overlapping
// ones count too: "aa" is in "aaa" twice.
size_t timesSaid(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A sound store in a folder the game may not write is no corrupt store: it is played with as
// it is, changes stay in memory, the log says once that they will not be saved, and the file
// is left exactly as it was.
TEST(SettingsStoreReadOnly, AStoreInAReadOnlyFolderIsPlayedWithAndLeftAlone) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    {
        SettingsStore store(path);
        store.setInt("coins", 42);
        store.setString("name", "ace");
        ASSERT_TRUE(store.flush());
    }
    // Other users may enter the folder and read the file, but not write to either.
    chmod(dir.path().c_str(), 0755);
    chmod(path.c_str(), 0644);
    const std::string bytes = readWhole(path);

    ReadOnlyRun run = runInReadOnlyFolder(dir.path(), [&](FILE* report) {
        Log::setLevel(LogLevel::Warn);
        SettingsStore store(path);
        fprintf(report, "read-only %d coins %d name %s\n", store.isReadOnly(), store.getInt("coins"),
                store.getString("name").c_str());
        store.setInt("coins", 43);
        // Flushed twice, so that a warning given on each failed flush would show up twice in the
        // output.
        bool first = store.flush(), second = store.flush();
        fprintf(report, "now %d flushed %d %d\n", store.getInt("coins"), first, second);
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_NE(run.output.find("read-only 1 coins 42 name ace\n"), std::string::npos) << run.output;
    // Both flushes report failure, yet the getter gives the new 43 from memory.
    EXPECT_NE(run.output.find("now 43 flushed 0 0\n"), std::string::npos) << run.output;
    EXPECT_EQ(timesSaid(run.output, "changes will not be saved"), 1u) << run.output;
    // The log must not describe a sound store as a bad one just because it cannot be written.
    EXPECT_EQ(run.output.find("unusable"), std::string::npos) << run.output;
    EXPECT_TRUE(readWhole(path) == bytes);
    // Reading must not leave journal files behind either; the clean close above had left none.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    EXPECT_TRUE(setAside(dir.path()).empty());
}

// A store that is damaged as well as unwritable can be neither read nor moved: the log says
// so plainly (nothing is "removed"), and the game plays on in memory.
TEST(SettingsStoreReadOnly, ADamagedStoreInAReadOnlyFolderIsReportedAsItIs) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    writeWhole(path, randomBytes(8192, 9));
    chmod(dir.path().c_str(), 0755);
    chmod(path.c_str(), 0644);

    ReadOnlyRun run = runInReadOnlyFolder(dir.path(), [&](FILE* report) {
        Log::setLevel(LogLevel::Warn);
        SettingsStore store(path);
        store.setInt("coins", 5);
        // Shows that a value set with no usable file behind it can still be read back.
        fprintf(report, "coins %d\n", store.getInt("coins"));
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_NE(run.output.find("coins 5\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("can be neither moved nor removed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("removed it"), std::string::npos) << run.output;
    EXPECT_TRUE(readWhole(path) == randomBytes(8192, 9));
}

// A full disk is no damage to the store: its first read fails ("disk I/O error": SQLite cannot
// make the index beside it), and the file must stay the player's. What it holds is played
// with, changes wait in memory, and the first flush after space is back saves them into it.
TEST(SettingsStoreFullDisk, KeepsTheFileAndSavesOnceThereIsRoomAgain) {
    ScratchDir dir;
    SmallDisk disk(dir / "disk", 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    std::string path = disk / "settings.sqlite";
    {
        SettingsStore store(path);
        store.setInt("coins", 42);
        store.setString("name", "ace");
        ASSERT_TRUE(store.flush());
    }
    const std::string bytes = readWhole(path);
    ASSERT_TRUE(disk.fill());

    {
        int problems = Log::problemCount();
        SettingsStore store(path);
        EXPECT_GT(Log::problemCount(), problems);
        EXPECT_EQ(store.condition(), SettingsStore::Condition::InMemory);
        EXPECT_EQ(store.getInt("coins"), 42);
        EXPECT_EQ(store.getString("name"), "ace");
        EXPECT_TRUE(setAside(disk / "").empty());
        EXPECT_TRUE(readWhole(path) == bytes);

        store.setInt("coins", 43);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.getInt("coins"), 43);
        disk.free();
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.condition(), SettingsStore::Condition::Sound);
    EXPECT_EQ(reopened.getInt("coins"), 43);
    EXPECT_EQ(reopened.getString("name"), "ace");
}

// Read for reading only, a store is neither made nor written, whatever the run changes.
TEST(SettingsStoreReadOnly, OpenedForReadingOnlyItIsNeverWritten) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    {
        SettingsStore absent(path, SettingsStore::Access::ReadOnly);
        absent.setInt("coins", 1);
        EXPECT_FALSE(absent.flush());
        EXPECT_EQ(absent.getInt("coins"), 1);
    }
    EXPECT_FALSE(fs::exists(path));
    {
        SettingsStore store(path);
        store.setInt("coins", 42);
        ASSERT_TRUE(store.flush());
    }
    const std::string bytes = readWhole(path);
    {
        SettingsStore store(path, SettingsStore::Access::ReadOnly);
        EXPECT_TRUE(store.isReadOnly());
        EXPECT_EQ(store.getInt("coins"), 42);
        store.setInt("coins", 7);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(readWhole(path) == bytes);
    EXPECT_EQ(SettingsStore(path).getInt("coins"), 42);
}

// A store taken whole from another (a replay's profile) holds the same entries, changes
// them in memory and writes no file anywhere, not even in the working directory.
TEST(SettingsStoreInMemory, HoldsTheEntriesItWasGivenAndWritesNothing) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    SettingsStore original(path);
    original.setInt("coins", 42);
    original.setString("name", "two words");
    ASSERT_TRUE(original.flush());
    original.setInt("life", 2);  // pending: the copy sees what the getters see

    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    {
        SettingsStore copy(original.entries());
        EXPECT_EQ(copy.entries(), original.entries());
        EXPECT_EQ(copy.getInt("coins"), 42);
        EXPECT_EQ(copy.getInt("life"), 2);
        EXPECT_EQ(copy.getString("name"), "two words");
        EXPECT_TRUE(copy.isReadOnly());
        copy.setInt("coins", 7);
        copy.remove("name");
        EXPECT_FALSE(copy.flush());
        EXPECT_EQ(copy.getInt("coins"), 7);
        EXPECT_FALSE(copy.has("name"));
    }
    std::vector<std::string> others;  // beside the original's file and its journal
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (!entry.path().filename().string().starts_with("settings.sqlite"))
            others.push_back(entry.path().filename());
    fs::current_path(before);
    EXPECT_EQ(others, std::vector<std::string>{});
    original.flush();
    EXPECT_EQ(SettingsStore(path).getInt("coins"), 42);
}

// A store whose header asks for a write-ahead log (as every store the game writes does) but
// has no log beside it: reading it makes no -wal or -shm file next to it. The fixtures are
// files the fuzzer made, one whose pages hold nothing and one that is damaged.
TEST(SettingsStoreReadOnly, ReadingALogModeStoreMakesNothingBesideIt) {
    ScratchDir dir;
    std::string own = dir / "own/settings.sqlite";
    fs::create_directories(dir / "own");
    {
        SettingsStore store(own);
        store.setInt("coins", 42);
        ASSERT_TRUE(store.flush());
    }
    std::vector<std::string> paths = {own};
    for (const char* fixture : {"wal-header-only.sqlite", "wal-header-damaged.sqlite"}) {
        fs::create_directories(dir / fixture);
        paths.push_back((fs::path(dir / fixture) / "settings.sqlite").string());
        fs::copy_file(fs::path(ZEPHRAK_TEST_FIXTURES) / "settings" / fixture, paths.back());
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string bytes = readWhole(path);
        {
            SettingsStore store(path, SettingsStore::Access::ReadOnly);
            EXPECT_TRUE(store.isReadOnly());
            if (path == own) {
                EXPECT_EQ(store.getInt("coins"), 42);
            }
        }
        EXPECT_TRUE(readWhole(path) == bytes);
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"settings.sqlite"});
    }
}

// SQLite's table names ignore case, so a store whose table is named "Settings" (a file the
// fuzzer made from a sound one) is that store: what it holds is read, and what is flushed into
// it is found again in the next run.
TEST(SettingsStoreCorruption, ATableNamedInAnotherCaseIsTheStore) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    fs::copy_file(fs::path(ZEPHRAK_TEST_FIXTURES) / "settings/table-name-capitalised.sqlite", path);
    {
        SettingsStore store(path);
        EXPECT_EQ(store.condition(), SettingsStore::Condition::Sound);
        EXPECT_EQ(store.getString("lang"), "1");
        EXPECT_EQ(store.getInt("coins"), 250);
        store.setInt("coins", 300);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(SettingsStore(path).getInt("coins"), 300);
    EXPECT_TRUE(setAside(dir.path()).empty());
}

TEST(SettingsStoreCorruption, AnEmptyFileIsAnEmptyStoreNotACorruptOne) {
    ScratchDir dir;
    std::string path = dir / "settings.sqlite";
    // SQLite takes a file of zero bytes for a new, empty database.
    writeWhole(path, "");
    SettingsStore store(path);
    EXPECT_TRUE(setAside(dir.path()).empty());
    store.setInt("coins", 3);
    EXPECT_TRUE(store.flush());
}

TEST(SettingsStoreShared, LivesInTheWritableDirUntilReset) {
    ScratchDir dir;
    // Both singletons outlive a single test, so they are reset first to drop what an earlier test
    // may have left.
    FileUtils::resetForTests();
    FileUtils::instance().setWritableDir(dir / "first");
    SettingsStore::resetShared();
    EXPECT_EQ(SettingsStore::shared().path(), dir / "first/settings.sqlite");
    SettingsStore::shared().setString("current-version-code", "3");
    ASSERT_TRUE(SettingsStore::shared().flush());

    // A new folder does not move a shared store that is already in use: its path is settled once,
    // and only resetShared() makes the next shared() look again.
    FileUtils::instance().setWritableDir(dir / "second");
    EXPECT_EQ(SettingsStore::shared().path(), dir / "first/settings.sqlite");  // kept until reset
    SettingsStore::resetShared();
    EXPECT_EQ(SettingsStore::shared().path(), dir / "second/settings.sqlite");
    EXPECT_FALSE(SettingsStore::shared().has("current-version-code"));
    // Reset before the scratch folder goes away, so later tests do not meet a shared store that
    // points into it.
    SettingsStore::resetShared();
    FileUtils::resetForTests();

    // Opened directly by path: resetting dropped the shared object, not the values it had flushed.
    SettingsStore first(dir / "first/settings.sqlite");
    EXPECT_EQ(first.getString("current-version-code"), "3");
}

}  // namespace
}  // namespace engine
