// Runs every benchmark, then writes the registered figures (ours, the baseline measured in
// the same run and the goal) as rows into the file named by --rows, which
// bench/results_table.py turns into the one table of bench/RESULTS.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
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

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // Keeps one time per benchmark: the median when it was repeated (machines are noisy,
    // and a ratio of two neighbouring runs is only fair on typical times), else the run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;  // a skipped benchmark has no figure
            double us = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;  // without /iterations:1, /real_time
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && !(run.run_type == Run::RT_Iteration && !microseconds.count(name))) continue;
            microseconds[name] = us;
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

std::string cellNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The goal a figure's row carries: its own text when it has one, else the bounds it was
// registered with, on ours and on the ratio.
std::string goalOf(const BenchFigure& f) {
    if (!f.goal.empty()) return f.goal;
    std::string goal;
    auto add = [&](const std::string& condition) { goal += (goal.empty() ? "" : " and ") + condition; };
    if (!f.counter.empty()) {
        if (f.goalCount >= 0) add((f.goalCount == 0 ? "= " : "<= ") + cellNumber(f.goalCount));
    } else {
        if (f.goalMicroseconds > 0) add("<= " + cellNumber(f.goalMicroseconds));
        if (f.goalRatio > 0) add("ratio <= " + cellNumber(f.goalRatio));
    }
    return goal.empty() ? "none" : goal;
}

// Ours and the baseline of a figure, or nothing when either benchmark did not report.
std::optional<std::pair<double, double>> valuesOf(
    const BenchFigure& f, const std::map<std::string, double>& us,
    const std::map<std::string, std::map<std::string, double>>& counters) {
    if (f.counter.empty()) {
        auto ours = us.find(f.ours), base = us.find(f.baseline);
        if (ours == us.end() || base == us.end()) return std::nullopt;
        return std::pair{ours->second, base->second};
    }
    auto ours = counters.find(f.ours), base = counters.find(f.baseline);
    if (ours == counters.end() || base == counters.end()) return std::nullopt;
    auto oursValue = ours->second.find(f.counter);
    auto baseValue = base->second.find(f.baselineCounter.empty() ? f.counter : f.baselineCounter);
    if (oursValue == ours->second.end() || baseValue == base->second.end()) return std::nullopt;
    return std::pair{oursValue->second, baseValue->second};
}

// One tab-separated row a figure (figure, ours, unit, baseline, baseline_label, goal) and the
// notes as "#" lines, for bench/results_table.py to fold into the one table. A figure whose
// benchmarks did not report (filtered out, or skipped with an error) is named on stderr and
// left out; false when any was.
bool writeRows(const std::string& path, const std::map<std::string, double>& us,
               const std::map<std::string, std::map<std::string, double>>& counters) {
    std::ofstream out(path);
    out << "figure\tours\tunit\tbaseline\tbaseline_label\tgoal\n";
    bool all = true;
    for (const BenchFigure& f : benchFigures()) {
        auto values = valuesOf(f, us, counters);
        if (!values) {
            std::fprintf(stderr, "no figure: %s\n", f.title.c_str());
            all = false;
            continue;
        }
        std::string unit = f.counter.empty() ? "µs" : f.unit;
        std::string label = f.baselineWhat;
        if (!label.empty() && label.back() == ':') label.pop_back();
        out << f.title << '\t' << cellNumber(values->first) << '\t' << unit << '\t'
            << cellNumber(values->second) << '\t' << label << '\t' << goalOf(f) << '\n';
    }
    for (const std::string& note : benchNotes())
        out << "# " << note << "\n";
    return all && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string rows;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
            rows = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!rows.empty() && !writeRows(rows, reporter.microseconds, reporter.counters)) return 1;
    return 0;
}
