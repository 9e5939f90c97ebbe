// vardo analyse on the sparse solver for generated space frames of about
// 2000, 20000 and 100000 members with 1 and 30 load cases: the time of each
// stage (reading the model, the data check, assembly, ordering,
// factorisation, solution, end forces) and the peak memory of the run at
// the end of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "companion/model/job_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "generated_frame.h"
#include "shell/program_state.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_SparseSpaceFrame(benchmark::State& state, int storeys, int bays)
{
    LetFrameGo();
    const GeneratorRequest request{GeneratedKind::SpaceFrame, storeys, bays, static_cast<int>(state.range(0))};
    const std::string text = GenerateModel(request).dump();
    LargeResults last;
    double reading = 0.0, checking = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        StartPeakMemory();
        state.ResumeTiming();
        ResetProgramState();
        const auto started = Clock::now();
        JobModel read;
        std::string refusal;
        if (!ReadModel(text, read, refusal, true)) state.SkipWithError(refusal.c_str());
        const LargeModel model = LargeModelOf(read);
        const auto readAt = Clock::now();
        ModelFindings findings;
        if (!CheckLargeModel(read, model, findings)) state.SkipWithError("the data check failed");
        const auto checkedAt = Clock::now();
        last = AnalyseLargeModel(model, findings);
        if (!last.Solved) state.SkipWithError("the solution failed");
        reading = std::chrono::duration<double>(readAt - started).count();
        checking = std::chrono::duration<double>(checkedAt - readAt).count();
    }
    ResetProgramState();
    state.counters["members"] = static_cast<double>(GeneratedMembers(request));
    state.counters["freedoms"] = static_cast<double>(last.Freedoms);
    state.counters["factor_nnz"] = static_cast<double>(last.FactorNonZeros);
    state.counters["read_s"] = reading;
    state.counters["check_s"] = checking;
    StageCounters(state, last.Stages);
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78 over
// 20 x 20: 99918.
BENCHMARK_CAPTURE(BM_SparseSpaceFrame, members_2000, 21, 5)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseSpaceFrame, members_20000, 59, 10)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseSpaceFrame, members_100000, 78, 20)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);
