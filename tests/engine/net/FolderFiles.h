#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Small file helpers for the update tests, which build folders and look at what landed where.
namespace engine::testing_files {

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes a file, making its folders first.
inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

// Every path under a folder, relative to it, sorted.
inline std::vector<std::string> everythingUnder(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        out.push_back(entry.path().lexically_relative(dir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::testing_files
