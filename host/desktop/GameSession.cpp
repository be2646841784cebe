#include "host/desktop/GameSession.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "autoplay/BattleHash.h"
#include "autoplay/BattleReport.h"
#include "battle/PlayingScene.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleConfigObject.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshooter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"
#include "host/desktop/ControlsDesktopSetup.h"
#include "host/desktop/InputTap.h"
#include "host/desktop/LaunchFlags.h"
#include "host/desktop/PortraitPicture.h"
#include "host/desktop/ReplayShelf.h"

namespace host {
namespace {

// Only a key for the notification centre's observers.
struct BattleWatch : engine::Ref {};

// Only what the file can give back (a key SDL has no name for cannot be written).
bool writable(const InputEvent& event) {
    std::vector<InputEvent> readBack;
    return parseInputLine(inputLine(event), 0, readBack).empty() && !readBack.empty();
}

std::string hex(uint64_t value) {
    return engine::format("%016llx", static_cast<unsigned long long>(value));
}

}  // namespace

GameSession::GameSession(Options options, InputScript script, std::optional<Replay> playback)
    : options_(std::move(options)),
      script_(playback ? std::move(playback->events) : std::move(script.events)),
      playback_(std::move(playback)) {
    // A run without --seed still says its seed, so it can be repeated.
    seed_ = playback_       ? playback_->seed
            : options_.seed ? *options_.seed
                            : static_cast<uint32_t>(std::random_device{}());
}

GameSession::~GameSession() {
    InputTap::listen({});
    controls_.watchBindings({});
    ControlsSetup::install(nullptr);  // it works on this session's controls
    if (battleWatch_) {
        engine::NotificationCenter::instance().removeAllObservers(battleWatch_);
        battleWatch_->release();
    }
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
    // A replay plays on the controls it was recorded with, when its file keeps them.
    ControlBindings bindings = playback_ && playback_->controls
                                   ? *playback_->controls
                                   : loadControls(engine::FileUtils::instance().writableDir());
    // The autopilot's finger drags as a phone's does, whatever the player chose for the mouse.
    if (options_.autoplay) bindings.dragOffset.reset();
    controls_.setBindings(std::move(bindings));
    // The controls screen saves where the run saves the rest; a replay or a copy of the game
    // that does not own the directory keeps nothing.
    const bool keeps = savesToDataDir(options_) && !options_.dataDirInUse;
    ControlsSetup::install(std::make_unique<DesktopControlsSetup>(
        controls_, keeps ? engine::FileUtils::instance().writableDir() : std::string()));

    engine::Director& director = engine::Director::instance();
    frame_ = portraitPicture(windowPixels);
    director.setRenderer(std::move(renderer));
    director.setFrameSize(frame_);
    director.setAnimationInterval(1.0 / 60.0);
    if (options_.wantsScreenshots())
        screenshooter_ = std::make_unique<engine::Screenshooter>(windowPixels, frame_);

    startRecording();
    watchBattles();
    application_ = std::move(application);
    // A battle the flags chose begins during the launch.
    launching_ = true;
    const bool launchedWell = application_->applicationDidFinishLaunching();
    launching_ = false;
    if (!launchedWell) {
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
    if (playback_) {
        const auto& changes = playback_->focusChanges;
        for (; nextFocusChange_ < changes.size() && changes[nextFocusChange_].frame <= framesRun();
             ++nextFocusChange_)
            changes[nextFocusChange_].background ? enterBackground() : enterForeground();
        // The controls screen, played again, makes its changes itself; the recorded ones make
        // sure they come out as they did.
        const auto& rebound = playback_->controlsChanges;
        for (; nextControlsChange_ < rebound.size() && rebound[nextControlsChange_].frame <= framesRun();
             ++nextControlsChange_)
            controls_.setBindings(rebound[nextControlsChange_].controls);
    }
    controls_.applySteer();
    const bool running = director.mainLoopStep();
    // The frame has run even when the game ended in it: its hash and a battle decided in it
    // still count.
    uint64_t frame = framesRun();
    if (battleFrame() > 0 && battleFrame() % Replay::kHashEvery == 0) checkBattle(battleFrame());
    if (decided_) battleDecided();
    if (!running || !replayProblem_.empty()) return false;
    if (background_ && !hidden_) redraw();

    if (options_.screenshotEvery > 0 && frame % options_.screenshotEvery == 0 && frame != lastShotFrame_) {
        lastShotFrame_ = frame;
        auto name = engine::format("frame-%06llu.png", static_cast<unsigned long long>(frame));
        // Written on the screenshooter's worker: the frame pays for the drawing, not the squeezing.
        std::string path = (std::filesystem::path(options_.screenshotDir) / name).string();
        if (!screenshooter_ || !screenshooter_->saveInBackground(path)) {
            engine::Log::error("could not save the screenshot " + path);
            failed_ = true;
            return false;
        }
    }
    return !(options_.frames && frame >= *options_.frames);
}

bool GameSession::finish() {
    // A replay asked for the battle's report ends with the battle, which the recording may
    // have gone on past.
    const bool endedWithItsReport = playbackDecided_ && !options_.reportFile.empty();
    if (playback_ && replayProblem_.empty() && battleFrame() < playback_->endFrame && !endedWithItsReport &&
        !(options_.frames && framesRun() >= *options_.frames))
        replayProblem_ = engine::format("the replay ended at frame %llu, the recording went on to frame %llu",
                                        static_cast<unsigned long long>(battleFrame()),
                                        static_cast<unsigned long long>(playback_->endFrame));
    bool ok = writeRecording() && replayProblem_.empty();
    // The series' last files are complete before the run says it is done.
    if (screenshooter_ && !screenshooter_->finishWriting()) failed_ = true;
    if (options_.screenshotFile.empty()) return ok && !failed_;
    return saveScreenshot(options_.screenshotFile) && ok && !failed_;
}

void GameSession::startRecording() {
    // A replay played again is not recorded again, nor kept. Nor is a battle flown with a
    // chosen tool stock: a replay begins on the profile's own stock and would fly another battle.
    keepsReplays_ = !playback_ && !options_.tools && savesToDataDir(options_) && !options_.dataDirInUse;
    if (options_.recordFile.empty() && !keepsReplays_) return;
    Replay& replay = recording_.emplace();
    replay.seed = seed_;
    replay.series = options_.series.value_or(-1);
    replay.level = options_.level.value_or(-1);
    replay.pilot = options_.autoplay;
    replay.controls = controls_.bindings();
    InputTap::listen([this](const InputEvent& event) { hearInput(event); });
    controls_.watchBindings([this](const ControlBindings& bindings) {
        Replay& kept = *recording_;
        const ControlBindings& before =
            kept.controlsChanges.empty() ? *kept.controls : kept.controlsChanges.back().controls;
        if (bindings != before) kept.controlsChanges.push_back({battleFrame(), bindings});
    });
}

void GameSession::watchBattles() {
    const bool replaysBattle = playback_ && playback_->startsWithBattle();
    if (!recording_ && !replaysBattle) return;
    battleWatch_ = new BattleWatch;
    engine::NotificationCenter& notices = engine::NotificationCenter::instance();
    notices.addObserver(battleWatch_, kBattleBeginsNotification, [this](engine::Ref* object) {
        if (auto* battle = dynamic_cast<PlayingScene*>(object)) battleBegins(*battle);
    });
    auto decided = [this](engine::Ref*) { decided_ = true; };
    notices.addObserver(battleWatch_, kGameOverNotification, decided);
    notices.addObserver(battleWatch_, kLevelPassedNotification, decided);
}

void GameSession::battleBegins(PlayingScene& battle) {
    // The replay's battle begins at the launch, after the pilot's seed was drawn from the
    // run's seed, as the recorded one did: from here its draws go as the recorded ones went.
    if (playback_ && playback_->startsWithBattle() && !playbackBattleBegun_) {
        playbackBattleBegun_ = true;
        engine::Random::shared().setState(playback_->random);
    }
    if (!recording_) return;
    // Everything before belongs to another battle, or to the menus.
    Replay& replay = *recording_;
    QoUserAppInfo& profile = *QoUserAppInfo::ShareUserAppInfo();
    origin_ = framesRun();
    replay.start = launching_ ? Replay::Start::Chosen : Replay::Start::Menus;
    replay.series = profile.nowSeries;
    replay.level = profile.nowlevel;
    replay.craft = profile.nowRole;
    // The upgrade the craft's records were taken at (the craft screen's, or a chosen one);
    // without records yet the battle takes them at the craft's own level.
    RoleConfigObject* records = profile.getroleconfig();
    replay.upgrade = records ? records->getLevelID() : profile.getPlayerLeve(replay.craft);
    replay.pilot = launching_ && options_.autoplay;
    replay.pilotModel = options_.pilot.empty() ? "perfect" : options_.pilot;
    replay.practice = battle.isPractice();
    replay.random = engine::Random::shared().state();
    replay.store = GameState::current().store().settings().entries();
    replay.events.clear();
    for (const InputEvent& held : held_.asEvents(0))
        if (writable(held)) replay.events.push_back(held);
    replay.focusChanges.clear();
    replay.controls = controls_.bindings();
    replay.controlsChanges.clear();
    replay.hashes.clear();
    replay.endFrame = 0;
    fingerFromBefore_ = held_.fingerDown();
}

void GameSession::hearInput(const InputEvent& event) {
    held_.hear(event);
    // A finger down since before the battle began pressed on a screen that is gone: its moves
    // and its lift are not the battle's input.
    if (fingerFromBefore_ && (event.kind == InputKind::Move || event.kind == InputKind::Up)) {
        fingerFromBefore_ = event.kind != InputKind::Up;
        return;
    }
    InputEvent stamped = event;
    stamped.frame = battleFrame();
    if (!writable(stamped)) {
        engine::Log::info("replay: an input with no name in the file is not recorded");
        return;
    }
    recording_->events.push_back(stamped);
}

void GameSession::checkBattle(uint64_t frame) {
    if (!recording_ && !playback_) return;
    std::optional<uint64_t> hash;
    int craft = -1;
    if (PlayingScene* battle = PlayingScene::current()) {
        hash = battleStateHash(*battle);
        craft = battle->getPlayerType();
    }
    if (recording_ && hash) {
        recording_->hashes[frame] = *hash;
        recording_->craft = craft;
    }
    if (!playback_ || !replayProblem_.empty()) return;
    auto found = playback_->hashes.find(frame);
    std::optional<uint64_t> recorded;
    if (found != playback_->hashes.end()) recorded = found->second;
    if (recorded == hash) return;
    auto says = [](const std::optional<uint64_t>& value) {
        return value ? hex(*value) : std::string("no battle");
    };
    replayProblem_ =
        engine::format("the battle differs from the recording at frame %llu (recorded %s, replayed %s)",
                       static_cast<unsigned long long>(frame), says(recorded).c_str(), says(hash).c_str());
    if (playback_->craft >= 0 && craft >= 0 && playback_->craft != craft)
        replayProblem_ += engine::format(": it was flown with craft %d, this profile flies craft %d",
                                         playback_->craft, craft);
    else
        replayProblem_ += ": a recording of another build, other content or another profile";
}

void GameSession::battleDecided() {
    decided_ = false;
    if (playback_) playbackDecided_ = true;
    if (!recording_ || !keepsReplays_) return;
    if (PlayingScene* battle = PlayingScene::current()) recording_->craft = battle->getPlayerType();
    recording_->endFrame = battleFrame();
    std::string path = ReplayShelf(engine::FileUtils::instance().writableDir()).keep(replayText(*recording_));
    if (!path.empty()) engine::Log::info("the battle's replay is kept as " + path);
}

bool GameSession::writeRecording() {
    if (!recording_ || options_.recordFile.empty()) return true;
    recording_->endFrame = battleFrame();
    std::string why;
    if (writeWholeFile(options_.recordFile, replayText(*recording_), why)) return true;
    engine::Log::error("--record: cannot write " + options_.recordFile + " (" + why + ")");
    return false;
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
    if (recording_) recording_->focusChanges.push_back({battleFrame(), true});
    engine::Log::info("to the background");
    application_->applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    hidden_ = false;
    if (!background_ || !application_) return;
    background_ = false;
    if (recording_) recording_->focusChanges.push_back({battleFrame(), false});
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
    // Game time counts 60 frames to the second whatever the real pace, so 90 frames read as 1.5 s.
    return engine::format("zephrak: %llu frame%s (%.1f s of game time) in %.3f s, seed %u", count,
                          count == 1 ? "" : "s", static_cast<double>(frames) / 60.0, wallSeconds, seed);
}

}  // namespace host
