// The tables along the members (vardo results --table along and --table
// extremes) of generated space frames of about 2000 and 20000 members and
// two load cases, the analysis done before: the time to compute each
// table's rows, every member and load case.
#include <benchmark/benchmark.h>

#include "companion/results/large_results.h"
#include "generated_frame.h"

namespace {

void BM_AlongTable(benchmark::State& state, int storeys, int bays, ResultsTable table)
{
    const GeneratedFrame& frame = FrameInMemory(storeys, bays, 2, true);
    if (!frame.Ready) {
        state.SkipWithError("the frame could not be analysed");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        OwnedTable owned;
        const ResultsRows made = LargeAlongRows(frame.Model, frame.Results, table, 11, owned);
        rows = made.Tables.front().Rows;
        benchmark::DoNotOptimize(owned.Values.data());
    }
    state.counters["members"] = static_cast<double>(frame.Model.Elements.size());
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119.
BENCHMARK_CAPTURE(BM_AlongTable, extremes_2000, 21, 5, ResultsTable::Extremes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlongTable, along_2000, 21, 5, ResultsTable::Along)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlongTable, extremes_20000, 59, 10, ResultsTable::Extremes)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_AlongTable, along_20000, 59, 10, ResultsTable::Along)->Unit(benchmark::kMillisecond)->Repetitions(3);
