// The generated space frames that the benchmarks work on in memory: each
// read, checked and, where asked, analysed once for every benchmark of it,
// and the figures of their stages as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"

struct GeneratedFrame {
    LargeModel Model;
    LargeResults Results;   // of its first-order analysis, when asked for
    bool Ready = false;     // read and checked, and analysed when asked
};

// The space frame of storeys over bays x bays with cases load cases. One
// frame is held at a time: the one held before is let go first and its
// memory given back, so that no benchmark's peak holds another's frame.
// Benchmarks of one frame are best registered one after another.
const GeneratedFrame& FrameInMemory(int storeys, int bays, int cases, bool analysed);
// The frame held, let go: for a benchmark that reads its own.
void LetFrameGo();

// The process's peak memory started again from what it holds now, the
// memory freed before given back first, so that each run's stages peak on
// their own and not on the largest run before them.
void StartPeakMemory();

// The counters <stage>_s and <stage>_peak_MB of each stage.
void StageCounters(benchmark::State& state, const std::vector<StageFigures>& stages);
