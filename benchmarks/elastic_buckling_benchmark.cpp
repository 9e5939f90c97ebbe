// vardo buckling on generated space frames of about 2000, 20000 and 100000
// members: the lowest 10 buckling factors of the self weight times 1.35, the
// time of each stage (the first-order analysis' own, then the assembly of the
// elastic and geometric stiffness, ordering, factorisation, the Lanczos
// iterations) and the process's peak memory at the end of each. Frames
// smallest first, since the peak only grows within one run.
#include <benchmark/benchmark.h>

#include <string>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "companion/solve/elastic_buckling.h"

namespace {

void BM_BucklingOfSpaceFrame(benchmark::State& state, int storeys, int bays)
{
    const GeneratorRequest request{GeneratedKind::SpaceFrame, storeys, bays, 1};
    JobModel read;
    std::string refusal;
    if (!ReadModel(GenerateModel(request).dump(), read, refusal, true)) state.SkipWithError(refusal.c_str());
    const LargeModel model = LargeModelOf(read);
    BucklingResults last;
    for (auto _ : state) {
        ModelFindings findings;
        last = ElasticBuckling(model, {{1, 1.35}}, static_cast<int>(state.range(0)), findings);
        if (last.Outcome != BucklingOutcome::Found) state.SkipWithError("no buckling modes found");
    }
    state.counters["members"] = static_cast<double>(GeneratedMembers(request));
    state.counters["freedoms"] = static_cast<double>(last.Freedoms);
    state.counters["factor_nnz"] = static_cast<double>(last.FactorNonZeros);
    state.counters["lowest_factor"] = last.Modes.empty() ? 0.0 : last.Modes.front().Factor;
    for (const StageFigures& stage : last.Stages) {
        state.counters[stage.Name + "_s"] = stage.Seconds;
        state.counters[stage.Name + "_peak_MB"] = static_cast<double>(stage.PeakBytes) / 1048576.0;
    }
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78
// over 20 x 20: 99918, once.
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_2000, 21, 5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_20000, 59, 10)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucklingOfSpaceFrame, members_100000, 78, 20)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
