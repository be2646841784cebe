#pragma once
#include <benchmark/benchmark.h>

// Pieces the benchmarks share.

// A director on the null renderer with the game's geometry (720 x 1280 pixels, 320 points
// wide, content scale 2), after a purge of whatever ran before.
void setUpHeadlessDirector();

// The baseline of the action figures: `count` motions as the move-by actions make them
// (start + delta * t, restarting every round), each a virtual step over a plain struct, with
// no engine around them.
void runPlainMotions(benchmark::State& state, int count);
