// vardo analyse --second-order on generated space frames of about 2000,
// 20000 and 100000 members, one combination of the self weight and the side load: the
// time of each stage (assembly, ordering, the first factorisation, the
// first-order solution, all the iterations together, the end forces) and
// the peak memory of the run at the end of each.
#include <benchmark/benchmark.h>

#include <string>

#include "companion/solve/second_order.h"
#include "generated_frame.h"

namespace {

void BM_SecondOrderOfSpaceFrame(benchmark::State& state, int storeys, int bays)
{
    const GeneratedFrame& frame = FrameInMemory(storeys, bays, 2, false);
    if (!frame.Ready) {
        state.SkipWithError("the frame could not be read");
        return;
    }
    const std::vector<std::vector<CombinationTerm>> combination = {{{1, 1.2}, {2, 1.5}}};
    SecondOrderResults last;
    for (auto _ : state) {
        state.PauseTiming();
        StartPeakMemory();
        state.ResumeTiming();
        ModelFindings findings;
        last = AnalyseSecondOrder(frame.Model, combination, findings);
        if (last.End != SecondOrderEnd::Converged) state.SkipWithError("no second-order results");
    }
    state.counters["members"] = static_cast<double>(frame.Model.Elements.size());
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

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78
// over 20 x 20: 99918.
BENCHMARK_CAPTURE(BM_SecondOrderOfSpaceFrame, members_2000, 21, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondOrderOfSpaceFrame, members_20000, 59, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondOrderOfSpaceFrame, members_100000, 78, 20)->Unit(benchmark::kMillisecond)->Iterations(1);
