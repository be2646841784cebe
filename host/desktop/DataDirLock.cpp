#include "host/desktop/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace host {

DataDirLock::DataDirLock(const std::string& dir) : path_(dir + "/zephrak.lock") {
    // Close-on-exec: a program the game starts must not keep the directory after it ends.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::warn(
            engine::format("cannot make the lock file %s (%s); the data directory is not locked",
                           path_.c_str(), std::strerror(errno)));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    heldByAnother_ = errno == EWOULDBLOCK;
    if (!heldByAnother_)
        engine::Log::warn(engine::format("cannot lock %s (%s); the data directory is not locked",
                                         path_.c_str(), std::strerror(errno)));
    ::close(fd);
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace host
