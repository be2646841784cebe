// Runs every benchmark, then writes the registered figures (ours, the baseline measured in
// the same run, their ratio and the goal) into the results file named by --results.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "bench/Results.h"

// Built on the first call, so a figure registered during static initialisation in another source
// file finds the vector ready, whatever order those files initialise in.
std::vector<BenchFigure>& benchFigures() {
    static std::vector<BenchFigure> figures;
    return figures;
}

std::vector<std::string>& benchNotes() {
    static std::vector<std::string> notes;
    return notes;
}

namespace {

// Prints to the console as usual and also keeps the numbers writeResults needs once the run is
// over.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // Keeps one time per benchmark: the median when it was repeated (machines are noisy,
    // and a ratio of two neighbouring runs is only fair on typical times), else the run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The adjusted time is in the benchmark's own unit; dividing by the units per second
            // and multiplying by 1e6 gives microseconds. A run of 2.5 ms becomes 2.5 * 1e6 / 1e3 =
            // 2500.
            double us = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;  // without /iterations:1, /real_time
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // A single run is stored only while its name has no time yet, whereas a median
            // overwrites what is there. Other aggregates, such as the mean and the deviation, are
            // passed over.
            if (!median && !(run.run_type == Run::RT_Iteration && !microseconds.count(name))) continue;
            microseconds[name] = us;
            // Read from the same run as the time, so a median replaces both.
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

// Switches to milliseconds from 1000 µs up: 833 gives "833.0 µs", 1667 gives "1.67 ms".
std::string formatTime(double us) {
    char text[64];
    if (us >= 1000)
        std::snprintf(text, sizeof text, "%.2f ms", us / 1000);
    else
        std::snprintf(text, sizeof text, "%.1f µs", us);
    return text;
}

// Whole values print without decimals and those under 0.1 with four, so that small averages don't
// round to zero: 12 gives "12", 0.05 gives "0.0500", 2.5 gives "2.50".
std::string formatCount(double value, const std::string& unit) {
    char text[64];
    const char* form = value == static_cast<long long>(value) ? "%.0f %s"
                       : value < 0.1                          ? "%.4f %s"
                                                              : "%.2f %s";
    std::snprintf(text, sizeof text, form, value, unit.c_str());
    return text;
}

// A counted figure's row, or nothing when either benchmark did not report its counter.
std::string countRow(const BenchFigure& f,
                     const std::map<std::string, std::map<std::string, double>>& counters) {
    auto ours = counters.find(f.ours), base = counters.find(f.baseline);
    if (ours == counters.end() || base == counters.end()) return {};
    auto oursValue = ours->second.find(f.counter);
    // An empty baselineCounter means both benchmarks report under the same counter name.
    auto baseValue = base->second.find(f.baselineCounter.empty() ? f.counter : f.baselineCounter);
    if (oursValue == ours->second.end() || baseValue == base->second.end()) return {};
    double o = oursValue->second, b = baseValue->second;
    // The dash stays when the baseline counted zero, where no ratio exists.
    char ratioText[32] = "—";
    if (b != 0) std::snprintf(ratioText, sizeof ratioText, "%.2f", o / b);
    std::string goal;
    // A negative goalCount means no goal and leaves the cell blank, because zero is a real goal: a
    // count of 2 against it reads "ours = 0 (missed)".
    if (f.goalCount >= 0)
        goal = (f.goalCount == 0 ? "ours = 0" : "ours ≤ " + formatCount(f.goalCount, f.unit)) +
               (o <= f.goalCount ? "" : " (missed)");
    return "| " + f.title + " | " + formatCount(o, f.unit) + " | " + f.baselineWhat + " " +
           formatCount(b, f.unit) + " | " + ratioText + " | " + goal + " |\n";
}

// Replaces the file at path with a Markdown table, one row per figure in registration order,
// followed by the notes.
void writeResults(const std::string& path, const std::map<std::string, double>& us,
                  const std::map<std::string, std::map<std::string, double>>& counters) {
    std::ofstream out(path);
    std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    out << "# Benchmark results\n\n"
        << "Written by `make bench` on " << date << ". Each figure is the time the named work takes, set\n"
        << "against a baseline that does the same work without our engine, measured in the same run\n"
        << "(the median of the repetitions `make bench` asks for).\n"
        << "Ratio = ours / baseline; the frame budget at 60 fps is 16.7 ms, and the goals keep these\n"
        << "stress figures (far more objects than a battle has) to a small share of it. Counted figures\n"
        << "(allocations, draw calls) read a counter of the two benchmarks instead of their time.\n\n"
        << "| figure | ours | baseline (same run) | ratio | goal |\n|---|---|---|---|---|\n";
    for (const BenchFigure& f : benchFigures()) {
        if (!f.counter.empty()) {
            out << countRow(f, counters);
            continue;
        }
        auto ours = us.find(f.ours), base = us.find(f.baseline);
        // A figure needs both times; if a filter left out either benchmark, its row is dropped.
        if (ours == us.end() || base == us.end()) continue;
        double ratio = ours->second / base->second;
        char ratioText[32], goalText[96];
        std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
        bool met = true;
        std::string goal;
        // Both goals are optional, zero meaning none, and a figure that sets both must meet both.
        // With only a 1667 µs goal, a time of 1800 µs gives "ours ≤ 1.67 ms (missed)".
        if (f.goalRatio > 0) {
            met = ratio <= f.goalRatio;
            std::snprintf(goalText, sizeof goalText, "ratio ≤ %.2f", f.goalRatio);
            goal = goalText;
        }
        if (f.goalMicroseconds > 0) {
            met = met && ours->second <= f.goalMicroseconds;
            goal += (goal.empty() ? "ours ≤ " : ", ours ≤ ") + formatTime(f.goalMicroseconds);
        }
        // The buffer can be reused here because the ratio text was already copied into goal.
        std::snprintf(goalText, sizeof goalText, "%s%s", goal.c_str(), met ? "" : " (missed)");
        out << "| " << f.title << " | " << formatTime(ours->second) << " | " << f.baselineWhat << " "
            << formatTime(base->second) << " | " << ratioText << " | " << goalText << " |\n";
    }
    // The blank line ends the table, so the notes render as a list below it.
    if (!benchNotes().empty()) out << "\n";
    for (const std::string& note : benchNotes())
        out << "- " << note << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string results;
    // Takes --results and its path out of argv before the library parses the rest. The flag counts
    // only when a path follows it.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--results") == 0 && i + 1 < argc) {
            results = argv[i + 1];
            // Moves the tail down two places, terminating null included: with argc 4 and i 1,
            // argv[3] and argv[4] land in slots 1 and 2, and argc becomes 2.
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Must follow the run, which fills the reporter's maps. A missed goal is only marked in the
    // table and leaves the exit status at 0.
    if (!results.empty()) writeResults(results, reporter.microseconds, reporter.counters);
    return 0;
}
