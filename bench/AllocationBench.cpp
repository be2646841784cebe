// What a frame allocates, and whose code asked. First a real battle frame: the game launched as a headless
// autoplay run launches it (the packaged resources, a fresh profile, the pilot's finger on the screen),
// warmed up, then a stretch of frames with every heap allocation counted and attributed to the code that
// asked for it. The engine's own bookkeeping should allocate nothing once warm; what the game itself makes
// (its bullets, its views of the battle) is its own business and is shown beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "battle/PlayingScene.h"
#include "bench/AllocationCounter.h"
#include "bench/Baselines.h"
#include "bench/Results.h"
#include "data/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "frame/LaunchOptions.h"
#include "frame/MainScene.h"
#include "game/GameApplication.h"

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
        GameState::destroyCurrent();  // the profile and the settings store with it
        AutoreleasePool::instance().drain();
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

// A warm autoplay battle's counted stretch, once per repetition (the time is not the figure,
// the counts are); null, with the benchmark skipped, when the game did not launch.
std::optional<AllocationTally> countBattleFrames(benchmark::State& state, bool withStacks) {
    HeadlessBattle battle;
    if (!battle.ok()) {
        state.SkipWithError("the game did not launch (are the resources built?)");
        return std::nullopt;
    }
    battle.step(kWarmUpFrames);
    AllocationTally tally;
    for (auto _ : state) {
        AllocationCount count(withStacks);
        battle.step(kCountedFrames);
        tally = count.finish();
    }
    return tally;
}

void BattleFrameAllocations(benchmark::State& state) {
    std::optional<AllocationTally> counted = countBattleFrames(state, /*withStacks=*/true);
    if (!counted) return;
    const AllocationTally& tally = *counted;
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
    std::optional<AllocationTally> counted = countBattleFrames(state, /*withStacks=*/false);
    if (!counted) return;
    state.counters["allocations_per_frame"] = static_cast<double>(counted->total) / kCountedFrames;
}

// ---- a busy engine frame: what the battle will be once the load arrives ----

constexpr int kSwarm = 1000;
constexpr int kReplacedPerFrame = 20;

// A swarm of moving sprites, each with an action and a timer whose callback carries more
// than a std::function keeps inline; every frame the oldest are removed and as many new ones
// made, a finger moves over a stack of listening layers, and everything made is autoreleased.
void runChurn(benchmark::State& state, bool withStacks) {
    setUpHeadlessDirector();
    Scene* scene = Scene::create();
    for (int i = 0; i < 5; ++i) {
        Layer* layer = Layer::create();
        layer->setTouchEnabled(true);
        layer->setTouchMode(i % 2 ? TouchMode::AllAtOnce : TouchMode::OneByOne);
        scene->addChild(layer);
    }
    Node* swarm = Node::create();
    scene->addChild(swarm);
    std::deque<Node*> alive;
    int made = 0;
    struct Payload {
        double weights[6];
    };
    auto spawn = [&] {
        Sprite* sprite = Sprite::create();
        sprite->setPosition(static_cast<float>(made * 7 % 320), static_cast<float>(made * 13 % 560));
        sprite->runAction(RepeatForever::create(MoveBy::create(1.5f, {0, -40})));
        Payload payload{{1, 2, 3, 4, 5, static_cast<double>(made)}};
        sprite->schedule(
            "glow",
            [sprite, payload](float) { sprite->setOpacity(static_cast<uint8_t>(payload.weights[5])); },
            {.interval = 0.05f});
        swarm->addChild(sprite);
        alive.push_back(sprite);
        ++made;
    };
    for (int i = 0; i < kSwarm; ++i)
        spawn();
    float fingerX = 10;
    scene->schedule("churn", [&](float) {
        for (int i = 0; i < kReplacedPerFrame; ++i) {
            alive.front()->removeFromParent();
            alive.pop_front();
            spawn();
        }
        fingerX = fingerX > 300 ? 10 : fingerX + 1;
        TouchDispatcher::instance().touchMoved(3, {fingerX, 200});
    });
    Director& director = Director::instance();
    director.runWithScene(scene);
    director.mainLoopStep();
    TouchDispatcher::instance().touchBegan(3, {fingerX, 200});
    for (int i = 0; i < 300; ++i)  // warm: pools and lists have grown to what the swarm needs
        director.mainLoopStep();
    constexpr int kFrames = 600;
    AllocationTally tally;
    for (auto _ : state) {
        AllocationCount count(withStacks);
        for (int i = 0; i < kFrames; ++i)
            director.mainLoopStep();
        tally = count.finish();
    }
    double engine = withStacks ? static_cast<double>(tally.engine) : static_cast<double>(tally.total);
    state.counters["allocations_per_frame"] = engine / kFrames;
    if (withStacks) {
        static bool printed = false;
        if (!printed) {
            printed = true;
            printPlaces("engine allocations in a busy frame", tally.enginePlaces, kFrames);
            printPlaces("the benchmark's own allocations in a busy frame", tally.otherPlaces, kFrames);
        }
    }
    Director::purge();
}

void BusyFrameAllocations(benchmark::State& state) {
    runChurn(state, true);
}
void BusyFrameAllAllocations(benchmark::State& state) {
    runChurn(state, false);
}

BENCHMARK(BattleFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrameAllAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrameAllAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_FIGURE_COUNT("heap allocations per battle frame made by the engine's own code (autoplay, warm)",
                   "BattleFrameAllocations", "BattleFrameAllAllocations",
                   "every allocation of the same frames, the game's included:", "allocations_per_frame",
                   "per frame", 0)
BENCH_FIGURE_COUNT(
    "heap allocations per frame made by the engine's own code, a busy frame (1,000 sprites with an "
    "action and a timer each, 20 replaced a frame, a finger over 5 layers)",
    "BusyFrameAllocations", "BusyFrameAllAllocations",
    "every allocation of the same frames, the new sprites, actions and callbacks included:",
    "allocations_per_frame", "per frame", 0)
BENCH_NOTE(
    "Allocations are counted by the bench program's own operator new on the thread running the frames, "
    "and each is put down, by its call stack (addr2line, inlined calls included), to the innermost "
    "function of ours: the engine's own when that is engine code, the caller's when it is a factory or a "
    "setter handing over what the caller asked for (a new sprite, a name, a formatted text, the actions "
    "a sequence is made of). The engine's share of the autoplay battle was mostly per new object, not per "
    "frame: a new enemy's child list, a timer entry given a longer key than it had held, a label's list of "
    "lines made anew at every change of text; gone nodes now lend their child lists to new ones, new "
    "entries and action targets get room up front and a label refills its lines in place. What is left "
    "is the engine's pools and lists meeting a new high (more timers, action targets, weak references or "
    "children at once than the battle had had) and the animation cache keeping an animation the battle "
    "shows for the first time, about 0.02 a frame in the counted stretch; it stops once the battle has met "
    "its busiest moment, and the busy frame, which repeats one moment, shows none. The goal of 0 is kept: "
    "sizing those pools for a whole battle up front is what would meet it.")
