/*
 * Finds the folder holding the game's resources: resourcePlaces gathers the candidates,
 * chooseResourceRoot picks one, and missingResources turns a pick without HD into an error line.
 */
#include "host/desktop/ResourceRoot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

bool isDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string chooseResourceRoot(const ResourcePlaces& places) {
    if (!places.environment.empty()) return places.environment;
    if (!places.executable.empty()) {
        // Two parents up from the binary is its prefix: /opt/z/bin/zephrak gives /opt/z, then
        // /opt/z/share/zephrak/res.
        std::filesystem::path besideBinary =
            std::filesystem::path(places.executable).parent_path().parent_path() / "share" / "zephrak" /
            "res";
        if (isDirectory(besideBinary)) return besideBinary.string();
    }
    if (isDirectory(places.buildTree)) return places.buildTree;
    // The last resort is returned unchecked; missingResources reports it if it holds no HD.
    return places.installed;
}

std::string missingResources(const std::string& root) {
    if (isDirectory(std::filesystem::path(root) / "HD")) return {};
    return "zephrak: no game resources in " + root + " (build them, or set ZEPHRAK_RESOURCES)";
}

ResourcePlaces resourcePlaces() {
    ResourcePlaces places;
    if (const char* root = std::getenv("ZEPHRAK_RESOURCES")) places.environment = root;
    std::error_code error;
    // With the error_code overload a failed read gives an empty path, so chooseResourceRoot skips
    // this place.
    places.executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    places.buildTree = ZEPHRAK_BUILD_RESOURCES;
    places.installed = ZEPHRAK_INSTALLED_RESOURCES;
    return places;
}

}  // namespace host
