#pragma once
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// The engine's key-value settings: text, int, bool and float values by key, kept in an
// SQLite file. Reads and writes go to memory; flush() writes every change since the last
// flush in one transaction, so a process killed at any moment leaves the file holding the
// last complete flush. Only a file SQLite calls corrupt (or that is no store of ours) is moved
// aside (renamed with a timestamp, its -wal and -shm files with it), logged, and a fresh store
// starts. A sound file that cannot be written (a read-only folder or file) is read as it is:
// its values are played with, changes stay in memory, and the log says once that they will
// not be saved. Any other failure (a full disk, an I/O error, a lock) keeps the file: what it
// holds is read without writing, changes stay in memory, and each flush tries the file again
// until it can be written. A file that cannot even be read is never written over in that run.
class SettingsStore {
public:
    // ReadOnly reads the file as it is and never writes it (nor makes it or its folder).
    enum class Access { ReadWrite, ReadOnly };
    // How the store stands, for the game to tell the player.
    enum class Condition {
        Sound,          // read and written as usual
        StartedAfresh,  // the file was corrupt: set aside, and a fresh store began
        ReadOnly,       // played with, never written in this run
        InMemory,       // the file was kept but cannot be opened for writing now
    };

    // The store of the running game, in the writable directory ("settings.sqlite").
    static SettingsStore& shared();
    // Closes the shared store (tests, or a change of writable directory).
    static void resetShared();

    explicit SettingsStore(std::string path, Access access = Access::ReadWrite);
    // A store that is no file at all: it holds `entries` (key -> stored text), reads and
    // changes them in memory and never writes anywhere (read-only, as a replay plays on a
    // profile kept in its recording).
    explicit SettingsStore(std::map<std::string, std::string> entries);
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
    // Nothing is written in this run (the file cannot be written, could not be read, or was
    // opened for reading only): flush() keeps every change in memory.
    bool isReadOnly() const { return readOnly_; }
    // As the store was opened; a store that can be written again reads Sound.
    Condition condition() const { return condition_; }

    const std::string& path() const { return path_; }
    // Every entry as the getters see it (pending changes included), by key: stored text.
    const std::map<std::string, std::string>& entries() const { return values_; }

private:
    // Opens the file, checks it and reads every entry; an SQLite result code, with the
    // reason in `why` when it is not SQLITE_OK.
    int openAndLoad(std::string& why);
    // Reads a file that cannot be written, leaving it (and the directory) untouched; an
    // SQLite result code, with the reason in `why` when it is not SQLITE_OK. `journalIgnored`
    // hears whether it could only be read without the flushes its -wal file holds.
    int loadReadOnly(std::string& why, bool* journalIgnored = nullptr);
    void openForReadingOnly();
    // Opens the file for writing again, keeping the values in memory; false when it still
    // cannot be.
    bool reopen();
    int checkAndLoad(std::string& why);
    void moveAsideAndStartFresh(const std::string& why);
    int loadAll(std::string& why);
    void close();
    void record(const std::string& key, const std::string& text);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    Condition condition_ = Condition::Sound;
    std::map<std::string, std::string> values_;  // what the getters see, pending changes included
    // key -> (new text, true), or (unused, false) for a removal; applied in one flush.
    std::map<std::string, std::pair<std::string, bool>> pending_;
};

}  // namespace engine
