#pragma once
// The packaged resources as built (art, font, texts) for suites whose CMake defines
// ZEPHRAK_BUILT_ART: linked into the download folder, where they resolve before the fixtures.
#include <filesystem>
#include <initializer_list>

#include "engine/assets/FileUtils.h"

// Files or folders of the built set; a name linked already is left as it is.
inline void linkBuiltResources(std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    fs::path downloads = engine::FileUtils::instance().downloadDir();
    fs::create_directories(downloads);
    for (const char* name : names) {
        fs::path link = downloads / name, target = fs::path(ZEPHRAK_BUILT_ART) / name;
        if (fs::exists(fs::symlink_status(link))) continue;
        if (fs::is_directory(target))
            fs::create_directory_symlink(target, link);
        else
            fs::create_symlink(target, link);
    }
}
