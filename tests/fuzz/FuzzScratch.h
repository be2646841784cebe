#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A directory of the fuzzer's own, made once per process and removed when it ends: readers that
// only take a file name are handed the fuzzer's bytes written into it. It is in memory where the
// system has one (/dev/shm): the settings store syncs every write, which a disk makes slow.
class FuzzScratch {
public:
    static const std::filesystem::path& dir() {
        static const FuzzScratch scratch;
        return scratch.dir_;
    }

private:
    FuzzScratch() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zephrak-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~FuzzScratch() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    std::filesystem::path dir_;
};

inline const std::filesystem::path& fuzzScratchDir() {
    return FuzzScratch::dir();
}

inline void writeFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}
