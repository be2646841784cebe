/*
 * Points the engine's file lookup at the packaged resources before each test and undoes it
 * afterwards, so no test inherits another's paths, state or written files.
 */
#include "tests/tools/content/PackagedContent.h"

#include <fstream>
#include <iterator>

#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"

void PackagedContent::SetUp() {
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(ZEPHRAK_RES_ROOT);
    files.setSearchPaths({"HD"});
    // Each test gets a fresh folder, set before its body can write anything.
    writable_ = std::make_unique<engine::ScratchDir>("content");
    files.setWritableDir(writable_->path());
}

void PackagedContent::TearDown() {
    // The game state the tables were read through holds its store in the scratch folder.
    shared_state::resetAll();
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::resetForTests();
    // Deleted last, once the game state and the file lookup that refer to the folder have been
    // reset.
    writable_.reset();
}

const tables::Content& PackagedContent::content() {
    // Loaded on the first call, so tests that never ask for it don't need the sources.
    static const tables::Content loaded = tables::loadContent(ZEPHRAK_CONTENT_DIR);
    return loaded;
}

std::string PackagedContent::packaged(const std::string& name) {
    return std::string(ZEPHRAK_RES_ROOT) + "/HD/" + name;
}

std::string PackagedContent::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
