// Per-frame cost of the engine's core: scheduled updates and running actions on many nodes.
// Each figure is set against a baseline measured in the same run: the same work done by a
// plain loop with no engine around it, so the ratio is what the engine's bookkeeping costs.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/Baselines.h"
#include "bench/Results.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 10000;

// A moving thing as a bullet is: position plus a per-frame move vector, wrapped on screen.
Vec2 stepped(Vec2 p, Vec2 v) {
    p += v;
    if (p.y > 568) p.y -= 568;
    return p;
}

void EngineScheduledUpdates(benchmark::State& state) {
    setUpHeadlessDirector();
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        Vec2 velocity{0.01f * static_cast<float>(i % 7), 2.5f};
        node->schedule(
            "step", [node, velocity](float) { node->setPosition(stepped(node->getPosition(), velocity)); });
        scene->addChild(node);
    }
    Director::instance().runWithScene(scene);
    Director::instance().mainLoopStep();
    for (auto _ : state)
        Director::instance().mainLoopStep();
    benchmark::DoNotOptimize(scene->getChildren().front()->getPosition());
    Director::purge();
}

void PlainScheduledUpdates(benchmark::State& state) {
    struct Mover {
        Vec2 position, velocity;
        std::function<void(float)> step;
    };
    std::vector<Mover> movers(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        Mover& m = movers[static_cast<size_t>(i)];
        m.velocity = {0.01f * static_cast<float>(i % 7), 2.5f};
        m.step = [&m](float) { m.position = stepped(m.position, m.velocity); };
    }
    for (auto _ : state)
        for (Mover& m : movers)
            m.step(1.f / 60);
    benchmark::DoNotOptimize(movers.front().position);
}

void EngineRunningActions(benchmark::State& state) {
    setUpHeadlessDirector();
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->runAction(
            RepeatForever::create(MoveBy::create(1.0f + 0.001f * static_cast<float>(i % 100), {10, 20})));
        scene->addChild(node);
    }
    Director::instance().runWithScene(scene);
    Director::instance().mainLoopStep();
    for (auto _ : state)
        Director::instance().mainLoopStep();
    benchmark::DoNotOptimize(scene->getChildren().front()->getPosition());
    Director::purge();
}

void PlainRunningActions(benchmark::State& state) {
    runPlainMotions(state, kNodes);
}

BENCHMARK(EngineScheduledUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainScheduledUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineRunningActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRunningActions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_FIGURE("10,000 nodes, a scheduled update each: one frame", "EngineScheduledUpdates",
             "PlainScheduledUpdates", "plain loop of 10,000 std::function steps", 1000)
BENCH_FIGURE("10,000 running actions (repeat-forever move): one frame", "EngineRunningActions",
             "PlainRunningActions", "plain loop of 10,000 virtual move steps", 1000)
