// The side menu of the result pictures: the value labels, the force
// component, the headings and the picture sent to the dot printer or the
// plotter.
#include <gtest/gtest.h>

#include <string>

#include "common/pascal_text.h"
#include "devices/bios_services.h"
#include "devices/screen_dump.h"
#include "diagram_fixture.h"
#include "drawing/view_math.h"
#include "drawing/result_diagrams.h"
#include "screen/menu_keys.h"
#include "listing/page_heading.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/named_cases.h"

namespace {

using test::PrintTo;

// What the heading row shows from the column the text is centred at.
std::string HeadingAt(int row, const std::string& text)
{
    // The sum is whole-number arithmetic: with a last column of 79 and the 11 letters of "Plot of
    // My1" it gives (79 - 11) / 2 + 9 = 43. A heading of another length starts in another column,
    // so the comparison checks the place as well as the words.
    return test::CellsAt(row, (Display.LastTextColumn - static_cast<int>(text.size())) / 2 + 9,
                         static_cast<int>(text.size()));
}

struct ComponentCase {
    const char* name;
    const StructureTypeProfile* profile;
    std::string keys;   // before the ESC that leaves the picture
    uint8_t component;
    const char* heading;
};

// A refused answer leaves the component at its starting value, which is 3 for the plane rigid
// frame. The cases 4 and 0 lie just outside its range of 1 to 3.
const ComponentCase ComponentCases[] = {
    {"Rigid2dStartsAtMy1", &Rigid2dProfile, "", 3, "Plot of My1"},
    {"Rigid2dChosen", &Rigid2dProfile, "c" "2\r", 2, "Plot of Fz1"},
    {"Rigid3dChosen", &Rigid3dProfile, "c" "6\r", 6, "Plot of Mz1"},
    {"Grid2dChosen", &Grid2dProfile, "c" "1\r", 1, "Plot of Fz1"},
    {"PastTheLastKeepsIt", &Rigid2dProfile, "c" "4\r", 3, "Plot of My1"},
    {"ZeroKeepsIt", &Rigid2dProfile, "c" "0\r", 3, "Plot of My1"},
    {"EmptyKeepsIt", &Rigid2dProfile, "c" "\r", 3, "Plot of My1"},
    {"NotANumberKeepsIt", &Rigid2dProfile, "c" "2x\r", 3, "Plot of My1"},
    {"EscKeepsIt", &Rigid2dProfile, "c2" + test::KeyEsc, 3, "Plot of My1"},
    // The pin types ask nothing and keep the axial force.
    {"Pin2dKeepsTheAxialForce", &Pin2dProfile, "c", 1, "Plot of Fx1"},
    {"Pin3dKeepsTheAxialForce", &Pin3dProfile, "c", 1, "Plot of Fx1"},
};

class ForceComponentTest : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(ForceComponentTest, ChangeAsksWhichForce)
{
    const ComponentCase& c = GetParam();
    // Both nodes get as many "0" cells as the profile's node table has columns, so one test serves
    // plane and space types. Node 2 then moves to 10 in the first column, which gives the element
    // a length.
    std::vector<std::string> node1(c.profile->TableColumns[0], "0"), node2 = node1;
    node2[0] = "10";
    test::DiagramJob job(*c.profile, {node1, node2}, {{"1", "2"}});
    // The keys have to be queued before the menu runs, because it reads them until the last ESC
    // takes it out of the picture. In EscKeepsIt the first ESC ends the question and this one
    // leaves.
    job.job.machine.Type(c.keys + test::KeyEsc);
    ForceDiagramMenu();
    EXPECT_EQ(Drawing.ForceComponent, c.component);
    EXPECT_EQ(HeadingAt(4, c.heading), c.heading);
    EXPECT_EQ(HeadingAt(3, "Load Case > 1*1"), "Load Case > 1*1");
    EXPECT_FALSE(Drawing.DeflectionMode);
}

INSTANTIATE_TEST_SUITE_P(Answers, ForceComponentTest, ::testing::ValuesIn(ComponentCases), test::CaseName{});

class PictureMenuTest : public ::testing::Test {
protected:
    // The fourth cell of an element row is its family, so element 2 from node 2 to node 3 belongs
    // to family 2.
    PictureMenuTest() : job_(Rigid2dProfile, {{"0", "0"}, {"10", "0"}, {"10", "5"}}, {{"1", "2"}, {"2", "3", "1", "2"}})
    {
        // The arguments are element, end, component and value. Component 3 is the one this profile
        // starts with, so the tests need not choose it first.
        job_.Force(1, 1, 3, 4.0);
        job_.Force(1, 2, 3, -2.0);
        Results.ForceScale[3] = 0.5;
        JobHeader.JobName = "PORTAL";
        JobHeader.JobNumber = "7";
    }

    void Type(const std::string& keys) { job_.job.machine.Type(keys); }
    const std::string& Printer() { return job_.job.machine.host.printer; }
    const std::string& Plotter() { return job_.job.machine.host.serial; }

