#include "tests/support/game/GameTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "data/UpdateEndpoints.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "frame/AudioManager.h"
#include "frame/HostBridge.h"

namespace {

// A loopback port that was free a moment ago, with nobody listening: connecting is refused.
int closedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace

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
    // The status check and the update screen never reach a server the test did not start.
    update_endpoints::setServer("http://127.0.0.1:" + std::to_string(closedLoopbackPort()));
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
    // One sound name maps to one file, which may have played as an effect or as music, so both
    // counts are added.
    return record.effectPlays(file) + record.musicStarts(file);
}

bool GameTest::stepUntilInRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        h().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

PlayingScene* GameTest::startBattle(int profileLives) {
    // Set before the battle starts, so that it begins with these lives.
    QoUserAppInfo::ShareUserAppInfo()->life = profileLives;
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    battle->startGameWithLevel(0);
    h().run(battle);
    h().step();
    return battle;
}
