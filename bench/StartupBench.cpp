// Start-up, as a user meets it: the built `zephrak` run to its first frame and back, timed
// from the outside (spawn to exit). An autoplay run loads a whole battle; the plain run
// beside it shows the first screen only, so their ratio is what the battle adds to a start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Results.h"

extern char** environ;

namespace {

// One run of the binary with its output thrown away; false when it did not exit with 0.
bool runOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZEPHRAK_BENCH_BINARY));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, ZEPHRAK_BENCH_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void timeStartup(benchmark::State& state, bool autoplay) {
    // A data directory of its own, made by a first run outside the timing: the timed runs
    // find the profile there, as a player's second start does.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zephrak-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    std::vector<std::string> args{"--headless", "--frames", "1", "--seed", "1", "--data-dir", data.string()};
    if (autoplay) args.insert(args.begin() + 1, "--autoplay");
    if (!runOnce(args)) {
        state.SkipWithError("zephrak did not run (is it built?)");
        return;
    }
    for (auto _ : state)
        if (!runOnce(args)) {
            state.SkipWithError("zephrak failed during the timing");
            break;
        }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

void StartupAutoplayFirstFrame(benchmark::State& state) {
    timeStartup(state, true);
}
void StartupPlainFirstFrame(benchmark::State& state) {
    timeStartup(state, false);
}

// The children's time is not this process's CPU time: the wall clock is what a user waits.
BENCHMARK(StartupAutoplayFirstFrame)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupPlainFirstFrame)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

// A start to the first frame, battle loaded, within 100 ms: a tenth of a second is what a
// person takes as at once. The ratio keeps the battle's share of it in check.
static BenchFigureRegistration startupFigure{BenchFigure{
    "start-up to the first frame drawn (null renderer): `zephrak --headless --autoplay --frames 1`, "
    "spawn to exit",
    "StartupAutoplayFirstFrame", "StartupPlainFirstFrame", "`zephrak --headless --frames 1`", 100'000, 1.5}};
BENCH_NOTE(
    "Start-up runs spawn the built `zephrak` with its output thrown away, on a data directory made by a "
    "first, untimed run, and are timed from spawn to exit.")
