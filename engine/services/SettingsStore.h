#pragma once
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// The engine's key-value settings: text, int, bool and float values by key, kept in an
// SQLite file. Reads and writes go to memory; flush() writes every change since the last
// flush in one transaction, so a process killed at any moment leaves the file holding the
// last complete flush. A corrupt file is moved aside (renamed with a timestamp, its -wal and
// -shm files with it), logged, and a fresh store starts. A sound file that cannot be written
// (a read-only folder or file) is read as it is: its values are played with, changes stay in
// memory, and the log says once that they will not be saved. When no file can be opened at
// all (a locked or unwritable directory), the store still works in memory and flush()
// returns false.
class SettingsStore {
public:
    // The store of the running game, in the writable directory ("settings.sqlite").
    static SettingsStore& shared();
    // Closes the shared store (tests, or a change of writable directory).
    static void resetShared();

    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Typed values are kept as text: ints as "%d", bools as "true"/"false" ("true" or "1"
    // read as true), floats with nine significant digits so they read back exactly. Text
    // that is not a number reads as the fallback; an int beyond the int range is clamped.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0.f) const;
    bool has(const std::string& key) const;

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void remove(const std::string& key);

    // Writes all pending changes in one transaction; false (and a log line) on failure,
    // in which case the pending changes stay pending. Closing without a flush drops them.
    bool flush();
    bool hasPendingChanges() const { return !pending_.empty(); }
    // The file was read but cannot be written: flush() keeps every change in memory.
    bool isReadOnly() const { return readOnly_; }

    const std::string& path() const { return path_; }

private:
    // Opens the file, checks it and reads every entry; an SQLite result code, with the
    // reason in `why` when it is not SQLITE_OK.
    int openAndLoad(std::string& why);
    // Reads a file that cannot be written, leaving it (and the directory) untouched. False
    // when it is not a sound store either.
    bool loadReadOnly(std::string& why);
    int checkAndLoad(std::string& why);
    void moveAsideAndStartFresh(const std::string& why);
    int loadAll(std::string& why);
    void close();
    void record(const std::string& key, const std::string& text);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<std::string, std::string> values_;  // what the getters see, pending changes included
    // key -> (new text, true), or (unused, false) for a removal; applied in one flush.
    std::map<std::string, std::pair<std::string, bool>> pending_;
};

}  // namespace engine
