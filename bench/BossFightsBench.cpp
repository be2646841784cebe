// Real boss fights as a player's machine runs `zephrak --headless --autoplay --offline
// --practice-boss N --series S --seed K --pilot P --report F` on a fresh data directory: the
// host's own session (the loop the built binary's main runs, linked in here) launches the
// game and steps it until the fight is decided. Every one of the 15 bosses (3 series x 5)
// meets every pilot once; the worst fight, the one that runs the fewest times real time, is
// then fought again and its median taken. Its pilot's update is timed on its own in the same
// frames, which gives the game alone: the same fight, frame for frame, without the pilot's
// thinking. Last, the built `zephrak` fights it as a separate process, and its report must be
// the bench's own, so the figure is the binary's fight and not a look-alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/AutoPilot.h"
#include "autoplay/PilotModel.h"
#include "battle/PlayingScene.h"
#include "bench/Results.h"
#include "data/GameState.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "frame/MainScene.h"
#include "frame/PlayerControls.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/Options.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSeries = 3;
constexpr int kBosses = 5;
constexpr unsigned kSeed = 1;
constexpr int kRepeats = 5;  // the worst fight again, for its median
// The pilot's update comes after the battle's own steps: it reacts to what they did.
constexpr int kPilotPriority = 100;

struct Fight {
    int series = 0;
    int boss = 1;  // 1 to 5, as --practice-boss counts
    std::string pilot;

    std::string name() const {
        return "boss " + std::to_string(boss) + " of series " + std::to_string(series) + ", pilot " + pilot;
    }
};

struct FightTime {
    bool ok = false;
    uint64_t frames = 0;
    double seconds = 0;       // the battle's frames, stepped
    double pilotSeconds = 0;  // of which the pilot's update, the tools it pressed left out
    double toolSeconds = 0;   // the tools going off when it pressed them (the game's)
    // The last frame decides the fight and writes its report, synced to the disk: a file's
    // cost, not the fight's, and a large share of a short fight's time. The figures leave
    // it out; the notes say what it took.
    double lastFrameSeconds = 0;
    double lastFramePilotSeconds = 0;
    std::string report;  // the report the fight wrote

    double fightFrames() const { return static_cast<double>(frames - 1); }
    double timesRealTime() const { return fightFrames() / 60.0 / (seconds - lastFrameSeconds); }
    double gameAloneTimesRealTime() const {
        return fightFrames() / 60.0 / (seconds - lastFrameSeconds - (pilotSeconds - lastFramePilotSeconds));
    }
};

