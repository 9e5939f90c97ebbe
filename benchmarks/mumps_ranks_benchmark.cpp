// Whole runs of `mpirun -np N vardo analyse MODEL.json --solver mumps` on
// generated space frames of about 20000 and 100000 members with 30 load
// cases, on 1, 2 and 4 processes of this machine, the results written as
// HDF5 so that the solution's share shows: the wall time, the solver's
// stages (ordering, factorisation, solution) and the peak memory of each
// process; beside them the same model on CHOLMOD in one process.
#ifdef VARDO_MUMPS

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/temp_directory.h"

#include "frame_model_file.h"
#include "stage_lines.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double Seconds = 0.0, SolverSeconds = 0.0;
    std::vector<double> PeaksMB;   // per process
    bool Done = false;
};

// One run on ranks processes (0: CHOLMOD, the sparse solver).
Run Analyse(const test::TempDirectory& dir, const std::string& model, int ranks)
{
    const std::string err = dir.File("stderr.txt");
    std::string command = "'" VARDO_COMPANION "' analyse '" + model + "' --format hdf5 -o '" + dir.File("results.h5") + "'";
    if (ranks == 0) command += " --solver sparse";
    else
        command = "'" VARDO_MPIRUN "' -np " + std::to_string(ranks) + " --oversubscribe" + (geteuid() == 0 ? " --allow-run-as-root" : "") +
                  " " + command + " --solver mumps";
    Run run;
    const auto started = Clock::now();
    const int status = std::system((command + " 2>'" + err + "'").c_str());
    run.Seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.Done = status == 0;
    const std::string figures = test::FileText(err);
    const StageLine solver = SolverShare(StageLines(figures));
    run.SolverSeconds = solver.Seconds;
    std::smatch each;
    if (std::regex_search(figures, each, std::regex("peak of each process([0-9. ]+) MB"))) {
        std::istringstream peaks(each[1].str());
        for (double mb = 0.0; peaks >> mb;) run.PeaksMB.push_back(mb);
    } else {
        run.PeaksMB.push_back(solver.PeakMB);
    }
    return run;
}

void BM_MumpsRanks(benchmark::State& state, Frame frame, int ranks)
{
    test::TempDirectory dir;
    const std::string model = ModelFile(dir, frame);
    Run run;
    for (auto _ : state) {
        run = Analyse(dir, model, ranks);
        if (!run.Done) state.SkipWithError("vardo analyse failed");
        state.SetIterationTime(run.Seconds);
    }
    state.counters["solver_s"] = run.SolverSeconds;
    for (size_t r = 0; r < run.PeaksMB.size(); ++r) state.counters["peak_MB_" + std::to_string(r)] = run.PeaksMB[r];
}

// 59 storeys over 10 x 10 bays: 20119 members; 78 over 20 x 20: 99918.
constexpr Frame Members20000{59, 10}, Members100000{78, 20};

}  // namespace

BENCHMARK_CAPTURE(BM_MumpsRanks, members_20000_cholmod, Members20000, 0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_20000_ranks_1, Members20000, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_20000_ranks_2, Members20000, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_20000_ranks_4, Members20000, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_100000_cholmod, Members100000, 0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_100000_ranks_1, Members100000, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_100000_ranks_2, Members100000, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MumpsRanks, members_100000_ranks_4, Members100000, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

#endif
