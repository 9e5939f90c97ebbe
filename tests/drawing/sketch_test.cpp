// The sketch: picking nodes with the crosshair, deleting an element by
// pointing at it, defining elements by keys, and the orthogonal grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/crosshair.h"
#include "devices/display.h"
#include "drawing/sketch.h"
#include "drawing/structure_drawing.h"
#include "drawing_fixture.h"
#include "job/job_files.h"
#include "shell/screen_cells.h"
#include "support/named_cases.h"
#include "support/video_memory.h"

namespace {

using test::DrawingJob;
using test::PrintTo;
using Rows = std::vector<std::vector<std::string>>;

// This sets the screen position alone, so a test can work in exact pixels whatever the node's
// coordinates in the table are.
void Place(int node, int16_t x, int16_t y)
{
    Drawing.NodeScreenPos[static_cast<size_t>(node)] = ScreenPoint{x, y};
}

// Node 1 at (300, 100), node 2 two pixels right and one down of it, node 3
// alone at (400, 200).
struct PickCase {
    const char* name;
    int16_t x, y;
    // 0 stands for no node, which is free because nodes are numbered from 1.
    int16_t node;
};

// The tolerance is 3 pixels, tested in x and y separately, so (397, 203) still picks node 3
// although it is more than 4 pixels away in a straight line. At (301, 100) nodes 1 and 2 are both
// in reach and 2 wins by its number, not by its distance.
const PickCase PickCases[] = {
    {"BothWithinToleranceHigherWins", 301, 100, 2},
    {"ThreeOffInXAndYIsPicked", 397, 203, 3},
    {"FourOffInXIsNot", 404, 200, 0},
    {"FourOffInYIsNot", 400, 196, 0},
    {"OnlyTheLowerWithinTolerance", 297, 99, 1},
    {"OnlyTheHigherWithinTolerance", 305, 101, 2},
    {"Nowhere", 500, 300, 0},
};

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, NodeWithinToleranceInBothDirections)
{
    DrawingJob job(Pin2dProfile);
    // Three nodes must exist before they are placed, as the search is meant to run over the job's
    // nodes. Their coordinates play no part in the expected picks.
    job.SetNodes({{"0", "0"}, {"1", "0"}, {"2", "0"}});
    Place(1, 300, 100);
    Place(2, 302, 101);
    Place(3, 400, 200);
    EXPECT_EQ(PickNode(GetParam().x, GetParam().y), GetParam().node);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pick, ::testing::ValuesIn(PickCases), test::CaseName{});

struct LineCase {
    const char* name;
    ScreenPoint p1, p2;
    int16_t a, b;
    bool hit;
};

// On the diagonal the line is at y 150 where x is 250, so 147 is 3 off and hits while 154 is 4 off
// and misses. On the steep line x 207 belongs to y 170, so the place at y 150 is 20 off. The ends
// themselves do not count: x 300 misses the horizontal line that stops there.
const LineCase LineCases[] = {
    {"ThreeAboveHorizontal", {200, 100}, {300, 100}, 250, 97, true},
    {"ThreeBelowHorizontalEndsReversed", {300, 100}, {200, 100}, 250, 103, true},
    {"FourOffHorizontal", {200, 100}, {300, 100}, 250, 104, false},
    {"AboveTheEndOfHorizontal", {200, 100}, {300, 100}, 300, 98, false},
    {"PastTheEndOfHorizontal", {200, 100}, {300, 100}, 301, 100, false},
    {"ThreeLeftOfVertical", {200, 100}, {200, 200}, 197, 150, true},
    {"ThreeRightOfVertical", {200, 200}, {200, 100}, 203, 150, true},
    {"FourRightOfVertical", {200, 100}, {200, 200}, 204, 150, false},
    {"BesideTheEndOfVertical", {200, 100}, {200, 200}, 201, 200, false},
    {"ThreeAboveDiagonal", {200, 100}, {300, 200}, 250, 147, true},
    {"FourBelowDiagonal", {200, 100}, {300, 200}, 250, 154, false},
    {"DiagonalNeedsYBetweenTheEnds", {200, 100}, {300, 200}, 301, 201, false},
    // A steep line is measured along y too: two pixels beside it in x are
    // twenty off in y.
    {"OnASteepLine", {200, 100}, {210, 200}, 205, 150, true},
    {"BesideASteepLine", {200, 100}, {210, 200}, 207, 150, false},
};

