#include "tests/support/game/FreshProfile.h"

#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/services/SettingsStore.h"

FreshProfile::FreshProfile(const std::string& resourceRoot, const std::string& label) : dir_(label) {
    // Whatever the game still holds goes before the new store and folders are in place, so
    // that nothing of it is saved into them.
    shared_state::resetAll();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(dir_.path());
    files.setResourceRoot(resourceRoot);
    setHostLanguageQuery([] { return 0; });
}

FreshProfile::~FreshProfile() {
    shared_state::resetAll();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
}

void FreshProfile::restart() {
    QoUserAppInfo::resetShared();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}
