#include "tests/support/game/GameTest.h"

#include <filesystem>

#include "app/AudioManager.h"
#include "app/HostBridge.h"
#include "app/MainScene.h"
#include "battle/PlayingScene.h"
#include "data/DataHandle.h"
#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

void GameTest::SetUp() {
    writableDir_ = std::make_unique<engine::ScratchDir>("game");
    ASSERT_FALSE(writableDir_->path().empty());

    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritableDir(writableDir_->path());
    files.setResourceRoot(ZEPHRAK_GAME_FIXTURES);
    files.setSearchPaths({"HD"});
    // The game's own sound files, as built, stand beside the fixtures.
    std::filesystem::create_directories(files.downloadDir());
    std::filesystem::create_directory_symlink(ZEPHRAK_BUILT_AUDIO,
                                              std::filesystem::path(files.downloadDir()) / "audio");

    QoUserAppInfo::resetShared();
    setHostLanguageQuery([] { return 0; });
    auto bridge = std::make_unique<DesktopHostBridge>();
    host_ = bridge.get();
    HostBridge::install(std::move(bridge));
    AudioManager::hasPlay = false;
    harness_ = std::make_unique<engine::Harness>();  // silent audio, an empty record
}

void GameTest::TearDown() {
    PlayingScene::reset();
    MainScene::reset();
    harness_.reset();
    engine::AudioEngine::end();
    QoUserAppInfo::resetShared();
    setHostLanguageQuery(nullptr);
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    writableDir_.reset();
}

void GameTest::restart() {
    QoUserAppInfo::resetShared();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}

int GameTest::timesPlayed(const std::string& soundName) const {
    const engine::AudioRecord& record = engine::AudioEngine::instance().record();
    std::string file = AudioManager::GetMusicFile(soundName);
    return record.effectPlays(file) + record.musicStarts(file);
}
