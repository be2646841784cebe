#include "tests/support/game/FreshProfile.h"

#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/services/SettingsStore.h"

FreshProfile::FreshProfile(const std::string& resourceRoot, const std::string& label) : dir_(label) {
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(dir_.path());
    files.setResourceRoot(resourceRoot);
    QoUserAppInfo::resetShared();
    setHostLanguageQuery([] { return 0; });
}

FreshProfile::~FreshProfile() {
    QoUserAppInfo::resetShared();
    setHostLanguageQuery(nullptr);
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
}

void FreshProfile::restart() {
    QoUserAppInfo::resetShared();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}
