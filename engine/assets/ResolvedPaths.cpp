/*
 * Answers from a map and asks FileUtils only for names not yet in it. The version is compared
 * first, so a path found under older roots is never returned.
 */
#include "engine/assets/ResolvedPaths.h"

#include "engine/assets/FileUtils.h"

namespace engine {

const std::string* ResolvedPaths::find(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    if (version_ != files.pathsVersion()) {
        paths_.clear();
        version_ = files.pathsVersion();
    }
    if (auto known = paths_.find(name); known != paths_.end()) return &known->second;
    std::string path = files.fullPathFor(name);
    if (path.empty()) return nullptr;
    return &paths_.emplace(name, std::move(path)).first->second;
}

}  // namespace engine
