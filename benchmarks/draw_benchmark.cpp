// vardo draw of generated space frames of about 2000, 20000 and 100000
// members: the structure with the loads of load case 2, and the diagram of
// My for that case, each written to its file as SVG, PDF and PNG (A4, PNG at
// 150 dots an inch). The model is read and analysed once, outside the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "companion/draw/drawing.h"
#include "companion/draw/picture_results.h"
#include "generated_frame.h"
#include "host/hardcopy/drawing_file.h"
#include "support/temp_directory.h"

namespace {

void BM_Draw(benchmark::State& state, int storeys, int bays, hardcopy::DrawingFormat format, bool diagram)
{
    const GeneratedFrame& frame = FrameInMemory(storeys, bays, 2, true);
    PictureResults case2;
    ResultSelection selection;
    selection.Case = 2;
    std::string error;
    if (!frame.Ready || !ResultsFromAnalysis(frame.Results, frame.Model, selection, case2, error)) {
        state.SkipWithError("the frame could not be analysed");
        return;
    }
    test::TempDirectory dir;
    DrawOptions options;
    if (format == hardcopy::DrawingFormat::Png) {
        options.Width = 1754;
        options.Height = 1240;
    }
    options.LoadCase = diagram ? 0 : 2;
    options.Diagram = diagram ? "My" : "";
    const PictureResults* results = diagram ? &case2 : nullptr;
    const std::string path = dir.File(format == hardcopy::DrawingFormat::Svg   ? "frame.svg"
                                      : format == hardcopy::DrawingFormat::Pdf ? "frame.pdf"
                                                                               : "frame.png");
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
// 20 x 20: 99918. Each frame's drawings one after another, the frame held
// for them all.
#define VARDO_DRAW_FRAME(size, storeys, bays, ...)                                                                         \
    BENCHMARK_CAPTURE(BM_Draw, loads_svg_##size, storeys, bays, DrawingFormat::Svg, false)__VA_ARGS__;                    \
    BENCHMARK_CAPTURE(BM_Draw, loads_pdf_##size, storeys, bays, DrawingFormat::Pdf, false)__VA_ARGS__;                    \
    BENCHMARK_CAPTURE(BM_Draw, loads_png_##size, storeys, bays, DrawingFormat::Png, false)__VA_ARGS__;                    \
    BENCHMARK_CAPTURE(BM_Draw, diagram_svg_##size, storeys, bays, DrawingFormat::Svg, true)__VA_ARGS__;                   \
    BENCHMARK_CAPTURE(BM_Draw, diagram_pdf_##size, storeys, bays, DrawingFormat::Pdf, true)__VA_ARGS__

VARDO_DRAW_FRAME(2000, 21, 5, ->Unit(benchmark::kMillisecond));
VARDO_DRAW_FRAME(20000, 59, 10, ->Unit(benchmark::kMillisecond));
VARDO_DRAW_FRAME(100000, 78, 20, ->Unit(benchmark::kMillisecond)->Iterations(3));
