// The tables along the members (vardo results --table along and --table
// extremes) of generated space frames of about 2000 and 20000 members and
// two load cases, the analysis done before: the time to compute each
// table's rows, every member and load case.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "companion/results/large_results.h"
#include "companion/solve/large_analysis.h"
#include "shell/program_state.h"

namespace {

struct Frame {
    LargeModel model;
    LargeResults results;
    bool solved = false;
};

const Frame& AnalysedFrame(int storeys, int bays)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Frame>> frames;
    std::unique_ptr<Frame>& frame = frames[{storeys, bays}];
    if (frame) return *frame;
    frame = std::make_unique<Frame>();
    ResetProgramState();
    JobModel read;
    std::string refusal;
    if (!ReadModel(GenerateModel({GeneratedKind::SpaceFrame, storeys, bays, 2}).dump(), read, refusal, true)) return *frame;
    frame->model = LargeModelOf(read);
    ModelFindings findings;
    if (!CheckLargeModel(read, frame->model, findings)) return *frame;
    frame->results = AnalyseLargeModel(frame->model, findings);
    frame->solved = frame->results.Solved;
    return *frame;
}

void BM_AlongTable(benchmark::State& state, int storeys, int bays, ResultsTable table)
{
    const Frame& frame = AnalysedFrame(storeys, bays);
    if (!frame.solved) {
        state.SkipWithError("the frame could not be analysed");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        OwnedTable owned;
        const ResultsRows made = LargeAlongRows(frame.model, frame.results, table, 11, owned);
        rows = made.Tables.front().Rows;
        benchmark::DoNotOptimize(owned.Values.data());
    }
    state.counters["members"] = static_cast<double>(frame.model.Elements.size());
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119.
BENCHMARK_CAPTURE(BM_AlongTable, extremes_2000, 21, 5, ResultsTable::Extremes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlongTable, along_2000, 21, 5, ResultsTable::Along)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlongTable, extremes_20000, 59, 10, ResultsTable::Extremes)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_AlongTable, along_20000, 59, 10, ResultsTable::Along)->Unit(benchmark::kMillisecond)->Repetitions(3);
