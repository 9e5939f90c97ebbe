// vardo-plot: what the programs sent to the plotter, drawn on an A4 sheet
// as SVG or PDF, fitted to the sheet or at the plotter's own scale.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>

#include "host/hardcopy/hpgl_plotter.h"
#include "host/hardcopy/monospace_font.h"
#include "host/hardcopy/plot_drawing.h"
#include "host/hardcopy/sink_bytes.h"

namespace {

constexpr int Failure = 1;

bool EndsWith(std::string name, const std::string& suffix) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the HP-GL the VARDO programs sent to the plotter on an A4 sheet, everything it drew\n"
                 "fitted to the sheet: pens as colours, labels as text."};
    std::string sink, output;
    bool trueScale = false;
    app.add_option("SINK", sink, "the plotter output (PLOTTER.PLT, or - for standard input)")->required();
    app.add_option("-o,--output", output, "the drawing to write, FILE.svg or FILE.pdf")->required();
    app.add_flag("--true-scale", trueScale,
                 "the plotter's own scale instead, where the axis symbol and the family label fall off the sheet");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : Failure;
    }
    hardcopy::PlotFile kind = hardcopy::PlotFile::Svg;
    if (EndsWith(output, ".pdf")) {
        kind = hardcopy::PlotFile::Pdf;
    } else if (!EndsWith(output, ".svg")) {
        std::cerr << "vardo-plot: " << output << ": the drawing's name must end in .svg or .pdf\n";
        return Failure;
    }

    std::string bytes, error;
    if (!hardcopy::ReadSinkBytes(sink, bytes, error)) {
        std::cerr << "vardo-plot: " << error << "\n";
        return Failure;
    }
    const hardcopy::PlottedSheet sheet = hardcopy::PlotCommands(bytes);
    if (sheet.unknown.count > 0)
        std::cerr << "vardo-plot: warning: " << sheet.unknown.count
                  << " commands the plotter does not know or cannot carry out were ignored ("
                  << sheet.unknown.Listed() << ")\n";
    if (sheet.withoutPen > 0)
        std::cerr << "vardo-plot: warning: " << sheet.withoutPen
                  << " lines, circles or labels came with no pen selected and are not drawn\n";
    if (!sheet.truncation.empty())
        std::cerr << "vardo-plot: warning: " << sheet.truncation << "; what came before it is drawn\n";
    if (sheet.strokes.empty() && sheet.circles.empty() && sheet.labels.empty()) {
        std::cerr << "vardo-plot: " << (sink == "-" ? "standard input" : sink) << " holds nothing that draws\n";
        return Failure;
    }
    bool written = false;
    {
        const hardcopy::MonospaceFont font;
        if (!font.Substitute().empty())
            std::cerr << "vardo-plot: warning: DejaVu Sans Mono not found; " << font.Substitute() << " is used\n";
        written = hardcopy::WritePlotDrawing(
            sheet, font, kind, trueScale ? hardcopy::PlotScale::TrueScale : hardcopy::PlotScale::FitSheet, output, error);
    }
    hardcopy::ReleaseFontCaches();
    if (!written) {
        std::cerr << "vardo-plot: " << error << "\n";
        return Failure;
    }
    return 0;
}
