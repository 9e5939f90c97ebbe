// vardo analyse --second-order on generated space frames of about 2000 and
// 20000 members, one combination of the self weight and the side load: the
// time of each stage (assembly, ordering, the first factorisation, the
// first-order solution, all the iterations together, the end forces) and
// the process's peak memory at the end of each. Frames smallest first,
// since the peak only grows within one run.
#include <benchmark/benchmark.h>

#include <string>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "companion/solve/second_order.h"

namespace {

void BM_SecondOrderOfSpaceFrame(benchmark::State& state, int storeys, int bays)
{
    const GeneratorRequest request{GeneratedKind::SpaceFrame, storeys, bays, 2};
    JobModel read;
    std::string refusal;
    if (!ReadModel(GenerateModel(request).dump(), read, refusal, true)) state.SkipWithError(refusal.c_str());
    const LargeModel model = LargeModelOf(read);
    const std::vector<std::vector<CombinationTerm>> combination = {{{1, 1.2}, {2, 1.5}}};
    SecondOrderResults last;
    for (auto _ : state) {
        ModelFindings findings;
        last = AnalyseSecondOrder(model, combination, findings);
        if (last.End != SecondOrderEnd::Converged) state.SkipWithError("no second-order results");
    }
    state.counters["members"] = static_cast<double>(GeneratedMembers(request));
    state.counters["freedoms"] = static_cast<double>(last.Results.Freedoms);
    state.counters["iterations"] = last.Figures.empty() ? 0.0 : last.Figures[0].Iterations;
    double iterating = 0.0, peak = 0.0;
    for (const StageFigures& stage : last.Results.Stages) {
        const bool iteration = stage.Name.find("iteration") != std::string::npos;
        const double megabytes = static_cast<double>(stage.PeakBytes) / 1048576.0;
        if (iteration) {
            iterating += stage.Seconds;
            peak = megabytes;
            continue;
        }
        const std::string name = stage.Name.substr(stage.Name.find(": ") == std::string::npos ? 0 : stage.Name.find(": ") + 2);
        state.counters[name + "_s"] = stage.Seconds;
        state.counters[name + "_peak_MB"] = megabytes;
    }
    state.counters["iterations_s"] = iterating;
    state.counters["iterations_peak_MB"] = peak;
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119.
BENCHMARK_CAPTURE(BM_SecondOrderOfSpaceFrame, members_2000, 21, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondOrderOfSpaceFrame, members_20000, 59, 10)->Unit(benchmark::kMillisecond);
