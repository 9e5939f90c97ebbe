// Whole runs of `vardo analyse MODEL.json -o results.json` (every table as
// JSON) on generated space frames of about 20000 and 100000 members with 30
// load cases, on every usable processor and on two (taskset -c 0,1): the
// wall time and peak memory of the process beside CHOLMOD's own share of
// the same run (its ordering, factorisation and solution stage lines), and
// their ratio. Beside them the limits of the stages at either end: the
// model's text through the JSON parser alone (no document built) and
// through the reader, its cells turned into numbers and its data check, and
// the results' bytes written from memory to a file beside them.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "support/file_contents.h"
#include "support/temp_directory.h"

#include "frame_model_file.h"
#include "stage_lines.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Run {
    double Seconds = 0.0, PeakMB = 0.0, CholmodSeconds = 0.0;
    std::map<std::string, StageLine> Stages;   // by the stage lines' names
    bool Done = false;
};

// vardo analyse of the model, on processors 0 and 1 alone when two.
Run AnalyseProcess(const test::TempDirectory& dir, const std::string& model, bool two)
{
    const std::string err = dir.File("stderr.txt");
    std::vector<std::string> arguments;
    if (two) arguments = {"taskset", "-c", "0,1"};
    arguments.insert(arguments.end(), {VARDO_COMPANION, "analyse", model, "-o", dir.File("results.json")});
    Run run;
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(err.c_str(), "w", stderr);
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.Seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.PeakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.Done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.Stages = StageLines(test::FileText(err));
    run.CholmodSeconds = SolverShare(run.Stages).Seconds;
    return run;
}

void BM_WholeRun(benchmark::State& state, Frame frame, bool two)
{
    test::TempDirectory dir;
    const std::string model = ModelFile(dir, frame);
    Run run;
    for (auto _ : state) {
        run = AnalyseProcess(dir, model, two);
        if (!run.Done) state.SkipWithError("vardo analyse failed");
        state.SetIterationTime(run.Seconds);
    }
    state.counters["peak_MB"] = run.PeakMB;
    state.counters["cholmod_s"] = run.CholmodSeconds;
    state.counters["ratio"] = run.Seconds / run.CholmodSeconds;
    state.counters["results_MB"] = static_cast<double>(fs::file_size(dir.File("results.json"))) / 1048576.0;
    // Each stage's line, its name's blanks as underscores.
    for (const auto& [name, line] : run.Stages) {
        std::string counter = name;
        std::replace(counter.begin(), counter.end(), ' ', '_');
        state.counters[counter + "_s"] = line.Seconds;
    }
}

// The parser's own pace: the model's text through a handler that keeps
// nothing.
struct Nothing : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_ModelThroughTheParserAlone(benchmark::State& state, Frame frame)
{
    test::TempDirectory dir;
    const std::string text = test::FileText(ModelFile(dir, frame));
    for (auto _ : state) {
        Nothing nothing;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &nothing));
    }
    state.counters["model_MB"] = static_cast<double>(text.size()) / 1048576.0;
}

// The reader on the same text: the model built as the text streams by.
void BM_ModelThroughTheReader(benchmark::State& state, Frame frame)
{
    test::TempDirectory dir;
    const std::string text = test::FileText(ModelFile(dir, frame));
    for (auto _ : state) {
        JobModel model;
        std::string refusal;
        if (!ReadModel(text, model, refusal, true)) state.SkipWithError(refusal.c_str());
    }
    state.counters["model_MB"] = static_cast<double>(text.size()) / 1048576.0;
}

// The reader's cells turned into the model's numbers.
void BM_ModelCellsToNumbers(benchmark::State& state, Frame frame)
{
    test::TempDirectory dir;
    JobModel cells;
    std::string refusal;
    if (!ReadModel(test::FileText(ModelFile(dir, frame)), cells, refusal, true)) state.SkipWithError(refusal.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(LargeModelOf(cells));
}

// The data check of the model from its cells and numbers.
void BM_ModelDataCheck(benchmark::State& state, Frame frame)
{
    test::TempDirectory dir;
    JobModel cells;
    std::string refusal;
    if (!ReadModel(test::FileText(ModelFile(dir, frame)), cells, refusal, true)) state.SkipWithError(refusal.c_str());
    const LargeModel model = LargeModelOf(cells);
    for (auto _ : state) {
        ModelFindings findings;
        if (!CheckLargeModel(cells, model, findings)) state.SkipWithError("the data check failed");
    }
}

// The results' bytes (of one run) written again from memory beside them,
// on processors 0 and 1 alone when two, as the run on two is.
void BM_ResultsBytesFromMemory(benchmark::State& state, Frame frame, bool two)
{
    test::TempDirectory dir;
    if (!AnalyseProcess(dir, ModelFile(dir, frame), false).Done) state.SkipWithError("vardo analyse failed");
    const std::string bytes = test::FileText(dir.File("results.json"));
    cpu_set_t before;
    CPU_ZERO(&before);
    sched_getaffinity(0, sizeof before, &before);
    if (two) {
        cpu_set_t pair;
        CPU_ZERO(&pair);
        CPU_SET(0, &pair);
        CPU_SET(1, &pair);
        sched_setaffinity(0, sizeof pair, &pair);
    }
    for (auto _ : state) {
        std::ofstream out(dir.File("again.json"), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) state.SkipWithError("the bytes cannot be written");
    }
    sched_setaffinity(0, sizeof before, &before);
    state.counters["results_MB"] = static_cast<double>(bytes.size()) / 1048576.0;
}

// 59 storeys over 10 x 10 bays: 20119 members; 78 over 20 x 20: 99918.
constexpr Frame Members20000{59, 10}, Members100000{78, 20};

}  // namespace

BENCHMARK_CAPTURE(BM_WholeRun, members_20000, Members20000, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_WholeRun, members_20000_two_processors, Members20000, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_WholeRun, members_100000, Members100000, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_WholeRun, members_100000_two_processors, Members100000, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ModelThroughTheParserAlone, members_20000, Members20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelThroughTheParserAlone, members_100000, Members100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ModelThroughTheReader, members_20000, Members20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelThroughTheReader, members_100000, Members100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ModelCellsToNumbers, members_20000, Members20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelCellsToNumbers, members_100000, Members100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ModelDataCheck, members_20000, Members20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelDataCheck, members_100000, Members100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ResultsBytesFromMemory, members_20000, Members20000, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ResultsBytesFromMemory, members_20000_two_processors, Members20000, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ResultsBytesFromMemory, members_100000, Members100000, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ResultsBytesFromMemory, members_100000_two_processors, Members100000, true)->Unit(benchmark::kMillisecond)->Iterations(3);
