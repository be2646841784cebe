/*
 * Builds a running battle for the benchmarks out of the game's process-wide singletons, and takes
 * it down again. Because that state is shared, one battle must be destroyed before the next is
 * built: the destructor of either would reset the scene and director under the other.
 */
#include "bench/BenchBattle.h"

#include <cstdlib>
#include <filesystem>

#include "battle/PlayingScene.h"
#include "battle/enemies/level/LevelController.h"
#include "bench/Baselines.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "frame/AudioManager.h"

using namespace engine;

// The file paths are set before the profile is first asked for here, and the profile's series and
// level before the battle starts. mkdtemp fills in the XXXXXX in place, so dir then holds the real
// name; if it fails, scratch_ stays empty.
BenchBattle::BenchBattle(int level, int series) {
    setUpHeadlessDirector();
    std::string dir = (std::filesystem::temp_directory_path() / "zephrak-combat-XXXXXX").string();
    if (mkdtemp(dir.data())) scratch_ = dir;
    FileUtils& files = FileUtils::instance();
    files.setResourceRoot(ZEPHRAK_BENCH_RESOURCES);
    files.setSearchPaths({"HD"});
    files.setWritableDir(scratch_);
    AudioEngine::instance().setSilent(true);
    AudioManager::hasPlay = false;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->life = 3;
    profile->nowSeries = series;
    profile->nowlevel = level;
    battle_ = PlayingScene::SharedPlayingScene();
    battle_->startGameWithLevel(level);
    Director::instance().runWithScene(battle_);
    Director::instance().applyPendingScene();
    // No waves: each benchmark puts on the stage what it measures (a boss fight starts the
    // script's boss phase itself).
    if (LevelController* script = battle_->getLevelController()) script->unscheduleAllCallbacks();
    // At 60 frames a second, 130 frames make 2.17 s.
    for (int i = 0; i < 130; ++i)  // 2.2 s: the spawn blink is over
        Director::instance().mainLoopStep();
}

// An empty scratch_ means no directory was made, so there is none to remove.
BenchBattle::~BenchBattle() {
    PlayingScene::reset();
    Director::purge();
    GameState::destroyCurrent();
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    FileUtils::resetForTests();
}
