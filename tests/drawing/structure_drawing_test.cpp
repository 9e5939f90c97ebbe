// The structure drawn from the point table: element lines, node and element
// labels, the family filter, the axis symbol and the plotter output.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "devices/primitives.h"
#include "drawing/structure_drawing.h"
#include "drawing/structure_plot.h"
#include "drawing/view.h"
#include "drawing_fixture.h"
#include "shell/screen_cells.h"
#include "support/named_cases.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

using test::DrawingJob;
using test::LitPixels;
using test::PixelColour;

// The position is written straight into the drawing state, so it is what the drawing routines use
// until something projects the nodes again.
void Place(int node, int16_t x, int16_t y)
{
    Drawing.NodeScreenPos[static_cast<size_t>(node)] = ScreenPoint{x, y};
}

// Node 7 at (300, 100): the label "7" at (293, 92), covering columns 294 to
// 298 and rows 92 to 97; the mark on (299..301, 99..101).
struct NodeLabelCase {
    const char* name;
    pc::Adapter adapter;
    // Switching the labels off takes the number away on each adapter, but the mark stays on EGA
    // and goes on the other two.
    bool markStaysWhenOff;
};

class NodeLabel : public ::testing::TestWithParam<NodeLabelCase> {};

TEST_P(NodeLabel, LabelAboveLeftAndMarkDrawnAndTakenOff)
{
    DrawingJob job(Pin2dProfile, GetParam().adapter);
    // Seven nodes are needed for number 7 to exist. Its single digit keeps the label within one
    // character cell.
    job.SetNodes({{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}, {"6", "0"}});
    Place(7, 300, 100);
    Drawing.NodeLabelsOn = true;
    DrawNodeLabel(TargetScreen, 7);
    // The mark is a filled square of 3 by 3 pixels, hence 9.
    EXPECT_EQ(LitPixels(299, 99, 301, 101), 9);
    EXPECT_GT(LitPixels(294, 92, 298, 97), 0);
    // These two areas lie left of and above the glyph, and the next check covers the strip below
    // it and the columns right of the mark. A label one pixel out of place lights one of them.
    EXPECT_EQ(LitPixels(286, 86, 293, 98) + LitPixels(294, 86, 310, 91), 0) << "label outside its cell";
    EXPECT_EQ(LitPixels(294, 98, 298, 98) + LitPixels(302, 92, 310, 102), 0);
    if (GetParam().adapter == pc::Adapter::Ega) {
        EXPECT_EQ(PixelColour(300, 100), Cyan);
    }

    Drawing.NodeLabelsOn = false;
    // With the labels off this call is not idle: it erases the number that the first call drew.
    DrawNodeLabel(TargetScreen, 7);
    EXPECT_EQ(LitPixels(294, 92, 298, 97), 0);
    EXPECT_EQ(LitPixels(299, 99, 301, 101), GetParam().markStaysWhenOff ? 9 : 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, NodeLabel,
                         ::testing::Values(NodeLabelCase{"Ega", pc::Adapter::Ega, true},
                                           NodeLabelCase{"Cga", pc::Adapter::Cga, false},
                                           NodeLabelCase{"Hercules", pc::Adapter::Hercules, false}),
                         test::CaseName{});

TEST(ElementLabel, SameMidpointWhicheverEndComesFirst)
{
    std::vector<uint8_t> pictures[2];
    for (int order = 0; order < 2; ++order) {
        // A new job in each pass gives the second picture an empty screen to start from. The
        // snapshot has to be taken inside the loop, while that job still exists.
        DrawingJob job(Pin2dProfile);
        job.SetNodes({{"0", "0"}, {"1", "1"}});
        if (order == 0)
            job.SetElements({{"1", "2"}});
        else
            job.SetElements({{"2", "1"}});
        Place(1, 300, 100);
        // Both distances are odd, 11 and 21, so the midpoint needs rounding. Halving the
        // difference from each end would give 300 + 5 = 305 one way and 311 - 5 = 306 the other;
        // both orders must give 305.
        Place(2, 311, 121);
        Drawing.ElementLabelsOn = true;
        DrawElementLabel(TargetScreen, 1);
        // Midpoint (305, 110): "1" at (303, 107), glyph columns 304..308.
        EXPECT_GT(LitPixels(304, 107, 308, 112), 0);
        EXPECT_EQ(LitPixels(290, 100, 303, 120) + LitPixels(309, 100, 320, 120), 0);
        pictures[order] = test::VideoSnapshot();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(MarkUsedNodes, EveryEndOfEveryElementWhateverItsOrder)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}});
    job.SetElements({{"3", "1"}, {"6", "4"}, {"9", "0"}});
    // A mark left from earlier: no element uses node 2, so MarkUsedNodes has to clear it.
    Drawing.UsedNodes[2] = 1;
    MarkUsedNodes();
    // Index 0 is a filler so that the list can be read by node number. Ends 9 and 0 of the last
    // element are no nodes of this job, and 9 must not be marked.
    const std::array<int, 7> expected{0, 1, 0, 1, 1, 0, 1};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Drawing.UsedNodes[static_cast<size_t>(n)], expected[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(Drawing.UsedNodes[9], 0);
}

