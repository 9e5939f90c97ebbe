// The drawing library as a report embeds it: an <svg> element alone for an
// HTML page, the same picture on a cairo surface of the caller's, and the
// refusals told before anything is drawn.
#include <cairo.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/draw/drawing.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "shell/program_state.h"

namespace {

// A cantilever of two members, fixed at node 1, loaded at its tip.
const char* Cantilever = R"({"program": "rigid2d", "header": {"jobName": "Cantilever", "jobNumber": "C-1"},
  "nodes": [{"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["2", "0"]}, {"node": 3, "cells": ["4", "0"]}],
  "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1, "ratios": ["", ""]},
               {"element": 2, "node1": 2, "node2": 3, "property": 1, "family": 2, "ratios": ["", ""]}],
  "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "9.3E-03", "1.9E-04", "", "", ""]}],
  "supports": [{"node": 1, "cells": ["D", "D", "D"]}],
  "loadCases": [{"case": 2, "nodeLoads": [{"node": 3, "cells": ["0", "-10", "0"]}]}]})";

class DrawLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        JobModel read;
        std::string refusal;
        ASSERT_TRUE(ReadModel(Cantilever, read, refusal, true)) << refusal;
        model = LargeModelOf(read);
    }
    void TearDown() override { ResetProgramState(); }
    LargeModel model;
};

TEST_F(DrawLibrary, AnSvgElementForAPageAndTheSamePictureOnCairo)
{
    DrawOptions options;
    options.Standalone = false;
    options.LoadCase = 2;
    options.Width = 400;
    options.Height = 300;
    std::ostringstream svg;
    DrawSvg(model, nullptr, options, svg);
    const std::string text = svg.str();
    EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"", 0), 0u) << text.substr(0, 120);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
    EXPECT_NE(text.find(">10.00 kN</text>"), std::string::npos);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    DrawOnCairo(model, nullptr, options, cr);
    cairo_surface_flush(surface);
    // The sheet is painted white and drawn on; the caller's source is back.
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int inked = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) inked += pixels[y * stride + 4 * x] < 200;
    EXPECT_GT(inked, 100) << "the members, the support and the load";
    double r = 0, g = 0, b = 0, a = 0;
    cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a);
    EXPECT_EQ(b, 1.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST_F(DrawLibrary, RefusalsNameWhatIsWrong)
{
    PictureResults results;
    DrawOptions options;
    EXPECT_EQ(DrawingRefusal(model, nullptr, options), "");
    options.Diagram = "Mz";
    EXPECT_EQ(DrawingRefusal(model, &results, options), "no component Mz in rigid2d: one of Fx, Fz, My");
    options.Diagram = "My";
    EXPECT_EQ(DrawingRefusal(model, nullptr, options), "a diagram needs results");
    options.Diagram.clear();
    options.LoadCase = 3;
    EXPECT_EQ(DrawingRefusal(model, nullptr, options), "the model has no load case 3 (it has 1 to 2)");
    options.LoadCase = 0;
    options.Width = 20;
    EXPECT_NE(DrawingRefusal(model, nullptr, options), "");
    EXPECT_EQ(DiagramComponents(*model.Profile), (std::vector<std::string>{"Fx", "Fz", "My"}));
}

}  // namespace
