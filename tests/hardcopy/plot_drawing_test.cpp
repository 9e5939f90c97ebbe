// vardo-plot's drawing of a structure the program plotted: in the SVG one
// stroked path for each run of the pen down (glyph outlines apart), in the
// PDF the labels as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../drawing/drawing_fixture.h"
#include "drawing/drawing_state.h"
#include "drawing/structure_plot.h"
#include "drawing/view.h"
#include "host/hardcopy/hpgl_plotter.h"
#include "host/hardcopy/monospace_font.h"
#include "host/hardcopy/plot_drawing.h"
#include "poppler_tools.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A portal frame with its element labels, as PlotStructure sends it. On CGA
// no axis symbol is drawn in the side panel, which lies left of the
// drawing window; on EGA it is, with the family label.
std::string PlottedPortal(pc::Adapter adapter = pc::Adapter::Cga)
{
    test::DrawingJob job(Rigid2dProfile, adapter);
    job.SetNodes({{"0", "0"}, {"0", "3"}, {"4", "3"}, {"4", "0"}});
    job.SetElements({{"1", "2"}, {"2", "3"}, {"3", "4"}});
    JobHeader.JobName = "Portal";
    JobHeader.JobNumber = "P-1";
    FitView();
    Drawing.NodeLabelsOn = true;
    Drawing.ElementLabelsOn = true;
    PlotStructure();
    return job.machine.host.serial;
}

std::string Written(const std::string& hpgl, hardcopy::PlotFile kind, const std::string& path,
                    hardcopy::PlotScale scale = hardcopy::PlotScale::FitSheet)
{
    const hardcopy::MonospaceFont font;
    std::string error;
    EXPECT_TRUE(hardcopy::WritePlotDrawing(hardcopy::PlotCommands(hpgl), font, kind, scale, path, error)) << error;
    return path;
}

// The least and the largest x and y of the strokes of an SVG cairo wrote
// (the glyphs' outlines left out), in points.
struct StrokedExtent {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};
StrokedExtent StrokeExtent(std::string svg)
{
    const size_t defs = svg.find("<defs>");
    if (defs != std::string::npos) svg.erase(defs, svg.find("</defs>") - defs);
    StrokedExtent e;
    const std::string path = "<path style=\"fill:none;";
    for (size_t at = svg.find(path); at != std::string::npos; at = svg.find(path, at + 1)) {
        const size_t d = svg.find(" d=\"", at) + 4;
        std::istringstream numbers(svg.substr(d, svg.find('"', d) - d));
        std::string word;
        std::vector<double> xy;
        while (numbers >> word)
            if (word != "M" && word != "L" && word != "C" && word != "Z") xy.push_back(std::stod(word));
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            e.left = std::min(e.left, xy[i]);
            e.right = std::max(e.right, xy[i]);
            e.top = std::min(e.top, xy[i + 1]);
            e.bottom = std::max(e.bottom, xy[i + 1]);
        }
    }
    return e;
}

// By default everything the plot drew is on the sheet inside its margin
// and fills it one way; at the plotter's scale the axis symbol and the
// family label left of the drawing window fall off it.
TEST(PlotDrawing, FittedToTheSheetUnlessTrueScaleIsAsked)
{
    test::TempDirectory dir;
    const std::string hpgl = PlottedPortal(pc::Adapter::Ega);
    const double sheetWidth = 841.89, sheetHeight = 595.28, margin = 10 * 72 / 25.4;

    const StrokedExtent fitted = StrokeExtent(ReadFile(Written(hpgl, hardcopy::PlotFile::Svg, dir.File("fit.svg"))));
    EXPECT_GE(fitted.left, margin - 1);
    EXPECT_LE(fitted.right, sheetWidth - margin + 1);
    EXPECT_GE(fitted.top, margin - 1);
    EXPECT_LE(fitted.bottom, sheetHeight - margin + 1);
    const std::string text = test::BlanksNormalised(
        test::CommandOutput("pdftotext '" + Written(hpgl, hardcopy::PlotFile::Pdf, dir.File("fit.pdf")) + "' - | tr '\\n\\f' '  '"));
    EXPECT_NE(text.find("Fam No = all"), std::string::npos) << text;

    const StrokedExtent plotter = StrokeExtent(ReadFile(
        Written(hpgl, hardcopy::PlotFile::Svg, dir.File("true.svg"), hardcopy::PlotScale::TrueScale)));
    EXPECT_LT(plotter.left, 0) << "the axis symbol lies left of the sheet";
    const std::string cut = test::BlanksNormalised(test::CommandOutput(
        "pdftotext '" + Written(hpgl, hardcopy::PlotFile::Pdf, dir.File("true.pdf"), hardcopy::PlotScale::TrueScale) +
        "' - | tr '\\n\\f' '  '"));
    EXPECT_EQ(cut.find("Fam No = all"), std::string::npos) << cut;
}

TEST(PlotDrawing, SvgHasOneStrokedPathForEachPenDownRun)
{
    test::TempDirectory dir;
    // A node mark as the node labels send it, after the structure.
    const std::string hpgl = PlottedPortal() + "SP6;PU   300.000,   100.000;CI     1.000;SP0;";
    // Each line goes out as PU then PD, and a circle is a run of its own.
    const size_t runs = Occurrences(hpgl, "PD") + Occurrences(hpgl, "CI");
    ASSERT_GE(runs, 4u) << "three elements and a mark";

    std::string svg = ReadFile(Written(hpgl, hardcopy::PlotFile::Svg, dir.File("plot.svg")));
    ASSERT_NE(svg.find("</svg>"), std::string::npos);
    const size_t defs = svg.find("<defs>"), defsEnd = svg.find("</defs>");
    ASSERT_NE(defs, std::string::npos);
    ASSERT_NE(defsEnd, std::string::npos);
    const std::string glyphs = svg.substr(defs, defsEnd - defs);
    svg.erase(defs, defsEnd - defs);
    EXPECT_EQ(Occurrences(svg, "<path"), runs);
    EXPECT_EQ(Occurrences(svg, "<path style=\"fill:none;"), runs);
    // The labels drawn with the font's glyphs, in the pen's colour.
    EXPECT_GT(Occurrences(glyphs, "<symbol"), 0u);
    EXPECT_GT(Occurrences(svg, "<use"), 0u);
}

TEST(PlotDrawing, PdfLabelsAreTextOnAnA4SheetAcross)
{
    test::TempDirectory dir;
    const std::string pdf = Written(PlottedPortal(), hardcopy::PlotFile::Pdf, dir.File("plot.pdf"));
    const std::string text = test::BlanksNormalised(test::CommandOutput("pdftotext '" + pdf + "' - | tr '\\n\\f' '  '"));
    for (const char* label : {"JOB : Portal", "JOB No : P-1"})
        EXPECT_NE(text.find(label), std::string::npos) << label << " in: " << text;
    const std::string info = test::CommandOutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("841.89 x 595.276 pts (A4)"), std::string::npos) << info;
}

}  // namespace