class LineHit : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineHit, StrictlyBetweenTheEndsAndLessThanFourOff)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(PointsAtLine(c.p1, c.p2, c.a, c.b), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineHit, ::testing::ValuesIn(LineCases), test::CaseName{});

// The drawing window, pixel by pixel, but for the rows the lines of
// FiveElements lie on: erasing a label erases the line under it too.
std::vector<int> PixelsOffTheLines()
{
    // The rows left out are 60, 110, 160, 210 and 260. The two range tests keep row 310, which the
    // remainder alone would drop as well.
    std::vector<int> pixels;
    for (int y = Display.ClipTop; y <= Display.ClipBottom; ++y)
        if (y < 60 || y > 260 || (y - 60) % 50 != 0)
            for (int x = Display.ClipLeft; x <= Display.ClipRight; ++x) pixels.push_back(test::PixelColour(x, y));
    // The order is row by row from the top, so two results compare pixel for pixel as long as the
    // window has not changed between them.
    return pixels;
}

// Five horizontal elements, one above the other, numbered on the screen.
void FiveElements(DrawingJob& job)
{
    job.SetNodes({{"0", "0"}, {"1", "0"}, {"0", "1"}, {"1", "1"}, {"0", "2"}, {"1", "2"}, {"0", "3"}, {"1", "3"},
                  {"0", "4"}, {"1", "4"}});
    // Cells that are not given read back as "1", as the rows expected after the deletion show.
    // Elements 2 and 3 carry other values so that a row which moves can be told from its
    // neighbours.
    job.SetElements({{"1", "2"}, {"3", "4", "2"}, {"5", "6", "1", "3"}, {"7", "8"}, {"9", "10"}});
    for (int16_t i = 0; i < 5; ++i) {
        // Element i + 1 joins nodes 2i + 1 and 2i + 2: for i = 2 that is element 3 between nodes 5
        // and 6 at y 160.
        Place(2 * i + 1, 200, static_cast<int16_t>(60 + 50 * i));
        Place(2 * i + 2, 400, static_cast<int16_t>(60 + 50 * i));
    }
    // The numbers must be on the screen, since a deletion also has to replace the labels of the
    // elements that follow.
    Drawing.ElementLabelsOn = true;
    DrawStructure(TargetScreen);
}

TEST(DeleteElementAt, LaterElementsMoveDownAndTheFileEndsAfterTheCount)
{
    DrawingJob job(Pin2dProfile);
    FiveElements(job);
    // Both flags start at 1, so the zeros expected below can come only from the deletion.
    JobHeader.InputUnchanged = 1;
    JobHeader.ResultsValid = 1;
    DeleteElementAt(300, 163);   // 3 above element 3's line at y 160
    EXPECT_EQ(JobHeader.ElementCount, 4);
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    // Element 3 (5-6) is gone and the old elements 4 and 5 now stand in rows 3 and 4, with their
    // other cells moved along.
    EXPECT_EQ(job.Rows(ElementTable, 1, 4, 4),
              (Rows{{"1", "2", "1", "1"}, {"3", "4", "2", "1"}, {"7", "8", "1", "1"}, {"9", "10", "1", "1"}}));
    // The file holds one record besides the element rows, so four elements make five records. A
    // sixth would mean that the old last row was still there after the move.
    int32_t records = 0;
    ASSERT_EQ(pc::FileSize(JobFiles.Table[ElementTable], records), 0);
    EXPECT_EQ(records, 5);
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 3, 1, 13), "Delete  Elemt");
    EXPECT_EQ(Display.DrawColour, Red);

    // The line is gone and the later elements carry their new numbers, as a
    // fresh drawing of what is left shows them.
    EXPECT_EQ(test::LitPixels(200, 160, 290, 160) + test::LitPixels(310, 160, 400, 160), 0);
    // This is taken before the redraw, so it holds what the deletion itself left on the screen.
    const std::vector<int> after = PixelsOffTheLines();
    // The deletion leaves red as the drawing colour. Without this line the fresh drawing would
    // differ in colour from the picture it is compared with.
    Display.DrawColour = Cyan;
    DrawStructure(TargetScreen);
    EXPECT_EQ(after, PixelsOffTheLines());
}

