// A profile save as the game makes one: coins picked up in a battle, the profile's fields
// written to its store (enciphered, only the changed ones reach the file) and the store
// flushed in one durable transaction. The profile lives in a scratch data directory on the
// disk the player's own would be on (the temporary directory here), with its first run made
// outside the timing. The baseline is the same commit made by hand with SQLite alone: one
// row replaced in one transaction, in a file opened the way the store opens its own (a
// write-ahead journal, every commit synced).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/Results.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"

namespace {

std::string scratchDirectory() {
    std::string dir = (std::filesystem::temp_directory_path() / "zephrak-profile-XXXXXX").string();
    return mkdtemp(dir.data()) ? dir : std::string();
}

void ProfileSaveAfterPickup(benchmark::State& state) {
    const std::string dir = scratchDirectory();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(ZEPHRAK_BENCH_RESOURCES);
    files.setSearchPaths({"HD"});
    files.setWritableDir(dir);
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();  // the first run, saved
    if (!profile || dir.empty()) {
        state.SkipWithError("no profile");
        return;
    }
    for (auto _ : state)
        profile->addCoins(1);
    state.counters["coins"] = profile->coins;
    GameState::destroyCurrent();
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::resetForTests();
    std::filesystem::remove_all(dir);
}

void ProfileSaveBySqliteAlone(benchmark::State& state) {
    const std::string dir = scratchDirectory();
    sqlite3* db = nullptr;
    if (dir.empty() || sqlite3_open((dir + "/settings.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("no database");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &upsert,
                       nullptr);
    int coins = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++coins);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, "coins", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("the row was not written");
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

BENCHMARK(ProfileSaveAfterPickup)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProfileSaveBySqliteAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

// 2 ms: a save lands between two frames of a battle without the player seeing a stutter.
BENCH_FIGURE(
    "a profile save after coins are picked up: the profile's fields set and the store flushed, synced",
    "ProfileSaveAfterPickup", "ProfileSaveBySqliteAlone",
    "SQLite alone: the same one-row commit, write-ahead journal, synced", 2000)
BENCH_NOTE(
    "A profile save is mostly the disk's sync: the store makes every commit durable before the flush "
    "returns, and its baseline, the same synced one-row commit by SQLite alone, is most of its time, so "
    "the 2 ms goal is met or missed by the disk the data directory is on (here the temporary directory's, "
    "a virtual machine's disk shared with the other builds). What is the game's own is the processor time "
    "beside it: every field of the profile enciphered and compared on each save (about 0.3 ms against "
    "SQLite's 0.1 ms when measured alone).")
