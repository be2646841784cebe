/*
 * Makes a uniquely named directory under the system's temporary folder and deletes it on
 * destruction.
 */
#include "tests/support/ScratchDir.h"

#include <stdlib.h>

#include <filesystem>

namespace engine {

ScratchDir::ScratchDir(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zephrak-" + label + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty and nothing is removed
    // later.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