TEST(DeleteElementAt, APlaceNearNoLineDeletesNothing)
{
    DrawingJob job(Pin2dProfile);
    FiveElements(job);
    // At y 135 the place is 25 pixels from the lines at 110 and 160, and x 200 is the end of both,
    // which does not count as on the line.
    DeleteElementAt(200, 135);   // below element 2's left end
    DeleteElementAt(300, 85);    // halfway between two lines
    EXPECT_EQ(JobHeader.ElementCount, 5);
    EXPECT_EQ(job.Rows(ElementTable, 3, 3, 4), (Rows{{"5", "6", "1", "3"}}));
    // The side panel text appears even when no element was hit.
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 3, 1, 13), "Delete  Elemt");
}

// StructDef by keys: nodes 1 and 2 at the centre and 50 pixels right of it.
class StructDefByKeys : public ::testing::Test {
protected:
    StructDefByKeys() : job(Pin2dProfile, pc::Adapter::Ega, false)
    {
        job.SetNodes({{"0", "0"}, {"1", "0"}});
        // The crosshair starts at the centre, so Enter picks node 1 before any arrow key has been
        // pressed.
        Place(1, static_cast<int16_t>(Display.CentreX), static_cast<int16_t>(Display.CentreY));
        // An arrow key moves the crosshair 5 pixels, so ten presses cover these 50 exactly.
        Place(2, static_cast<int16_t>(Display.CentreX + 50), static_cast<int16_t>(Display.CentreY));
        // Error boxes wait for an answer, and this one is given to each box a test raises.
        job.machine.host.errorBoxAnswer = 'C';
    }

    void Type(const std::string& keys) { job.machine.Type(keys); }
    void Press(uint8_t scan, int times)
    {
        for (int i = 0; i < times; ++i) {
            // An arrow key arrives as two bytes, a zero and then its scan code: 77 is Right and 75
            // is Left.
            job.machine.host.keys.push_back(0);
            job.machine.host.keys.push_back(scan);
        }
    }

    DrawingJob job;
};

// The script is typed in full before StructDef runs, and the order of the picks decides the ends:
// the first element runs 1 to 2, the second 2 to 1. The F and P entries between them affect only
// the second, which ends as 2, 1, 3, 0.
TEST_F(StructDefByKeys, TwoPicksMakeAnElementAndTheSameNodeTwiceMakesNone)
{
    Type("N\r");   // no grid
    Type("\r\r");  // node 1 twice: no element, end 1 again
    Type("\r");
    Press(77, 10);
    Type("\r");    // node 2
    Type("FA\r");  // all families: new elements get family 0
    // This puts 3 into the third cell of elements made from here on.
    Type("P3\r");
    // The crosshair is still on node 2 from the pick before, so Enter alone makes it end 1 of the
    // next element.
    Type("\r");
    Press(75, 10);
    Type("\r\x1B");
    JobHeader.InputUnchanged = 1;
    // The labels are off going in and must be off again coming out, whatever the sketch shows
    // meanwhile.
    Drawing.NodeLabelsOn = false;
    StructDef();
    EXPECT_EQ(JobHeader.ElementCount, 2);
    EXPECT_EQ(job.Rows(ElementTable, 1, 2, 4), (Rows{{"1", "2", "1", "1"}, {"2", "1", "3", "0"}}));
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    EXPECT_EQ(Drawing.FamilyFilter, 0);
    EXPECT_FALSE(Drawing.NodeLabelsOn);
    EXPECT_EQ(Drawing.UsedNodes[1], 1);
    EXPECT_EQ(Display.DrawColour, Cyan);
    EXPECT_TRUE(job.machine.host.errors.empty());
}

TEST_F(StructDefByKeys, AFullElementTableTakesNoMore)
{
    // The table is filled to its limit with 3000 equal rows, so the one element drawn below would
    // be number 3001.
    job.SetElements(std::vector<test::ElementRow>(3000, test::ElementRow{"1", "2"}));
    Type("N\r\r");
    Press(77, 10);
    Type("\r");
    // The box is answered once nothing typed is left; the sketch then waits
    // for the next pick, where the test's keys end.
    EXPECT_THROW(StructDef(), pc::ProgramEnd);
    // The exception leaves the job as it stood when the keys ran out, so the count and the list of
    // boxes can still be checked.
    EXPECT_EQ(JobHeader.ElementCount, 3000);
    EXPECT_EQ(job.machine.host.errors, (std::vector<test::ShownError>{{"Data error", "Max Elements = 3000"}}));
}

