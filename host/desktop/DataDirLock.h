#pragma once
#include <string>

namespace host {

// One copy of the game owns a data directory at a time: it holds an advisory lock (flock) on
// the directory's "zephrak.lock" for as long as it runs. The system drops the lock with the
// process however it ends, so a killed game never leaves a stale one behind.
class DataDirLock {
public:
    // Tries once, without waiting.
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool owned() const { return fd_ >= 0; }
    // Another process holds the directory. False as well when the lock file cannot be made
    // at all (a read-only directory, where the store saves nothing anyway).
    bool heldByAnother() const { return heldByAnother_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    bool heldByAnother_ = false;
};

}  // namespace host