std::filesystem::path freshDirectory() {
    std::string dir = (std::filesystem::temp_directory_path() / "zephrak-boss-fight-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    return dir;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> arguments(const Fight& fight, const std::filesystem::path& dir) {
    return {"--headless",
            "--autoplay",
            "--offline",
            "--practice-boss",
            std::to_string(fight.boss),
            "--series",
            std::to_string(fight.series),
            "--seed",
            std::to_string(kSeed),
            "--pilot",
            fight.pilot,
            "--report",
            (dir / "report.json").string(),
            "--data-dir",
            dir.string()};
}

// The game's singletons outlive a session: each fight starts from a first run.
void forgetTheGame() {
    PlayingScene::reset();
    MainScene::reset();
    GameState::destroyCurrent();
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::resetForTests();
}

AutoPilot* findPilot() {
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    if (!battle) return nullptr;
    for (engine::Node* child : battle->getChildren())
        if (auto* pilot = dynamic_cast<AutoPilot*>(child)) return pilot;
    return nullptr;
}

// The pilot's update, called where the scheduler called it (its priority, its pause), with a
// clock around it. A tool the pilot presses goes off inside that update (the button's handler
// runs at once, the profile saved with the stock it left): that is the game's answer, not the
// pilot's thinking, so it is timed on its own and left out of the pilot's seconds.
void timePilot(AutoPilot* pilot, double& seconds, double& toolSeconds) {
    pilot->setControlPress([&toolSeconds](ControlCommand command) {
        const auto start = Clock::now();
        PlayerControls::shared().press(command);
        toolSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    });
    engine::Scheduler& scheduler = engine::Scheduler::instance();
    const bool paused = scheduler.isTargetPaused(pilot);
    scheduler.unscheduleUpdate(pilot);
    scheduler.scheduleUpdate(
        pilot, kPilotPriority,
        [pilot, &seconds, &toolSeconds](float dt) {
            const double toolsBefore = toolSeconds;
            const auto start = Clock::now();
            pilot->update(dt);
            seconds +=
                std::chrono::duration<double>(Clock::now() - start).count() - (toolSeconds - toolsBefore);
        },
        paused);
}

// One fight in this process, as the binary's headless run steps it.
FightTime fightHere(const Fight& fight) {
    FightTime result;
    const std::filesystem::path dir = freshDirectory();
    if (dir.empty()) return result;
    host::ParsedOptions parsed = host::parseOptions(arguments(fight, dir));
    if (parsed.exitCode) {
        std::fprintf(stderr, "boss fight: %s\n", parsed.text.c_str());
        return result;
    }
    const host::Options& options = parsed.options;
    forgetTheGame();
    engine::FileUtils::instance().setResourceRoot(ZEPHRAK_BENCH_RESOURCES);
    if (host::ChosenBattleRefusal refusal = host::refuseChosenBattle(options); refusal.exitCode == 0) {
        engine::AudioEngine::instance().setHeadless(true);
        host::GameSession session(options);
        const uint32_t seed = session.seed();
        engine::Size window(static_cast<float>(options.windowWidth),
                            static_cast<float>(options.windowHeight));
        if (session.launch(window, std::make_unique<engine::NullRenderer>(),
                           host::createApplication(options, seed))) {
            AutoPilot* pilot = nullptr;
            const uint64_t firstFrame = session.framesRun();
            const auto start = Clock::now();
            bool running = true;
            while (running) {
                const auto frameStart = Clock::now();
                const double pilotBefore = result.pilotSeconds;
                running = session.step();
                result.lastFrameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
                result.lastFramePilotSeconds = result.pilotSeconds - pilotBefore;
                if (!pilot && (pilot = findPilot()))
                    timePilot(pilot, result.pilotSeconds, result.toolSeconds);
            }
            result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            result.frames = session.framesRun() - firstFrame;
            result.ok = session.finish() && pilot && result.frames > 1;
        }
    }
    forgetTheGame();
    result.report = readFile(dir / "report.json");
    result.ok = result.ok && !result.report.empty();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

// The same fight by the built binary, its output thrown away: its report, and the wall clock
// of the whole process (start-up and exit included).
FightTime fightInTheBinary(const Fight& fight) {
    FightTime result;
    const std::filesystem::path dir = freshDirectory();
    if (dir.empty()) return result;
    std::vector<std::string> args = arguments(fight, dir);
    std::vector<char*> argv{const_cast<char*>(ZEPHRAK_BENCH_BINARY)};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, ZEPHRAK_BENCH_BINARY, &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    result.report = readFile(dir / "report.json");
    result.ok = ran && !result.report.empty();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

// The one run of the whole set, kept for both figures (each fight takes up to a second, and
// the set is measured once, not once a figure).
struct BossFights {
    bool ok = false;
    std::string error;
    Fight worst;
    FightTime median;  // the worst fight's median run, by its times real time
    FightTime binary;  // the same fight by the built zephrak
    double best = 0;   // the fastest fight's times real time, for the notes
    std::vector<std::pair<std::string, double>> slowestByPilot;  // each model's worst fight
};

const BossFights& bossFights() {
    static BossFights fights = [] {
        BossFights set;
        engine::Log::setLevel(engine::LogLevel::Error);
        double worstFactor = 0;
        for (const PilotModel& pilot : pilotModels()) {
            double slowest = 0;
            for (int series = 0; series < kSeries; ++series)
                for (int boss = 1; boss <= kBosses; ++boss) {
                    Fight fight{series, boss, pilot.name};
                    FightTime time = fightHere(fight);
                    if (!time.ok) {
                        set.error = "the fight did not run: " + fight.name();
                        return set;
                    }
                    const double factor = time.timesRealTime();
                    std::fprintf(stderr, "%-36s %7llu frames  %8.1fx real time  game alone %8.1fx\n",
                                 fight.name().c_str(), static_cast<unsigned long long>(time.frames), factor,
                                 time.gameAloneTimesRealTime());
                    if (worstFactor == 0 || factor < worstFactor) {
                        worstFactor = factor;
                        set.worst = fight;
                    }
                    if (slowest == 0 || factor < slowest) slowest = factor;
                    set.best = std::max(set.best, factor);
                }
            set.slowestByPilot.emplace_back(pilot.name, slowest);
        }
        std::vector<FightTime> runs;
        for (int i = 0; i < kRepeats; ++i) {
            runs.push_back(fightHere(set.worst));
            if (!runs.back().ok || runs.back().report != runs.front().report) {
                set.error = "the worst fight did not run the same way twice: " + set.worst.name();
                return set;
            }
        }
        std::sort(runs.begin(), runs.end(), [](const FightTime& a, const FightTime& b) {
            return a.timesRealTime() < b.timesRealTime();
        });
        set.median = runs[runs.size() / 2];
        set.binary = fightInTheBinary(set.worst);
        if (!set.binary.ok || set.binary.report != set.median.report) {
            set.error = "the built zephrak fought " + set.worst.name() + " another way than the bench";
            return set;
        }
        set.ok = true;
        return set;
    }();
    return fights;
}

std::string timesText(double factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0fx", factor);
    return text;
}

std::string timeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
    return text;
}

void WorstBossFight(benchmark::State& state) {
    const BossFights& set = bossFights();
    for (auto _ : state) {
    }
    if (!set.ok) {
        state.SkipWithError(set.error.c_str());
        return;
    }
    state.SetLabel(set.worst.name());
    state.counters["times_real_time"] = set.median.timesRealTime();
    state.counters["binary_times_real_time"] = set.median.frames / 60.0 / set.binary.seconds;
    state.counters["frames"] = static_cast<double>(set.median.frames);
    std::string pilots;
    for (const auto& [pilot, factor] : set.slowestByPilot)
        pilots += (pilots.empty() ? "" : ", ") + pilot + " " + timesText(factor);
    benchNotes().push_back(
        "The worst boss fight of this run: " + set.worst.name() + ", " + std::to_string(set.median.frames) +
        " frames; each pilot's worst of its 15 fights: " + pilots +
        "; the fastest fight of all: " + timesText(set.best) + ". The pilot's update took " +
        std::to_string(static_cast<int>(100 * set.median.pilotSeconds / set.median.seconds + 0.5)) +
        "% of the worst fight's time, the tools it pressed going off (each one's stock saved to the profile, "
        "synced) " +
        std::to_string(static_cast<int>(100 * set.median.toolSeconds / set.median.seconds + 0.5)) +
        "%, and the frame that decided it (the report written, the stage left) " +
        timeText(set.median.lastFrameSeconds) + ".");
}

void WorstBossFightGameAlone(benchmark::State& state) {
    const BossFights& set = bossFights();
    for (auto _ : state) {
    }
    if (!set.ok) {
        state.SkipWithError(set.error.c_str());
        return;
    }
    state.counters["times_real_time"] = set.median.gameAloneTimesRealTime();
    state.counters["with_pilot_times_real_time"] = set.median.timesRealTime();
}

BENCHMARK(WorstBossFight)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WorstBossFightGameAlone)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_FIGURE_COUNT_GOAL(
    "the worst real boss fight over the 15 bosses and 4 pilots (named in the notes), "
    "autoplay, headless: its frames over the time they ran",
    "WorstBossFight", "times_real_time", "WorstBossFight", "binary_times_real_time",
    "the built `zephrak` on the same fight, wall clock of the process", "× real time", ">= 2000")
BENCH_FIGURE_COUNT_GOAL("the game alone: the same worst fight, frame for frame, without the pilot's update",
                        "WorstBossFightGameAlone", "times_real_time", "WorstBossFightGameAlone",
                        "with_pilot_times_real_time", "the same fight with the pilot", "× real time",
                        ">= 5000")
BENCH_NOTE(
    "Boss fights: each of the 15 bosses (3 series x 5) is fought by each pilot (perfect, skilled, average, "
    "novice) once, as `zephrak --headless --autoplay --offline --practice-boss N --series S --seed 1 "
    "--pilot P --report F` on a fresh data directory runs it: the host's own session, linked into the "
    "bench program, launches the game and steps it until the fight is decided. The figure is the fight's "
    "frames / 60 over the wall time of stepping them: start-up and exit left out, and the last frame too, "
    "which decides the fight and writes its report synced to the disk (a file's cost, said below for the "
    "worst fight). The worst fight is fought 5 times more and the median taken. Its baseline is the "
    "built `zephrak` fighting the same fight as a process, timed spawn to exit (start-up, the report and "
    "exit included, so lower, the more so the shorter the fight), and its report must match the bench's, "
    "so the figure is the binary's own fight. The shortest fights are the worst: a few hundred frames "
    "carry the same profile saves as a long one (the boss's arrival, each tool spent, each life lost), each "
    "a "
    "commit synced to the disk of a few hundred microseconds, the time of some fifty ordinary frames. The "
    "battle's sounds are read while it is built and the network library is set up at launch, so neither "
    "falls in the fight's frames any more.")
BENCH_NOTE(
    "The game alone is the worst fight's own frames with the pilot's update timed by a clock around it and "
    "taken out: the same fight, move for move, rather than a pilot that does nothing (whose craft would die "
    "at once and fight another, shorter fight). What the pilot's moves cost the game (the craft moving, "
    "its tools going off, timed on their own inside the pilot's update) stays in; only its looking ahead "
    "and choosing goes.")
