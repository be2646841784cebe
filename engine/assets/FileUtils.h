#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where files come from. A resource name ("config/Store.plist") is looked up under each
// search path ("HD") of each root, most recent root first: resources downloaded into the
// writable directory take precedence over the packaged ones under the resource root.
class FileUtils {
public:
    static constexpr size_t kMaxReadBytes = 256u * 1024u * 1024u;

    static FileUtils& instance();
    // Forgets every setting (tests start each case from a clean slate).
    static void resetForTests();

    void setResourceRoot(const std::string& dir);  // the packaged resources, e.g. build/res
    const std::string& resourceRoot() const { return resourceRoot_; }

    void setSearchPaths(std::vector<std::string> paths);  // relative to each root, e.g. {"HD"}
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The player's own directory: --data-dir, else $XDG_DATA_HOME/zephrak, else
    // ~/.local/share/zephrak. Created on first use; setting an empty one goes back to that
    // default.
    void setWritableDir(const std::string& dir);
    const std::string& writableDir();
    // Where downloaded resources are unpacked; they resolve before the packaged ones.
    std::string downloadDir();
    // The download folder that a given writable directory has (what the updater fills).
    static std::string downloadDirIn(const std::string& writableDir);

    // The full path of an existing file for a resource name, or empty when there is none.
    // Each root (downloads, then the resource root) is tried with every search path in
    // order, then bare. An absolute path is returned as it is when the file exists; a name
    // with a ".." component could leave its root and is refused with a log line.
    // Not thread-safe: call from the engine thread (workers take paths from it).
    std::string fullPathFor(const std::string& name);
    bool exists(const std::string& name);
    // Moves on whenever a root, the search paths or the writable directory change, and when
    // filesChanged() says that files were added under a root (a resource update): whoever
    // keeps resolved paths (the audio engine) looks them up again then.
    uint64_t pathsVersion() const { return version_; }
    void filesChanged();

    // Whole-file reads by resource name or path; nullopt (and a log line) when missing.
    std::optional<std::string> readText(const std::string& name);
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name);

    // Plain file helpers used by the engine's readers and writers.
    static bool isFile(const std::string& path);  // an existing regular file (links followed)
    // The whole of a regular file at a path; nullopt (and a log line) when it is missing,
    // unreadable or larger than maxBytes.
    static std::optional<std::string> readFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
    static bool makeDirs(const std::string& dir);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    // The parent directory is created when missing.
    static bool writeFileAtomically(const std::string& path, const std::string& contents);

private:
    void moved();

    uint64_t version_ = 0;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writableDir_;       // empty until set or first asked for
    bool writableDirMade_ = false;  // created (or found) on disk since it was chosen
};

}  // namespace engine
