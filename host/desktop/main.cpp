// The desktop host: reads the command line, then runs the game in a window or headless.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "game/GameApplication.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/DataDirLock.h"
#include "host/desktop/Display.h"
#include "host/desktop/FrameTimeLog.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/LaunchFlags.h"
#include "host/desktop/Replay.h"
#include "host/desktop/ReplayShelf.h"
#include "host/desktop/ResourceRoot.h"
#include "host/desktop/WindowHost.h"

namespace {

// `started` is when main began: the summary counts the whole run, from start-up to the game
// closed.
int runHeadless(const host::Options& options, host::InputScript script, std::optional<host::Replay> playback,
                std::chrono::steady_clock::time_point started) {
    uint64_t frames = 0;
    uint32_t seed = 0;
    bool saved = false;
    std::string replayProblem;
    // Heard until the game is gone: a battle stopped by --frames writes its report as it leaves.
    auto reportFailed = std::make_shared<bool>(false);
    {
        // Nobody hears a headless run: no audio output opens at all (the record still runs).
        engine::AudioEngine::instance().setHeadless(true);
        host::GameSession session(options, std::move(script), std::move(playback));
        engine::Size window(static_cast<float>(options.windowWidth),
                            static_cast<float>(options.windowHeight));
        if (!session.launch(window, std::make_unique<engine::NullRenderer>(),
                            host::createApplication(options, session.seed(), [reportFailed](bool written) {
                                if (!written) *reportFailed = true;
                            })))
            return 1;
        // --realtime: one frame every 1/60 s by the clock, as a window steps.
        const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / 60.0));
        auto next = std::chrono::steady_clock::now();
        host::FrameTimeLog frameTimes(options.frameTimesFile);
        for (;;) {
            frameTimes.startFrame();
            const bool goesOn = session.step();
            frameTimes.endFrame();
            if (!goesOn) break;
            if (!options.realtime) continue;
            next += frame;
            std::this_thread::sleep_until(next);
        }
        saved = session.finish();
        replayProblem = session.replayProblem();
        frames = session.framesRun();
        seed = session.seed();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", host::runSummary(frames, seconds, seed).c_str());
    if (!replayProblem.empty())
        std::fprintf(stderr, "zephrak: --replay %s: %s\n", options.replayFile.c_str(), replayProblem.c_str());
    else if (!options.replayFile.empty())
        std::printf("zephrak: the replay played as recorded\n");
    return saved && !*reportFailed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    host::ParsedOptions parsed = host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitCode) {
        std::fputs(parsed.text.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        if (*parsed.exitCode != 0) std::fputc('\n', stderr);
        return *parsed.exitCode;
    }
    host::Options& options = parsed.options;
    // Before anything is said or made (the data directory, the screenshot directory): without
    // a display this is the one line the run prints.
    if (!options.headless && !host::openDisplay()) {
        std::fputs("zephrak: no display: use --headless\n", stderr);
        return 2;
    }
    // "last" is the newest battle kept in the data directory, unless a file has that name.
    if (options.replayFile == "last" && !std::filesystem::is_regular_file("last")) {
        const std::string dir =
            options.dataDir.empty() ? engine::FileUtils::instance().writableDir() : options.dataDir;
        options.replayFile = host::ReplayShelf(dir).newest();
        if (options.replayFile.empty()) {
            std::fprintf(stderr, "zephrak: --replay last: no battle's replay is kept in %s/replays\n",
                         dir.c_str());
            return 2;
        }
    }
    if (std::string problem = host::checkPaths(options); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    if (std::string problem = host::loadUpdateKey(options); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    std::optional<host::Replay> playback;
    if (!options.replayFile.empty()) {
        playback = host::loadReplay(options.replayFile);
        if (!playback->ok()) {
            std::fprintf(stderr, "zephrak: --replay %s: %s\n", options.replayFile.c_str(),
                         playback->error.c_str());
            return 2;
        }
        if (playback->pilot && !isPilotModelName(playback->pilotModel)) {
            std::fprintf(stderr, "zephrak: --replay %s: no autopilot model \"%s\" (this build has %s)\n",
                         options.replayFile.c_str(), playback->pilotModel.c_str(),
                         pilotModelNameList().c_str());
            return 2;
        }
        if (!options.reportFile.empty() && !playback->choseBattle()) {
            std::fputs(
                "zephrak: --report needs a battle, and this replay plays from the launch of a run that "
                "chose none\n",
                stderr);
            return 2;
        }
        host::playBack(*playback, options);
    }
    host::InputScript script;
    if (!options.scriptFile.empty()) {
        script = host::loadInputScript(options.scriptFile);
        if (!script.ok()) {
            std::fprintf(stderr, "zephrak: --script %s: %s\n", options.scriptFile.c_str(),
                         script.error.c_str());
            return 2;
        }
    }

    // Without its resources the game would run on, showing nothing and exiting 0.
    std::string resources = host::chooseResourceRoot(host::resourcePlaces());
    if (std::string missing = host::missingResources(resources); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    engine::FileUtils::instance().setResourceRoot(resources);
    // Held until the program ends. A window run on a directory another copy owns plays without
    // saving and says so; a headless run there is refused.
    std::optional<host::DataDirLock> lock;
    if (host::savesToDataDir(options)) {
        const std::string dir =
            options.dataDir.empty() ? engine::FileUtils::instance().writableDir() : options.dataDir;
        lock.emplace(dir);
        if (lock->heldByAnother() && options.headless) {
            std::fprintf(stderr, "zephrak: another copy of the game is using the data directory %s\n",
                         dir.c_str());
            return 2;
        }
        options.dataDirInUse = lock->heldByAnother();
    }
    if (host::ChosenBattleRefusal refusal = host::refuseChosenBattle(options); refusal.exitCode != 0) {
        std::fprintf(stderr, "%s\n", refusal.line.c_str());
        return refusal.exitCode;
    }
    engine::Log::info("resources from " + resources);

    if (options.headless) return runHeadless(options, std::move(script), std::move(playback), started);
    return host::runWindow(options, std::move(script), std::move(playback));
}
