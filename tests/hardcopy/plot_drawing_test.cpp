// vardo-plot's drawing of a structure the program plotted: in the SVG one
// stroked path for each run of the pen down (glyph outlines apart), in the
// PDF the labels as text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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
// no axis symbol is drawn in the side panel, which lies left of the sheet
// (lines wholly off the sheet leave nothing in the drawing).
std::string PlottedPortal()
{
    test::DrawingJob job(Rigid2dProfile, pc::Adapter::Cga);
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

std::string Written(const std::string& hpgl, hardcopy::PlotFile kind, const std::string& path)
{
    const hardcopy::MonospaceFont font;
    std::string error;
    EXPECT_TRUE(hardcopy::WritePlotDrawing(hardcopy::PlotCommands(hpgl), font, kind, path, error)) << error;
    return path;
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
