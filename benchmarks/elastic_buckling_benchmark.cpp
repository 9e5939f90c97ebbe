// vardo buckling on generated space frames of about 2000, 20000 and 100000
// members: the lowest 10 buckling factors of the self weight times 1.35, the
// time of each stage (the first-order analysis' own, whose factor the
// eigenproblem uses too, then the assembly of the geometric stiffness and
// the Lanczos iterations) and the peak memory of the run at the end of each.
#include <benchmark/benchmark.h>

#include "companion/solve/elastic_buckling.h"
#include "generated_frame.h"

namespace {

void BM_BucklingOfSpaceFrame(benchmark::State& state, int storeys, int bays)
{
    const GeneratedFrame& frame = FrameInMemory(storeys, bays, 1, false);
    if (!frame.Ready) {
        state.SkipWithError("the frame could not be read");
        return;
    }
    BucklingResults last;
    for (auto _ : state) {
        state.PauseTiming();
        StartPeakMemory();
        state.ResumeTiming();
        ModelFindings findings;
        last = ElasticBuckling(frame.Model, {{1, 1.35}}, static_cast<int>(state.range(0)), findings);
        if (last.Outcome != BucklingOutcome::Found) state.SkipWithError("no buckling modes found");
    }
    state.counters["members"] = static_cast<double>(frame.Model.Elements.size());
    state.counters["freedoms"] = static_cast<double>(last.Freedoms);
    state.counters["factor_nnz"] = static_cast<double>(last.FactorNonZeros);
    state.counters["lowest_factor"] = last.Modes.empty() ? 0.0 : last.Modes.front().Factor;
    StageCounters(state, last.Stages);
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78
// over 20 x 20: 99918, once.
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_2000, 21, 5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_20000, 59, 10)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_100000, 78, 20)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
