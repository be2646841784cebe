/*
 * Resolves resource names to files, reads files whole and replaces them atomically. The reading
 * side centres on fullPathFor: exists, readText and, through it, readBytes ask it for a path
 * before readFile does the work. Its roots and search paths are settings of the object, and each
 * change to them also changes version_. The writable directory is chosen and created on the first
 * call that needs it, which includes looking up a relative name, because downloads are searched
 * first. File errors come back as an empty path, nullopt or false.
 */
#include "engine/assets/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (name.empty()) return dir;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// True when one of the name's components is "..", which could climb out of a root.
bool climbsOut(const std::string& name) {
    // For "a/.." the second pass compares the two characters from index 2 with ".." and matches,
    // while "a..b" is a single component and does not.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

// $XDG_DATA_HOME/zephrak, else ~/.local/share/zephrak. A relative XDG_DATA_HOME is invalid
// by the XDG rules and is ignored.
std::string defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return joinPath(withoutTrailingSlashes(xdg), "zephrak");
    std::string home = homeDir();
    if (!home.empty()) return joinPath(withoutTrailingSlashes(home), ".local/share/zephrak");
    std::error_code error;
    // The error_code form gives an empty path rather than throwing, which /tmp then replaces.
    std::string temp = fs::temp_directory_path(error).string();
    std::string fallback = joinPath(temp.empty() ? "/tmp" : temp, "zephrak");
    Log::warn(format("no home directory: keeping player data in %s", fallback.c_str()));
    return fallback;
}

bool writeAll(int fd, const std::string& contents) {
    size_t written = 0;
    // write() may take only part of the data, so each pass goes on from the byte count reached; an
    // interruption by a signal is retried, and a result of 0 fails rather than looping forever.
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut: the directory entry itself is synced.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

namespace {
uint64_t g_pathsVersions = 0;  // every version ever handed out, so a reset never repeats one
}  // namespace

void FileUtils::resetForTests() {
    instance() = FileUtils();
    // The assignment also replaced version_, so a number never used before is handed out
    // afterwards.
    instance().moved();
}

void FileUtils::moved() {
    version_ = ++g_pathsVersions;
}

void FileUtils::filesChanged() {
    moved();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    moved();
    if (dir.empty()) {
        resourceRoot_.clear();
        return;
    }
    // Kept absolute so that the paths handed out stay valid after a change of directory.
    std::error_code error;
    // Started in /opt/game/bin, "../res/" becomes "/opt/game/res"; if the absolute path cannot be
    // worked out, dir is kept as given.
    fs::path absolute = fs::absolute(dir, error);
    resourceRoot_ = withoutTrailingSlashes(error ? dir : absolute.lexically_normal().string());
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    moved();
}

void FileUtils::setWritableDir(const std::string& dir) {
    writableDir_ = dir.empty() ? std::string() : withoutTrailingSlashes(dir);
    writableDirMade_ = false;
    moved();
}

const std::string& FileUtils::writableDir() {
    if (writableDir_.empty()) writableDir_ = defaultWritableDir();
    if (!writableDirMade_) {
        // While creation fails the flag stays false, so every call tries again; the path is
        // returned either way.
        writableDirMade_ = makeDirs(writableDir_);
        if (!writableDirMade_) {
            Log::warnOnce("writable-dir:" + writableDir_,
                          format("cannot create the writable directory %s", writableDir_.c_str()));
        }
    }
    return writableDir_;
}

std::string FileUtils::downloadDir() {
    return downloadDirIn(writableDir());
}

std::string FileUtils::downloadDirIn(const std::string& writableDir) {
    return joinPath(withoutTrailingSlashes(writableDir), "downloads");
}

std::string FileUtils::fullPathFor(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return isFile(name) ? name : std::string();
    if (climbsOut(name)) {
        Log::warnOnce("climbs-out:" + name,
                      format("resource name %s has a \"..\" component and is refused", name.c_str()));
        return {};
    }
    // Downloads win over the resource root. With search path "hd", "a.png" is tried as
    // downloads/hd/a.png, downloads/a.png, then hd/a.png and a.png under the resource root.
    for (const std::string& root : {downloadDir(), resourceRoot_}) {
        if (root.empty()) continue;
        for (const std::string& searchPath : searchPaths_) {
            std::string candidate = joinPath(joinPath(root, searchPath), name);
            if (isFile(candidate)) return candidate;
        }
        std::string candidate = joinPath(root, name);
        if (isFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::exists(const std::string& name) {
    return !fullPathFor(name).empty();
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    std::string path = fullPathFor(name);
    if (path.empty()) {
        Log::warnOnce("missing:" + name, format("no file for resource %s", name.c_str()));
        return std::nullopt;
    }
    return readFile(path);
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool FileUtils::isFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileUtils::readFile(const std::string& path, size_t maxBytes) {
    auto fail = [&](const char* why) {
        Log::warnOnce("read:" + path, format("cannot read %s: %s", path.c_str(), why));
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    // Checked on the open descriptor, so the answer is about the file that will be read even if
    // the path changes meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("too large");
    }
    std::string contents;
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    // Reads until end of file rather than st_size bytes, since the size can change after the check
    // and some system files report 0.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved because close() may overwrite errno.
            int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0) break;
        if (contents.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while we read
            ::close(fd);
            return fail("too large");
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return contents;
}

bool FileUtils::makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code error;
    // Its result is not used: it is false for a directory that already exists, so is_directory
    // decides.
    fs::create_directories(dir, error);
    return fs::is_directory(dir, error);
}

// Writes a temporary file beside the target and renames it over the old one. rename() swaps in one
// step only within a file system, hence the same directory; readers see the old contents or the
// new, never a part, and a failure before the rename leaves the old file as it was.
bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) {
    fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    if (!makeDirs(dir)) {
        Log::warn(format("cannot write %s: cannot create its directory", path.c_str()));
        return false;
    }
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::warn(format("cannot write %s: %s", path.c_str(), std::strerror(errno)));
        return false;
    }
    // mkostemp creates the file for its owner alone, so fchmod opens it to readers. fsync comes
    // before the rename, or a power cut could leave the final name on incomplete data.
    bool written = writeAll(fd, contents) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    int error = errno;
    // close() can report a late write error; an earlier error is kept in preference to this one.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        Log::warn(format("cannot write %s: %s", path.c_str(), std::strerror(error)));
        return false;
    }
    syncDirectory(dir);
    return true;
}

}  // namespace engine