TEST_F(StructDefByKeys, NoNodesNoDefinition)
{
    // No keys are typed here: the definition has to give its message and return before it asks
    // about a grid or waits for a pick.
    JobHeader.NodeCount = 0;
    StructDef();
    EXPECT_EQ(job.machine.host.errors, (std::vector<test::ShownError>{{"No Co-ordinates specified", ""}}));
}

TEST(OrthogonalGrid, ThreeNodesBecomeTheFourOfTheirGrid)
{
    DrawingJob job(Pin3dProfile);
    // The texts give two x values, two y values and one z value, so the grid has 2 x 2 x 1 = 4
    // nodes. The fourth, at (5, 3, 0), is new.
    job.SetNodes({{"0", "0", "0"}, {"5", "0", "0"}, {"0", "3", "0"}});
    job.SetElements({{"2", "3"}, {"1", "3"}});
    JobHeader.InputUnchanged = 1;
    JobHeader.ResultsValid = 1;
    JobHeader.ModelSize = 10.0;
    OrthogonalGrid();
    // z has one value and runs fastest, then x, then y.
    EXPECT_EQ(JobHeader.NodeCount, 4);
    // After the four nodes come a blank row and one row for each axis with its length in that
    // axis's own column, so eight rows are read rather than four.
    EXPECT_EQ(job.Rows(CoordinateTable, 1, 8, 3), (Rows{{"0", "0", "0"},
                                                        {"5", "0", "0"},
                                                        {"0", "3", "0"},
                                                        {"5", "3", "0"},
                                                        {"", "", ""},
                                                        {" 1.0E+00", "", ""},
                                                        {"", " 1.0E+00", ""},
                                                        {"", "", " 1.0E+00"}}));
    // Nodes 1, 2 and 3 happen to keep their numbers in the grid, so the elements read as before.
    EXPECT_EQ(job.Rows(ElementTable, 1, 2, 2), (Rows{{"2", "3"}, {"1", "3"}}));
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
}

TEST(OrthogonalGrid, EverythingThatNamesANodeFollowsItAndDuplicatesShareTheirGridNode)
{
    DrawingJob job(Pin2dProfile);
    // x texts 2, 1.0, 1, 0: "1.0" and "1" are two values of equal number and
    // keep the order they came in. z has 2 values and runs faster than x.
    job.SetNodes({{"2", "0"}, {"1.0", "0"}, {"1", "5"}, {"2", "0"}, {"0", "5"}});
    // The nodes 1 to 5 become 7, 3, 6, 7 and 2, so 1-2 turns into 7-3 and 4-3 into 7-6. Nodes 1
    // and 4 share a place and therefore a number. The cells "x", "0" and "9" name no node and must
    // stay as they are.
    job.SetElements({{"1", "2"}, {"4", "3"}, {"5", "x"}, {"0", "9"}});
    TableRecord row;
    // Support 1 names node 4 and so moves to 7; the 0 in support 2 names no node and stays.
    SetCellText(row, 1, "4");
    WriteTableRecord(SupportTable, 1, row);
    SetCellText(row, 1, "0");
    WriteTableRecord(SupportTable, 2, row);
    JobHeader.SupportCount = 2;
    JobHeader.LoadCaseCount = 2;
    // The loads belong to case 2 while case 1 has none, so the renumbering has to go through the
    // load cases and open each one's own file.
    JobHeader.NodeLoadCount[2] = 2;
    OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, 2));
    SetCellText(row, 1, "5");
    WriteTableRecord(NodeLoadTable, 1, row);
    // 12 is beyond the five nodes, so it must stay although the 5 in the row before becomes 2.
    SetCellText(row, 1, "12");
    WriteTableRecord(NodeLoadTable, 2, row);
    // The file is closed before the grid is made and opened again for the check, so the rows
    // compared are those stored on disk.
    CloseTableFile(NodeLoadTable);

    OrthogonalGrid();
    EXPECT_EQ(JobHeader.NodeCount, 8);
    EXPECT_EQ(job.Rows(CoordinateTable, 1, 8, 2), (Rows{{"0", "0"},
                                                        {"0", "5"},
                                                        {"1.0", "0"},
                                                        {"1.0", "5"},
                                                        {"1", "0"},
                                                        {"1", "5"},
                                                        {"2", "0"},
                                                        {"2", "5"}}));
    EXPECT_EQ(job.Rows(ElementTable, 1, 4, 2), (Rows{{"7", "3"}, {"7", "6"}, {"2", "x"}, {"0", "9"}}));
    EXPECT_EQ(job.Rows(SupportTable, 1, 2, 1), (Rows{{"7"}, {"0"}}));
    OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, 2));
    EXPECT_EQ(job.Rows(NodeLoadTable, 1, 2, 1), (Rows{{"2"}, {"12"}}));
    CloseTableFile(NodeLoadTable);
}