// Two horizontal elements: family 1 along y = 100, family 2 along y = 200.
void TwoFamilies(DrawingJob& job)
{
    job.SetNodes({{"0", "0"}, {"1", "0"}, {"0", "1"}, {"1", "1"}});
    job.SetElements({{"1", "2", "1", "1"}, {"3", "4", "1", "2"}});
    Place(1, 200, 100);
    Place(2, 400, 100);
    Place(3, 200, 200);
    Place(4, 400, 200);
    // The marks come from the element table, so this has to follow SetElements.
    MarkUsedNodes();
}

TEST(FamilyFilter, OnlyTheChosenFamilyIsDrawnAndLabelled)
{
    DrawingJob job(Pin2dProfile);
    TwoFamilies(job);
    Drawing.FamilyFilter = 2;
    Drawing.ElementLabelsOn = true;
    DrawStructure(TargetScreen);
    // The band from 90 to 110 takes in element 1's label as well as its line, so both must be
    // missing.
    EXPECT_EQ(LitPixels(200, 90, 400, 110), 0);
    // The two end pixels are left out: 201 to 399 is 199 pixels, and an unbroken line lights each
    // of them.
    EXPECT_EQ(LitPixels(201, 200, 399, 200), 199);
    EXPECT_GT(LitPixels(295, 190, 310, 199), 0);   // element 2's label
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 5, 1, 13), "Fam  No =   2");

    // Going back to 0 brings the family 1 line back and changes the side panel to "all", with no
    // other setting touched.
    Drawing.FamilyFilter = 0;
    DrawStructure(TargetScreen);
    EXPECT_EQ(LitPixels(201, 100, 399, 100), 199);
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 5, 1, 13), "Fam  No = all");
}

TEST(DrawStructure, ClearsTheWindowAndDrawsLabelsThatAreOn)
{
    DrawingJob job(Pin2dProfile);
    TwoFamilies(job);
    Display.ClipLeft = 0;
    DrawLine(130, 30, 600, 300);
    // The window's left edge is put back before DrawStructure, which has to clear the old line
    // inside the usual window.
    Display.ClipLeft = 128;
    Drawing.NodeLabelsOn = true;
    // This is set so that the test can see DrawStructure turn it off: the plain structure is drawn
    // without deflections.
    Drawing.DeflectionMode = true;
    DrawStructure(TargetScreen);
    EXPECT_FALSE(Drawing.DeflectionMode);
    EXPECT_EQ(PixelColour(600, 300), 0) << "old drawing left in the window";
    EXPECT_EQ(LitPixels(399, 99, 401, 101), 9);
    EXPECT_GT(LitPixels(390, 92, 394, 97), 0);   // "2" above left of node 2
}

TEST(DrawStructure, DeflectedPositionsWhileDeflectionModeIsOn)
{
    DrawingJob job(Pin2dProfile);
    TwoFamilies(job);
    // Node 2 moves down by 40, so its end of the element is drawn at y 140 while its stored
    // position stays at 100.
    Drawing.DeflectionOffsets[2] = ScreenPoint{0, 40};
    Drawing.DeflectionMode = true;
    // DrawElement is called directly because DrawStructure would switch the deflection mode off
    // first.
    DrawElement(TargetScreen, 1);
    EXPECT_EQ(PixelColour(400, 140), Cyan);
    EXPECT_EQ(PixelColour(400, 100), 0);
    Drawing.DeflectionMode = false;
    EXPECT_EQ(DrawnNodePosition(2).y, 100);
}

TEST(DrawStructure, ElementsWithAnEndThatIsNoNodeAreLeftOut)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}, {"1", "0"}});
    // Each element has one end that is no node: 9 is beyond the two there are, 0 is below the
    // first and "x" is no number. The other end is valid, so a half-checked element would still
    // light something.
    job.SetElements({{"1", "9"}, {"0", "2"}, {"x", "1"}});
    Place(1, 200, 100);
    Place(2, 400, 100);
    Drawing.ElementLabelsOn = true;
    DrawStructure(TargetScreen);
    EXPECT_EQ(LitPixels(128, 24, 630, 334), 0);
}

