#include "DataTestEnvironment.h"

#include <stdlib.h>
#include <filesystem>

#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

void DataTest::SetUp() {
    writableDir_ = std::make_unique<engine::ScratchDir>("data");
    ASSERT_FALSE(writableDir_->path().empty());

    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(writableDir_->path());
    files.setResourceRoot(ZEPHRAK_DATA_FIXTURES);
    QoUserAppInfo::resetShared();
    setHostLanguageQuery([] { return 0; });
}

void DataTest::TearDown() {
    QoUserAppInfo::resetShared();
    setHostLanguageQuery(nullptr);
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    writableDir_.reset();
}

void DataTest::restart() {
    QoUserAppInfo::resetShared();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}
