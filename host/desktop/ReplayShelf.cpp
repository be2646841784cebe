/*
 * Keeps battle replays as numbered files in a "replays" folder and removes the lowest numbers once
 * there are more than the limit. The folder itself is the only record: each call lists it anew, so
 * numbering carries on from the files already there. The sorted list from replays() serves both
 * newest() and keep().
 */
#include "host/desktop/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "autoplay/BattleReport.h"
#include "engine/core/Log.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// "replay-000042.txt" is 42; anything else is not one of ours.
bool numberOf(const std::string& name, unsigned long long& number) {
    constexpr std::string_view prefix = "replay-", suffix = ".txt";
    // The length test refuses "replay-.txt", which has no digits.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size())
        return false;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size() - suffix.size();
    auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end;
}

}  // namespace

ReplayShelf::ReplayShelf(std::string writableDir, int keep)
    : dir_((fs::path(writableDir) / "replays").string()), keep_(keep) {}

std::vector<std::string> ReplayShelf::replays() const {
    std::vector<std::pair<unsigned long long, std::string>> found;
    std::error_code error;
    // With `error` passed, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_, error)) {
        unsigned long long number = 0;
        if (entry.is_regular_file(error) && numberOf(entry.path().filename().string(), number))
            found.emplace_back(number, entry.path().string());
    }
    // Sorted by number, since by name "replay-1000000.txt" would come before "replay-999999.txt".
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

std::string ReplayShelf::newest() const {
    std::vector<std::string> kept = replays();
    return kept.empty() ? std::string() : kept.back();
}

std::string ReplayShelf::keep(const std::string& text) {
    std::error_code error;
    fs::create_directories(dir_, error);
    std::vector<std::string> kept = replays();
    unsigned long long next = 1;
    // One above the highest number kept, or 1 on an empty shelf.
    if (!kept.empty() && numberOf(fs::path(kept.back()).filename().string(), next)) ++next;
    char name[48];
    std::snprintf(name, sizeof name, "replay-%06llu.txt", next);
    const std::string path = (fs::path(dir_) / name).string();
    std::string why;
    // Written before anything is removed, so a failed write costs no older replay.
    if (!writeWholeFile(path, text, why)) {
        engine::Log::error("cannot keep the battle's replay " + path + " (" + why + ")");
        return {};
    }
    kept.push_back(path);
    // With 12 files and a limit of 10, the files at 0 and 1 go.
    for (size_t i = 0; i + static_cast<size_t>(keep_) < kept.size(); ++i)
        fs::remove(kept[i], error);
    return path;
}

}  // namespace host
