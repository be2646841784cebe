#include "tests/support/game/GameTest.h"

#include <filesystem>

#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "frame/AudioManager.h"
#include "frame/HostBridge.h"

void GameTest::SetUp() {
    profile_ = std::make_unique<FreshProfile>(ZEPHRAK_GAME_FIXTURES, "game");
    ASSERT_FALSE(profile_->writableDir().empty());
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({"HD"});
    // The game's own sound files, as built, stand beside the fixtures.
    std::filesystem::create_directories(files.downloadDir());
    std::filesystem::create_directory_symlink(ZEPHRAK_BUILT_AUDIO,
                                              std::filesystem::path(files.downloadDir()) / "audio");

    auto bridge = std::make_unique<DesktopHostBridge>();
    host_ = bridge.get();
    HostBridge::install(std::move(bridge));
    harness_ = std::make_unique<engine::Harness>();  // silent audio, an empty record
}

void GameTest::TearDown() {
    shared_state::resetAll();  // the scenes leave while the director they are on still runs
    harness_.reset();
    engine::AudioEngine::end();
    profile_.reset();
}

void GameTest::restart() {
    profile_->restart();
}

int GameTest::timesPlayed(const std::string& soundName) const {
    const engine::AudioRecord& record = engine::AudioEngine::instance().record();
    std::string file = AudioManager::GetMusicFile(soundName);
    return record.effectPlays(file) + record.musicStarts(file);
}

PlayingScene* GameTest::startBattle(int profileLives) {
    QoUserAppInfo::ShareUserAppInfo()->life = profileLives;
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    battle->startGameWithLevel(0);
    h().run(battle);
    h().step();
    return battle;
}
