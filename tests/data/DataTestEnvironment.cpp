#include "DataTestEnvironment.h"

#include <stdlib.h>
#include <filesystem>

#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

void DataTest::SetUp() {
    std::string pattern = testing::TempDir() + "zephrak-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writableDir_ = pattern;

    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(writableDir_);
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
    std::error_code ignored;
    std::filesystem::remove_all(writableDir_, ignored);
}

void DataTest::restart() {
    QoUserAppInfo::resetShared();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}