TEST(DrawStructure, NoNodesDrawNothingButTheClearedWindow)
{
    DrawingJob job(Pin2dProfile);
    DrawStructure(TargetScreen);
    EXPECT_EQ(LitPixels(0, 24, 639, 340), 0);
    // Without nodes the family text in the side panel is left blank too.
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 5, 1, 3), "   ");
}

TEST(AxisTriad, DrawnInTheSidePanelExceptOnCga)
{
    for (const pc::Adapter adapter : {pc::Adapter::Ega, pc::Adapter::Hercules, pc::Adapter::Cga}) {
        DrawingJob job(Pin3dProfile, adapter);
        job.SetNodes({{"0", "0", "0"}, {"6", "8", "4"}});
        FitView();
        DrawAxisTriad(TargetScreen);
        // The symbol's origin lies ten text rows above the last one, in pixels. It follows the
        // character height, which differs between adapters.
        const int oy = Display.CharHeight * (Display.LastTextRow - 10);
        const int lit = LitPixels(8, oy - 50, 110, oy + 50);
        if (adapter == pc::Adapter::Cga) {
            EXPECT_EQ(lit, 0);
        } else {
            EXPECT_GT(lit, 35);
        }
        // The symbol lies left of the drawing window, so the clip edge must be back at 128
        // afterwards, or later drawing could run into the side panel.
        EXPECT_EQ(Display.ClipLeft, 128);
    }
}

TEST(AxisTriad, PlaneAxesPointRightAndUp)
{
    DrawingJob job(Rigid2dProfile);
    job.SetNodes({{"0", "0"}, {"5", "5"}});
    FitView();
    DrawAxisTriad(TargetScreen);
    const int ox = 56;
    // The numbers are those of the EGA screen: characters 8 pixels high and a last text row of 42
    // put the origin at y 256.
    const int oy = 8 * (42 - 10);
    // x: 35 pixels to the right; z: round(35 / 1.3) = 27 pixels up.
    EXPECT_EQ(LitPixels(ox, oy, ox + 35, oy), 36);
    // The pixel after the end must be dark, which fixes the length: the count above would also
    // pass for a longer line.
    EXPECT_EQ(PixelColour(ox + 36, oy), 0);
    // From the origin up to 27 is 28 pixels with both ends counted.
    EXPECT_EQ(LitPixels(ox, oy - 27, ox, oy), 28);
    EXPECT_EQ(PixelColour(ox, oy - 28), 0);
    EXPECT_GT(LitPixels(ox + 36, oy - 7, ox + 40, oy - 2), 0);   // "x" above the end
}

TEST(PlotStructure, SendsPenFrameLinesAndPark)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}, {"1", "0"}});
    job.SetElements({{"1", "2"}});
    JobHeader.JobName = "Frame";
    JobHeader.JobNumber = "7";
    Place(1, 200, 100);
    Place(2, 400, 100);
    Drawing.FamilyFilter = 0;
    PlotStructure();
    const std::string& out = job.machine.host.serial;
    // The job name goes 10 pixels in from the window's corner, (128 + 10, 24 + 10), and the job
    // number 200 from its left edge at 328. Numbers are ten characters wide with three decimals,
    // and the byte 3 ends each label.
    const std::string start = "SP6;SC   128.000,   630.000,    24.000,   334.000;"
                              "PU   138.000,    34.000;LBJOB : Frame\x03"
                              "PU   328.000,    34.000;LBJOB No : 7\x03";
    EXPECT_EQ(out.substr(0, start.size()), start);
    EXPECT_NE(out.find("PU    15.000,     5.000;LBFam  No = all\x03"), std::string::npos);
    // y turned upwards: 24 + 334 - 100 = 258.
    EXPECT_NE(out.find("PU   200.000,   258.000;PD   400.000,   258.000;"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 4), "SP0;");
    // The plot shares its drawing routines with the screen, so the window is checked to have
    // stayed empty.
    EXPECT_EQ(LitPixels(128, 24, 630, 334), 0) << "the plot drew on the screen";
}

TEST(PlotStructure, NodeLabelsGoOutAsLabelAndCircle)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}});
    Place(1, 300, 100);
    Drawing.NodeLabelsOn = true;
    DrawNodeLabel(TargetPlotter, 1);
    // Label origin (293, 92) turned to y 266; the mark a circle of radius 1.
    EXPECT_EQ(job.machine.host.serial,
              "PU   293.000,   266.000;LB1\x03PU   300.000,   258.000;CI     1.000;");
    job.machine.host.serial.clear();
    Drawing.NodeLabelsOn = false;
    // With the labels off the screen version erases, but ink cannot be taken back, so the plotter
    // must get nothing at all.
    DrawNodeLabel(TargetPlotter, 1);
    EXPECT_EQ(job.machine.host.serial, "");
}

}  // namespace