struct GridLimitCase {
    const char* name;
    int xValues, zValues;
    const char* detail;
};

// Each case breaks one limit alone. 1001 x values with one z value are too many values but only
// 1001 nodes; 60 by 60 values fit the tables but would make 3600 nodes.
const GridLimitCase GridLimitCases[] = {
    {"MoreValuesThanTheTablesHold", 1001, 1, "Max Grid Values = 1000"},
    {"MoreNodesThanTheJobHolds", 60, 60, "Max Nodes = 2997"},
};

class GridLimit : public ::testing::TestWithParam<GridLimitCase> {};

TEST_P(GridLimit, ChangesNothingAndSaysWhichLimit)
{
    DrawingJob job(Pin2dProfile);
    job.machine.host.errorBoxAnswer = 'C';
    std::vector<std::vector<std::string>> nodes;
    // The remainder spreads the z values: with 60 of them node i gets z = i, and with 1 each node
    // gets 0.
    for (int i = 0; i < GetParam().xValues; ++i)
        nodes.push_back({std::to_string(i), std::to_string(i % GetParam().zValues)});
    job.SetNodes(nodes);
    job.SetElements({{"1", "2"}});
    // This is read before the call, since the grid would rewrite the table in place if it did not
    // stop at the limit.
    const Rows coordinates = job.Rows(CoordinateTable, 1, GetParam().xValues, 2);
    OrthogonalGrid();
    // Comparing the whole list also makes sure that the limit is reported once and nothing else
    // is.
    EXPECT_EQ(job.machine.host.errors, (std::vector<test::ShownError>{{"Data error", GetParam().detail}}));
    EXPECT_EQ(JobHeader.NodeCount, GetParam().xValues);
    EXPECT_EQ(job.Rows(CoordinateTable, 1, GetParam().xValues, 2), coordinates);
    EXPECT_EQ(job.Rows(ElementTable, 1, 1, 2), (Rows{{"1", "2"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLimit, ::testing::ValuesIn(GridLimitCases), test::CaseName{});

TEST(SketchMenu, OutputToThePlotterPlotsTheStructureAndTheMenuComesBack)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}, {"1", "0"}});
    job.SetElements({{"1", "2"}});
    Place(1, 200, 100);
    Place(2, 400, 100);
    // The ESC after the plot is for the menu that comes back; without it SketchMenu would go on
    // waiting for a key.
    job.machine.Type("OP\r\x1B");
    SketchMenu();
    const std::string& plot = job.machine.host.serial;
    EXPECT_EQ(plot.substr(0, 4), "SP6;");
    EXPECT_NE(plot.find("PU   200.000,   258.000;PD   400.000,   258.000;"), std::string::npos);
    EXPECT_EQ(plot.substr(plot.size() - 4), "SP0;");
    EXPECT_TRUE(job.machine.host.printer.empty());
}

// The dump gives its width low byte first: F7 and 01 are 247 + 256 = 503 columns, the window from
// 128 to 630 with both edges. The expected text is split before the "3" because a hex escape would
// otherwise take that digit in as its own.
TEST(SketchMenu, OutputToTheDotPrinterIsTheHeadingFiveLineEndsAndTheDump)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}});
    JobHeader.JobName = "Sketch";
    job.machine.Type("Od\r\x1B");
    SketchMenu();
    const std::string& printed = job.machine.host.printer;
    EXPECT_NE(printed.find("Job    :  Sketch\r\n"), std::string::npos);
    // The heading's last line and its blank line, five line ends, then the
    // dump's reset, line spacing and first band of 503 columns.
    EXPECT_NE(printed.find("Page No : \r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1B@\x1B" "3\x18\x1B*\x04\xF7\x01"),
              std::string::npos);
    EXPECT_TRUE(job.machine.host.serial.empty());
}

}  // namespace
