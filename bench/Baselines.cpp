/*
 * Gives the benchmarks a common starting point, a fresh director that draws nothing, and a
 * plain-struct workload to compare the engine's actions with.
 */
#include "bench/Baselines.h"

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

void setUpHeadlessDirector() {
    Director::purge();
    Log::setLevel(LogLevel::Error);
    Director& director = Director::instance();
    director.setRenderer(std::make_unique<NullRenderer>());
    director.setFrameSize({720, 1280});
    // The height is about 568.9, the same shape as the frame, so both axes scale by 2.25 and
    // NoBorder crops nothing.
    director.setDesignResolutionSize(320, 320.f * 1280 / 720, ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(2.f);
}

void runPlainMotions(benchmark::State& state, int count) {
    struct Motion {
        virtual ~Motion() = default;
        virtual void step(float dt) {
            elapsed += dt;
            // Subtracting keeps the overshoot for the next round; once is enough, as a step of
            // 1/60 is far below the shortest duration of 1.
            if (elapsed >= duration) {
                elapsed -= duration;
                start = position;
            }
            position = start + delta * (elapsed / duration);
        }
        Vec2 start, position, delta{10, 20};
        float duration = 1, elapsed = 0;
    };
    std::vector<std::unique_ptr<Motion>> motions;
    for (int i = 0; i < count; ++i) {
        motions.push_back(std::make_unique<Motion>());
        // Durations run from 1.000 to 1.099, so the motions do not all restart on the same step.
        motions.back()->duration = 1.0f + 0.001f * static_cast<float>(i % 100);
    }
    for (auto _ : state)
        for (auto& motion : motions)
            motion->step(1.f / 60);
    // Reads the first motion, so count must be at least 1.
    benchmark::DoNotOptimize(motions.front()->position);
}
