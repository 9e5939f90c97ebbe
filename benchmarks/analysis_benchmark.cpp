// The analysis of models at the solver's capacity in every structure type:
// the data check, results file created and pre-sized, prefront, forward
// elimination, back substitution with member forces, files closed and the
// scratch files erased. Each run also says how many calls it made to the
// host's file system, where the emulated DOS spends what the solver does not.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analysis_session.h"
#include "analysis/frontal_solver.h"
#include "analysis/member_forces.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "devices/display.h"
#include "input/data_check_window.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/file_system.h"

namespace {

struct CapacityModel {
    const char* program;
    int columns, rows;     // nodes of the mesh; the front spans about a row of it
    int loadCases = 30;
};

// A mesh of nodes `columns` wide with members along both directions and a
// diagonal in every bay, the first row supported. `restrainedOutOfPlane`
// cells fix what a flat model of the type cannot carry.
test::TestJob MeshJob(const CapacityModel& model) {
    test::TestJob job;
    job.program = model.program;
    job.loadCases = model.loadCases;
    const std::string program = model.program;
    const bool threeD = program == "rigid3d" || program == "pin3d";
    auto node = [&](int c, int r) { return r * model.columns + c + 1; };
    for (int r = 0; r < model.rows; ++r)
        for (int c = 0; c < model.columns; ++c) {
            const std::string x = std::to_string(c), y = std::to_string(r);
            job.coords.push_back(threeD ? test::Rows::value_type{x, y, "0"} : test::Rows::value_type{x, y, ""});
        }
    for (int r = 0; r < model.rows; ++r)
        for (int c = 0; c < model.columns; ++c) {
            auto add = [&](int a, int b) { job.elements.push_back({std::to_string(a), std::to_string(b), "1", "1"}); };
            if (c + 1 < model.columns) add(node(c, r), node(c + 1, r));
            if (r + 1 < model.rows) add(node(c, r), node(c, r + 1));
            if (c + 1 < model.columns && r + 1 < model.rows) add(node(c + 1, r + 1), node(c, r));
        }
    const int dof = program == "rigid3d" ? 6 : program == "pin2d" ? 2 : 3;
    if (program == "rigid3d") job.props = {{"2.1E8", "8.0E7", "78.5", "0.01", "1.0E-5", "8.0E-5", "", "", "", "2.0E-5"}};
    if (program == "grid2d") job.props = {{"2.1E8", "8.0E7", "78.5", "0.01", "1.0E-5", "8.0E-5"}};
    if (program == "rigid2d") job.props = {{"2.1E8", "78.5", "0.01", "8.0E-5"}};
    if (program == "pin3d" || program == "pin2d") job.props = {{"2.1E8", "78.5", "0.01"}};
    for (int c = 0; c < model.columns; ++c) job.supports.push_back(test::Rows::value_type(1 + dof, "D"));
    for (int c = 0; c < model.columns; ++c) job.supports[c][0] = std::to_string(node(c, 0));
    // A flat space truss has no stiffness across its plane: hold every node there.
    if (program == "pin3d")
        for (int n = model.columns + 1; n <= model.columns * model.rows; ++n)
            job.supports.push_back({std::to_string(n), "", "", "D"});
    const int elements = static_cast<int>(job.elements.size());
    for (int lc = 2; lc <= model.loadCases; ++lc) {
        const std::string top = std::to_string(model.columns * model.rows - lc % model.columns);
        job.nodeLoads[lc] = {test::Rows::value_type(1 + dof, std::to_string(lc))};
        job.nodeLoads[lc][0][0] = top;
        job.elementLoads[lc] = {{std::to_string(1 + lc * 7 % elements), "-1.5"},
                                {std::to_string(1 + lc * 13 % elements), "10", "0.3"}};
    }
    return job;
}

void BM_AnalysisAtCapacity(benchmark::State& state, CapacityModel model) {
    test::AnalysisSession session(MeshJob(model));
    InitDisplay();
    OpenTableFiles();
    Analysis.WorkArea = std::make_unique<WorkAreaBlock>();
    uint64_t hostCalls = 0;
    for (auto _ : state) {
        const uint64_t before = pc::HostFileSystemCalls();
        int16_t choice = 0;
        if (CheckData(6, choice).ErrorCode != 0) state.SkipWithError("the data check failed");
        PushWindow(6, 1, 13, 43, true);
        Analysis.AnalysisFailed = false;
        SolveJob();
        if (Analysis.AnalysisFailed) state.SkipWithError("the analysis failed");
        PopWindow();
        hostCalls = pc::HostFileSystemCalls() - before;
    }
    CloseJob();
    // The data check's own message waits for a key once a run; any other
    // wait was an error box.
    if (session.host.screens.size() > static_cast<size_t>(state.iterations()))
        state.SkipWithError("the analysis reported errors");
    state.counters["elements"] = JobHeader.ElementCount;
    state.counters["front"] = Frontal.FrontWidth;
    state.counters["host_calls"] = static_cast<double>(hostCalls);
}

// Largest front each type accepts with 30 load cases: pin2d 71, grid2d,
// rigid2d and pin3d 70, rigid3d 68.
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, pin2d, CapacityModel{"pin2d", 33, 21})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, pin3d, CapacityModel{"pin3d", 21, 23})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, rigid2d, CapacityModel{"rigid2d", 21, 23})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, rigid2d_one_case, CapacityModel{"rigid2d", 21, 23, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, grid2d, CapacityModel{"grid2d", 21, 23})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalysisAtCapacity, rigid3d, CapacityModel{"rigid3d", 9, 31})->Unit(benchmark::kMillisecond);

}  // namespace
