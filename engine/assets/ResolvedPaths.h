#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Resource names resolved to full paths once and kept, for what looks the same few names up
// many times a frame (the effects a battle plays, the font a changing label lays out with).
// Kept paths are dropped whenever FileUtils' roots or files change (its pathsVersion).
class ResolvedPaths {
public:
    // The full path of the resource, or null when there is none (nothing is kept for it, so
    // a file that appears later is found). Valid until the next call.
    const std::string* find(const std::string& name);

private:
    std::map<std::string, std::string, std::less<>> paths_;
    uint64_t version_ = 0;  // FileUtils' paths version the kept paths were found under
};

}  // namespace engine