    test::DiagramJob job_;
};

TEST_F(PictureMenuTest, DotPrinterGetsTheHeadingFiveLineEndsAndTheDump)
{
    Type("od" + test::KeyEsc);
    ForceDiagramMenu();
    // This has to be a copy: Printer() returns a reference to the live buffer, which the next line
    // empties.
    const std::string printed = Printer();
    job_.job.machine.host.printer.clear();
    // The expected output comes from the same routines, run while the picture is still on the
    // screen. Anything that altered the screen between the two dumps would make them differ.
    PrintPageHeading();
    PrintText("\r\n\r\n\r\n\r\n\r\n");
    ::ScreenDump();
    EXPECT_EQ(printed, Printer());
    // Comparing two runs would not notice an error common to both, so the opening bytes are also
    // checked against fixed text.
    EXPECT_EQ(printed.find("\x1B\x40\x0FVARDO - Version 4.00"), 0u);
    EXPECT_TRUE(Plotter().empty());
}

// The output question is opened three times and answered with x, Down and ESC. The fourth answer,
// one more ESC, leaves the picture.
TEST_F(PictureMenuTest, KeysOtherThanDOrPChooseNothing)
{
    // Down's scan code is the letter P.
    Type("ox" + std::string("o") + test::KeyDown + "o" + test::KeyEsc + test::KeyEsc);
    ForceDiagramMenu();
    EXPECT_TRUE(Printer().empty());
    EXPECT_TRUE(Plotter().empty());
}

TEST_F(PictureMenuTest, PlotterGetsTheFrameHeadingsAndTheDiagram)
{
    Drawing.FamilyFilter = 1;   // element 2 is of family 2
    Type("oP" + test::KeyEsc);
    ForceDiagramMenu();
    const auto n = [](double v) { return StrFixed(v, 10, 3); };
    // The plotter's y runs upwards, so a screen row is mirrored inside the window: with rows 24 to
    // 334, y 100 becomes 258.
    const auto flip = [](int y) { return static_cast<double>(Display.ClipTop + Display.ClipBottom - y); };
    const auto line = [&](ScreenPoint a, ScreenPoint b) {
        return "PU" + n(a.x) + "," + n(flip(a.y)) + ";PD" + n(b.x) + "," + n(flip(b.y)) + ";";
    };
    const std::string& out = Plotter();
    const std::string start = "SP6;SC" + n(Display.ClipLeft) + "," + n(Display.ClipRight) + "," + n(Display.ClipTop) +
                              "," + n(Display.ClipBottom) + ";PU" + n(Display.ClipLeft + 10) + "," +
                              n(Display.ClipTop + 10) + ";LBJOB : PORTAL\x03PU" + n(Display.ClipLeft + 200) + "," +
                              n(Display.ClipTop + 10) + ";LBJOB No : 7\x03PU" + n(10) + "," +
                              n(Display.ClipBottom - 5) + ";LBLoad Case > 1*1\x03PU" + n(10) + "," +
                              n(Display.ClipBottom - 15) + ";LBPlot of My1\x03";
    EXPECT_EQ(out.substr(0, start.size()), start);

    // The element, then its diagram back from the second end to the first:
    // 4 x 0.5 x the view scale above end 1, 2 x 0.5 x it (reversed) above end 2.
    const ScreenPoint p1 = job_.job.Pos(1), p2 = job_.job.Pos(2);
    const auto rise = [](double v) { return static_cast<int16_t>(RoundAway(v * 0.5 * JobHeader.ViewScaleY / 1.2)); };
    const ScreenPoint q1{p1.x, static_cast<int16_t>(p1.y - rise(4.0))};
    const ScreenPoint q2{p2.x, static_cast<int16_t>(p2.y - rise(2.0))};
    // Four strokes: along the element, out to the diagram at end 2, back along the diagram, and in
    // again at end 1. Each stroke lifts the pen and names its own start, even where the last one
    // ended there.
    const std::string element = line(p1, p2) + line(p2, q2) + line(q2, q1) + line(q1, p1);
    // Without this check a short output would make the unsigned subtraction below wrap round, and
    // substr would throw. The 4 is the length of "SP0;".
    ASSERT_GE(out.size(), element.size() + 4);
    EXPECT_EQ(out.substr(out.size() - element.size() - 4), element + "SP0;");
    EXPECT_EQ(out.find(line(p2, job_.job.Pos(3))), std::string::npos) << "filtered out";
    EXPECT_TRUE(Printer().empty());
}

TEST_F(PictureMenuTest, DeflectionMenuTogglesValueLabelsAndChangeDoesNothing)
{
    // The key c, which asks for a component in the force menu, must leave this picture as it is.
    Type("vc" + test::KeyEsc);
    DeflectionPlotMenu();
    EXPECT_TRUE(Drawing.ValueLabelsOn);
    EXPECT_TRUE(Drawing.DeflectionMode);
    EXPECT_EQ(HeadingAt(4, "Plot of Deflections"), "Plot of Deflections");
}

TEST_F(PictureMenuTest, LongCombinationHeadingIsCutAtTheWindow)
{
    // The text has 59 characters, so with the 12 of "Load Case > " the heading would be 71 long.
    // Cut to 62 it ends in "9*0.7", and the last character stands one column before the frame.
    Combinations.CombinationText[1] = "2*1.35+3*1.5+4*1.05+5*0.9+6*1.5+7*1.05+8*1.5+9*0.75+10*1.35";
    Type(test::KeyEsc);
    DeflectionPlotMenu();
    const std::string row = test::CellsAt(3, 0, Display.LastTextColumn + 1);
    const int last = Display.LastTextColumn;
    // Nothing on the window's right frame column, and the heading starts
    // where its cut text is centred.
    const std::string expected = ("Load Case > " + Combinations.CombinationText[1]).substr(0, 62);
    EXPECT_EQ(HeadingAt(3, expected), expected);
    EXPECT_EQ(row[static_cast<size_t>(last)], ' ');
    EXPECT_EQ(row[static_cast<size_t>(last - 1)], expected.back());
}

}  // namespace
