#include "host/desktop/GameSession.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshooter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "host/desktop/PortraitPicture.h"

namespace host {

GameSession::GameSession(Options options, InputScript script)
    : options_(std::move(options)), script_(std::move(script.events)) {
    // A run without --seed still says its seed, so it can be repeated.
    seed_ = options_.seed ? *options_.seed : static_cast<uint32_t>(std::random_device{}());
}

GameSession::~GameSession() {
    // The game's objects go before the engine they live in.
    application_.reset();
    screenshooter_.reset();
    engine::Director::purge();
    // The sound output closes with the run, not at the program's very end, so the run's
    // summary counts it too.
    engine::AudioEngine::end();
}

bool GameSession::launch(engine::Size windowPixels, std::unique_ptr<engine::Renderer> renderer,
                         std::unique_ptr<engine::Application> application) {
    if (launched_ || !application) return false;
    launched_ = true;

    engine::Random::shared().seed(seed_);
    engine::Log::info(engine::format("seed %u", seed_));
    if (!options_.dataDir.empty()) engine::FileUtils::instance().setWritableDir(options_.dataDir);
    ControlBindings bindings = loadControls(engine::FileUtils::instance().writableDir());
    // The autopilot's finger drags as a phone's does, whatever the player chose for the mouse.
    if (options_.autoplay) bindings.dragOffset.reset();
    controls_.setBindings(std::move(bindings));

    engine::Director& director = engine::Director::instance();
    frame_ = portraitPicture(windowPixels);
    director.setRenderer(std::move(renderer));
    director.setFrameSize(frame_);
    director.setAnimationInterval(1.0 / 60.0);
    if (options_.wantsScreenshots())
        screenshooter_ = std::make_unique<engine::Screenshooter>(windowPixels, frame_);

    application_ = std::move(application);
    if (!application_->applicationDidFinishLaunching()) {
        engine::Log::error("the game did not launch");
        return false;
    }
    return true;
}

uint64_t GameSession::framesRun() const {
    return engine::Director::instance().getTotalFrames();
}

bool GameSession::step() {
    engine::Director& director = engine::Director::instance();
    if (failed_ || director.hasEnded()) return false;
    if (options_.frames && framesRun() >= *options_.frames) return false;

    script_.deliver(framesRun(), controls_);
    controls_.applySteer();
    if (!director.mainLoopStep()) return false;
    if (background_ && !hidden_) redraw();

    uint64_t frame = framesRun();
    if (options_.screenshotEvery > 0 && frame % options_.screenshotEvery == 0 && frame != lastShotFrame_) {
        lastShotFrame_ = frame;
        auto name = engine::format("frame-%06llu.png", static_cast<unsigned long long>(frame));
        if (!saveScreenshot((std::filesystem::path(options_.screenshotDir) / name).string(),
                            engine::PngCompression::Fast))
            return false;
    }
    return !(options_.frames && frame >= *options_.frames);
}

bool GameSession::finish() {
    if (options_.screenshotFile.empty()) return !failed_;
    return saveScreenshot(options_.screenshotFile) && !failed_;
}

bool GameSession::saveScreenshot(const std::string& path, engine::PngCompression compression) {
    if (!screenshooter_ || !screenshooter_->save(path, compression)) {
        engine::Log::error("could not save the screenshot " + path);
        failed_ = true;
        return false;
    }
    return true;
}

void GameSession::enterBackground() {
    if (background_ || !application_) return;
    background_ = true;
    engine::Log::info("to the background");
    application_->applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    hidden_ = false;
    if (!background_ || !application_) return;
    background_ = false;
    engine::Log::info("back to the foreground");
    application_->applicationWillEnterForeground();
}

void GameSession::redraw() {
    engine::Director& director = engine::Director::instance();
    if (!background_ || !launched_ || !director.getRenderer().drawsAnything()) return;
    if (engine::Scene* scene = director.getRunningScene())
        director.getRenderer().drawFrame(*scene, director.designToFrameTransform());
}

std::string runSummary(uint64_t frames, double wallSeconds, uint32_t seed) {
    auto count = static_cast<unsigned long long>(frames);
    return engine::format("zephrak: %llu frame%s (%.1f s of game time) in %.3f s, seed %u", count,
                          count == 1 ? "" : "s", static_cast<double>(frames) / 60.0, wallSeconds, seed);
}

}  // namespace host
