#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The SHA-256 of a file as 64 lower-case hex digits; empty when it cannot be read.
std::string sha256OfFile(const std::string& path);

// Why a zip entry name may not be unpacked, or empty when it is a plain relative path made
// of ordinary components: no absolute path, no backslash or colon, no "." or ".." or empty
// component, no control character. A trailing '/' marks a folder entry.
std::string unsafeEntryReason(std::string_view name);

enum class UnpackProblem { None, Unreadable, UnsafeEntry, TooLarge, Write, Stopped };

struct UnpackResult {
    UnpackProblem problem = UnpackProblem::None;
    std::string why;                 // empty when it worked
    std::vector<std::string> files;  // the files written, relative to the folder
};

struct UnpackLimits {
    uint64_t maxBytes = 1024ull * 1024ull * 1024ull;  // all entries together, unpacked
    size_t maxEntries = 100'000;
};

// Unpacks a resource package into `dir`, a folder that must not exist yet. Every entry is
// checked first (its name, that it is a plain file or folder and not a link or device, that
// it is not enciphered, the sizes): one bad entry rejects the whole package before a byte is
// written. An archive that breaks while unpacking (a bad checksum, a truncated entry) leaves
// whatever it wrote inside `dir` only. `stop`, when given and set (from any thread), ends the
// unpacking before the next entry, likewise leaving what it wrote inside `dir` only.
UnpackResult unpackPackage(const std::string& zipPath, const std::string& dir,
                           const UnpackLimits& limits = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace engine
