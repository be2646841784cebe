// What a real battle frame allocates: the game launched as a headless autoplay run launches
// it (the packaged resources, a fresh profile, the pilot's finger on the screen), warmed up,
// then a stretch of frames with every heap allocation counted and attributed to the code
// that asked for it. The engine's own bookkeeping should allocate nothing once warm; what the
// game itself makes (its bullets, its views of the battle) is its own business and is shown
// beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/LaunchOptions.h"
#include "app/MainScene.h"
#include "autoplay/Autoplay.h"
#include "battle/PlayingScene.h"
#include "bench/AllocationCounter.h"
#include "bench/Results.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/services/Application.h"
#include "engine/services/SettingsStore.h"

namespace {

using namespace engine;

constexpr int kWarmUpFrames = 600;    // ten seconds: the first waves are in, the pools are full
constexpr int kCountedFrames = 1200;  // the next twenty

// The game as `zephrak --headless --autoplay --series 0 --level 0 --seed 1` runs it.
class HeadlessBattle {
public:
    HeadlessBattle()
        : dataDir_(std::filesystem::temp_directory_path() / ("zephrak-bench-" + std::to_string(getpid()))) {
        Director::purge();
        Log::setLevel(LogLevel::Error);
        std::filesystem::create_directories(dataDir_);
        forgetTheGame();
        FileUtils::instance().setResourceRoot(ZEPHRAK_BENCH_RESOURCES);
        FileUtils::instance().setWritableDir(dataDir_.string());
        Random::shared().seed(1);
        Director& director = Director::instance();
        director.setRenderer(std::make_unique<NullRenderer>());
        director.setFrameSize({720, 1280});
        director.setAnimationInterval(1.0 / 60.0);
        LaunchOptions launch;
        launch.silent = true;
        launch.battle = BattleChoice{0, 0, true};
        application_ = createGameApplication(launch);
        ok_ = application_->applicationDidFinishLaunching();
    }
    ~HeadlessBattle() {
        application_.reset();
        Director::purge();
        AudioEngine::end();
        forgetTheGame();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    bool ok() const { return ok_; }
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            Director::instance().mainLoopStep();
    }

private:
    // The game's singletons outlive the director: each battle starts from a first run.
    static void forgetTheGame() {
        PlayingScene::reset();
        MainScene::reset();
        QoUserAppInfo::resetShared();
        AutoreleasePool::instance().drain();
        SettingsStore::resetShared();
        FileUtils::resetForTests();
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Application> application_;
    bool ok_ = false;
};

void printPlaces(const char* heading, const std::map<std::string, uint64_t>& places, double frames) {
    if (places.empty()) return;
    std::fprintf(stderr, "%s (per frame):\n", heading);
    for (const auto& [place, count] : places)
        std::fprintf(stderr, "  %8.3f  %s\n", static_cast<double>(count) / frames, place.c_str());
}

// The counted stretch runs once per repetition; the time is not the figure, the counts are.
void BattleFrameAllocations(benchmark::State& state) {
    HeadlessBattle battle;
    if (!battle.ok()) {
        state.SkipWithError("the game did not launch (are the resources built?)");
        return;
    }
    battle.step(kWarmUpFrames);
    AllocationTally tally;
    for (auto _ : state) {
        AllocationCount count(/*withStacks=*/true);
        battle.step(kCountedFrames);
        tally = count.finish();
    }
    double frames = kCountedFrames;
    if (tally.total > 0 && tally.unnamed == tally.total) {
        state.SkipWithError("no frame could be named: build with debug information (RelWithDebInfo)");
        return;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(tally.engine) / frames;
    state.counters["game_per_frame"] = static_cast<double>(tally.other) / frames;
    state.counters["other_threads_per_frame"] = static_cast<double>(tally.otherThreads) / frames;
    if (tally.unrecorded)
        std::fprintf(stderr, "allocation stacks beyond the table: %llu\n",
                     static_cast<unsigned long long>(tally.unrecorded));
    static bool printed = false;
    if (!printed) {
        printed = true;
        printPlaces("engine allocations in a battle frame", tally.enginePlaces, frames);
        printPlaces("the game's allocations in a battle frame", tally.otherPlaces, frames);
    }
}

// The same frames counted as a whole, the game's allocations included: the reference the
// engine's share is read against.
void BattleFrameAllAllocations(benchmark::State& state) {
    HeadlessBattle battle;
    if (!battle.ok()) {
        state.SkipWithError("the game did not launch (are the resources built?)");
        return;
    }
    battle.step(kWarmUpFrames);
    AllocationTally tally;
    for (auto _ : state) {
        AllocationCount count(/*withStacks=*/false);
        battle.step(kCountedFrames);
        tally = count.finish();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(tally.total) / kCountedFrames;
}

BENCHMARK(BattleFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrameAllAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_FIGURE_COUNT("heap allocations per battle frame made by the engine's own code (autoplay, warm)",
                   "BattleFrameAllocations", "BattleFrameAllAllocations",
                   "every allocation of the same frames, the game's included:", "allocations_per_frame",
                   "per frame", 0)
