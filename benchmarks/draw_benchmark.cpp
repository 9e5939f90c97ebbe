// vardo draw of generated space frames of about 2000, 20000 and 100000
// members: the structure with the loads of load case 2, and the diagram of
// My for that case, each written to its file as SVG, PDF and PNG (A4, PNG at
// 150 dots an inch). The model is read and analysed once, outside the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "companion/draw/drawing.h"
#include "companion/draw/picture_results.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "companion/solve/large_analysis.h"
#include "host/hardcopy/drawing_file.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace {

struct Frame {
    LargeModel Model;
    PictureResults Case2;
};

// Each frame read and analysed once for all the benchmarks that draw it.
const Frame& FrameOf(int storeys, int bays)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Frame>> frames;
    std::unique_ptr<Frame>& frame = frames[{storeys, bays}];
    if (frame) return *frame;
    frame = std::make_unique<Frame>();
    ResetProgramState();
    JobModel read;
    std::string refusal;
    ReadModel(GenerateModel({GeneratedKind::SpaceFrame, storeys, bays, 2}).dump(), read, refusal, true);
    UseProfile(*read.Profile);
    frame->Model = LargeModelOf(read);
    ModelFindings findings;
    const LargeResults results = AnalyseLargeModel(frame->Model, findings);
    ResultSelection selection;
    selection.Case = 2;
    ResultsFromAnalysis(results, frame->Model, selection, frame->Case2, refusal);
    return *frame;
}

void BM_Draw(benchmark::State& state, int storeys, int bays, hardcopy::DrawingFormat format, bool diagram)
{
    const Frame& frame = FrameOf(storeys, bays);
    test::TempDirectory dir;
    DrawOptions options;
    if (format == hardcopy::DrawingFormat::Png) {
        options.Width = 1754;
        options.Height = 1240;
    }
    options.LoadCase = diagram ? 0 : 2;
    options.Diagram = diagram ? "My" : "";
    const PictureResults* results = diagram ? &frame.Case2 : nullptr;
    const std::string path = dir.File(format == hardcopy::DrawingFormat::Svg   ? "frame.svg"
                                      : format == hardcopy::DrawingFormat::Pdf ? "frame.pdf"
                                                                               : "frame.png");
    std::string error;
    for (auto _ : state) {
        const bool written =
            format == hardcopy::DrawingFormat::Svg
                ? hardcopy::WriteSvgFile(path, [&](std::ostream& out) { DrawSvg(frame.Model, results, options, out); }, error)
                : hardcopy::WriteCairoFile(format, path, options.Width, options.Height,
                                           [&](cairo_t* cr) { DrawOnCairo(frame.Model, results, options, cr); }, error);
        if (!written) state.SkipWithError(error.c_str());
    }
    state.counters["members"] = static_cast<double>(frame.Model.Elements.size());
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
}

using hardcopy::DrawingFormat;

}  // namespace

// 21 storeys over 5 x 5 bays: 2016 members; 59 over 10 x 10: 20119; 78 over
// 20 x 20: 99918.
#define VARDO_DRAW_SIZES(name, format, diagram)                                                                   \
    BENCHMARK_CAPTURE(BM_Draw, name##_2000, 21, 5, format, diagram)->Unit(benchmark::kMillisecond);               \
    BENCHMARK_CAPTURE(BM_Draw, name##_20000, 59, 10, format, diagram)->Unit(benchmark::kMillisecond);             \
    BENCHMARK_CAPTURE(BM_Draw, name##_100000, 78, 20, format, diagram)->Unit(benchmark::kMillisecond)->Iterations(3)

VARDO_DRAW_SIZES(loads_svg, DrawingFormat::Svg, false);
VARDO_DRAW_SIZES(loads_pdf, DrawingFormat::Pdf, false);
VARDO_DRAW_SIZES(loads_png, DrawingFormat::Png, false);
VARDO_DRAW_SIZES(diagram_svg, DrawingFormat::Svg, true);
VARDO_DRAW_SIZES(diagram_pdf, DrawingFormat::Pdf, true);
