// The desktop host. Until the window and the game arrive it runs the engine headless: a
// field of drifting nodes driven by timers and actions, stepped a given number of frames,
// which shows that the loop, the scheduler and the actions run and how fast.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/NullRenderer.h"

namespace {

struct Options {
    long frames = 1800;
    unsigned seed = 1;
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: zephrak [--headless] [--frames N] [--seed S]\n"
                 "  --headless   run without a window (the only mode so far)\n"
                 "  --frames N   stop after N frames (default 1800, 30 s of game time)\n"
                 "  --seed S     seed of the game's random source\n");
}

bool parseNumber(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < min || value > max) return false;
    out = value;
    return true;
}

int parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long number = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--headless") {
        } else if (arg == "--frames") {
            const char* text = value();
            if (!text || !parseNumber(text, 1, 100000000, number)) {
                std::fprintf(stderr, "zephrak: --frames needs a whole number of frames, 1 or more\n");
                return 2;
            }
            options.frames = number;
        } else if (arg == "--seed") {
            const char* text = value();
            if (!text || !parseNumber(text, 0, 4294967295L, number)) {
                std::fprintf(stderr, "zephrak: --seed needs a whole number from 0 to 4294967295\n");
                return 2;
            }
            options.seed = static_cast<unsigned>(number);
        } else {
            std::fprintf(stderr, "zephrak: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = parse(argc, argv, options); code >= 0) return code;

    using namespace engine;
    Director& director = Director::instance();
    director.setRenderer(std::make_unique<NullRenderer>());
    director.setFrameSize({720, 1280});
    director.setDesignResolutionSize(320, 320.f * 1280 / 720, ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(2.f);
    Random::shared().seed(options.seed);

    Scene* scene = Scene::create();
    Size win = director.getWinSize();
    for (int i = 0; i < 500; ++i) {
        Node* mote = Node::create();
        mote->setPosition(static_cast<float>(Random::shared().uniform()) * win.width,
                          static_cast<float>(Random::shared().uniform()) * win.height);
        float drift = static_cast<float>(Random::shared().uniform()) * 2 - 1;
        mote->schedule([mote, drift, win](float) {
            Vec2 p = mote->getPosition() + Vec2{drift, -1.5f};
            if (p.y < 0) p.y += win.height;
            mote->setPosition(p);
        }, "drift");
        mote->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.5f), FadeIn::create(0.5f)})));
        scene->addChild(mote);
    }
    director.runWithScene(scene);

    auto start = std::chrono::steady_clock::now();
    for (long frame = 0; frame < options.frames && director.mainLoopStep(); ++frame) {
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zephrak: %ld frames (%.1f s of game time) in %.3f s, %.0f frames per second\n", options.frames,
                options.frames / 60.0, seconds, options.frames / seconds);
    Director::purge();
    return 0;
}
