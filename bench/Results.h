#pragma once
#include <string>
#include <vector>

// A figure for bench/RESULTS.md: one benchmark set against the baseline measured beside it.
// Most figures are times; a counted figure reads a counter the two benchmarks report
// (allocations or draw calls per frame, or how many times real time a fight runs) instead.
// The bench program writes each as a row of a rows file (bench/results_table.py reads them).
struct BenchFigure {
    std::string title;
    std::string ours;
    std::string baseline;
    std::string baselineWhat;
    double goalMicroseconds;           // what one run of ours may cost at most; 0 for none
    double goalRatio = 0;              // ours / baseline at most; 0 for none
    std::string counter = {};          // counted figures: the counter both benchmarks report
    std::string unit = {};             // how that counter reads ("allocations", "draw calls")
    double goalCount = -1;             // ours' counter at most; negative for none
    std::string baselineCounter = {};  // the baseline's counter, when it is not `counter`
    // The goal as the rows file says it ("<= 8", ">= 2000", "ratio <= 1.5" or "none"), in
    // place of the goals above; for "none" a note says why.
    std::string goal = {};
};

std::vector<BenchFigure>& benchFigures();
// Lines printed under the table: what a figure needs said beside it.
std::vector<std::string>& benchNotes();

struct BenchFigureRegistration {
    explicit BenchFigureRegistration(BenchFigure figure) { benchFigures().push_back(std::move(figure)); }
    explicit BenchFigureRegistration(std::string note) { benchNotes().push_back(std::move(note)); }
};

#define BENCH_CONCAT_(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT_(a, b)
// A figure whose goal is a time for ours, in microseconds.
#define BENCH_FIGURE(title, ours, baseline, what, goal)       \
    static BenchFigureRegistration BENCH_CONCAT(benchFigure_, \
                                                __LINE__){BenchFigure{title, ours, baseline, what, goal}};
// A figure whose goal is a ratio to the baseline measured in the same run.
#define BENCH_FIGURE_RATIO(title, ours, baseline, what, ratio) \
    static BenchFigureRegistration BENCH_CONCAT(               \
        benchFigure_, __LINE__){BenchFigure{title, ours, baseline, what, 0, ratio}};
// A figure read from a counter of both benchmarks; `most` is what ours may reach (negative: no goal).
// The _VS form reads another counter of the baseline (it may be the same benchmark).
#define BENCH_FIGURE_COUNT(title, ours, baseline, what, counter, unit, most) \
    static BenchFigureRegistration BENCH_CONCAT(                             \
        benchFigure_, __LINE__){BenchFigure{title, ours, baseline, what, 0, 0, counter, unit, most}};
#define BENCH_FIGURE_COUNT_VS(title, ours, counter, baseline, baselineCounter, what, unit, most) \
    static BenchFigureRegistration BENCH_CONCAT(benchFigure_, __LINE__){                         \
        BenchFigure{title, ours, baseline, what, 0, 0, counter, unit, most, baselineCounter}};
// A counted figure whose goal is written out (a lower bound, say: ">= 2000").
#define BENCH_FIGURE_COUNT_GOAL(title, ours, counter, baseline, baselineCounter, what, unit, goal) \
    static BenchFigureRegistration BENCH_CONCAT(benchFigure_, __LINE__){                           \
        BenchFigure{title, ours, baseline, what, 0, 0, counter, unit, -1, baselineCounter, goal}};
// A note under the table.
#define BENCH_NOTE(text) static BenchFigureRegistration BENCH_CONCAT(benchNote_, __LINE__){std::string(text)};
