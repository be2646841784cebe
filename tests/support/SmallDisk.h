#pragma once
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

// A tiny file system of its own (tmpfs) mounted at a folder, so a test can fill it up and
// free it again. Mounting needs root; where it is refused, mounted() is false and why() says
// why, for the test's skip line. Unmounted (with everything on it) when it goes.
class SmallDisk {
public:
    SmallDisk(const std::string& at, size_t bytes) : at_(at) {
        ::mkdir(at_.c_str(), 0755);
        std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string operator/(const std::string& name) const { return at_ + "/" + name; }

    // Writes a filler file until the disk has no room left; true when it is full.
    bool fill() {
        std::FILE* filler = std::fopen(fillerPath().c_str(), "ab");
        if (!filler) return false;
        std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        // Whatever the buffer still held is dropped with it; the disk is full either way.
        bool full = errno == ENOSPC;
        std::fclose(filler);
        return full;
    }
    void free() { std::remove(fillerPath().c_str()); }

private:
    std::string fillerPath() const { return at_ + "/filler"; }

    std::string at_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace engine
