// vardo report for generated space frames of about 2000, 20000 and 100000
// members (two load cases): the time to write the HTML (the analysis done
// beforehand, outside the timing; its own figures are the sparse analysis
// benchmark's), with the tables the report writes by default (past 2000
// members the extremes only) and, at 2000 members, with every table; and
// the time headless Chromium takes from the navigation to the 3D view
// drawn, through the tests' browser check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "companion/model/companion_reports.h"
#include "companion/model/model_generator.h"
#include "companion/report/html_report.h"
#include "companion/report/report_data.h"
#include "host/companion/companion_host.h"
#include "shell/program_state.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    fs::path folder;
    std::unique_ptr<ReportData> data;
};

// The frame analysed once for all the benchmarks that use it.
const Frame& AnalysedFrame(int storeys, int bays)
{
    static std::map<std::pair<int, int>, Frame> frames;
    Frame& frame = frames[{storeys, bays}];
    if (frame.data) return frame;
    frame.folder = fs::temp_directory_path() / ("vardo-report-benchmark-" + std::to_string(storeys) + "x" + std::to_string(bays));
    fs::create_directories(frame.folder);
    const fs::path model = frame.folder / "frame.json";
    std::ofstream(model) << GenerateModel({GeneratedKind::SpaceFrame, storeys, bays, 2}).dump();
    ResetProgramState();
    static std::ostringstream told;
    InstallCompanionReports(told, false);
    ReportRequest request;
    request.Input = model.string();
    frame.data = std::make_unique<ReportData>();
    bool writable = false;
    if (GatherModelReport(request, *frame.data, writable) != ExitClean) frame.data.reset();
    return frame;
}

void BM_ReportHtml(benchmark::State& state, int storeys, int bays, bool everyTable)
{
    const Frame& frame = AnalysedFrame(storeys, bays);
    if (!frame.data) {
        state.SkipWithError("the frame could not be analysed");
        return;
    }
    std::set<std::string> tables = DefaultReportTables(*frame.data);
    if (everyTable) tables = {ReportTableNames().begin(), ReportTableNames().end()};
    const fs::path html = frame.folder / (everyTable ? "every.html" : "report.html");
    for (auto _ : state) {
        std::ofstream out(html, std::ios::binary);
        WriteHtmlReport(*frame.data, tables, false, out);
    }
    state.counters["members"] = static_cast<double>(frame.data->Model.Elements.size());
    state.counters["html_MB"] = static_cast<double>(fs::file_size(html)) / 1048576.0;
}

// The browser check's seconds from the navigation to the view drawn, for
// the report the benchmark above wrote by default.
void BM_ReportOpensInBrowser(benchmark::State& state, int storeys, int bays)
{
    const Frame& frame = AnalysedFrame(storeys, bays);
    const fs::path html = frame.folder / "report.html";
    if (!frame.data || !fs::exists(html)) {
        state.SkipWithError("no report written");
        return;
    }
    const fs::path check = fs::path(__FILE__).parent_path().parent_path() / "tests" / "report" / "browser_check.py";
    const std::string command = "/usr/bin/python3 '" + check.string() + "' chromium '" + html.string() + "' --time";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = -1.0;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1.0;
        if (pipe != nullptr) pclose(pipe);
        if (seconds < 0.0) {
            state.SkipWithError("the browser check did not run (chromium, python3-websocket)");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["members"] = static_cast<double>(frame.data->Model.Elements.size());
}

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78 over
// 20 x 20: 99918 (the sparse analysis benchmark's frames).
BENCHMARK_CAPTURE(BM_ReportHtml, members_2000, 21, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportHtml, members_2000_every_table, 21, 5, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportHtml, members_20000, 59, 10, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportHtml, members_100000, 78, 20, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ReportOpensInBrowser, members_2000, 21, 5)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportOpensInBrowser, members_20000, 59, 10)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportOpensInBrowser, members_100000, 78, 20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
