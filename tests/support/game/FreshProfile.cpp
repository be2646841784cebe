#include "tests/support/game/FreshProfile.h"

#include "data/GameState.h"
#include "data/HostLanguage.h"
#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"

FreshProfile::FreshProfile(const std::string& resourceRoot, const std::string& label) : dir_(label) {
    // Whatever the game still holds goes before the new folders are in place, so that
    // nothing of it is saved into them.
    shared_state::resetAll();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(dir_.path());
    files.setResourceRoot(resourceRoot);
    setHostLanguageQuery([] { return 0; });
}

FreshProfile::~FreshProfile() {
    shared_state::resetAll();
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::resetForTests();
}

void FreshProfile::restart() {
    GameState::destroyCurrent();
    engine::AutoreleasePool::instance().drain();
}
