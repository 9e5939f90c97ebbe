// The plotter read back: user scaling onto the A4 sheet's P1 and P2, runs of
// the pen down, circles and labels, and what it makes of commands it does
// not know, of moves with no pen and of input cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/hardcopy/hpgl_plotter.h"
#include "support/named_cases.h"

namespace {

using hardcopy::PlotCommands;
using hardcopy::PlottedSheet;
using test::PrintTo;

// The programs' scaling: the EGA drawing window, one user unit a pixel.
const std::string Scale = "SP6;SC   128.000,   630.000,    24.000,   334.000;";

std::vector<std::string> Strokes(const PlottedSheet& sheet)
{
    std::vector<std::string> runs;
    for (const hardcopy::PenStroke& s : sheet.strokes) {
        std::string run = "pen" + std::to_string(s.pen);
        for (const hardcopy::PlotPoint& p : s.points)
            run += " " + std::to_string(static_cast<long>(std::lround(p.x))) + "," +
                   std::to_string(static_cast<long>(std::lround(p.y)));
        runs.push_back(run);
    }
    return runs;
}

TEST(Plotter, ALineOfTheProgramsFromWindowCornerToCornerSpansP1ToP2)
{
    // PlotLine (128, 334) to (630, 24), the numbers as PlotNumber writes them.
    const PlottedSheet sheet = PlotCommands(Scale + "PU   128.000,   334.000;PD   630.000,    24.000;SP0;");
    EXPECT_EQ(Strokes(sheet), (std::vector<std::string>{"pen6 603,7721 10603,521"}));
    EXPECT_EQ(sheet.unknown.count, 0);
    EXPECT_EQ(sheet.truncation, "");
}

struct RunCase {
    const char* name;
    std::string commands;
    std::vector<std::string> strokes;
};

class PenDownRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PenDownRuns, OneStrokeForEachRunOfThePenDown)
{
    const PlottedSheet sheet = PlotCommands("SP1;" + GetParam().commands);
    EXPECT_EQ(Strokes(sheet), GetParam().strokes);
    EXPECT_EQ(sheet.unknown.count, 0);
}

// Without SC the numbers are plotter units.
INSTANTIATE_TEST_SUITE_P(
    Plotter, PenDownRuns,
    ::testing::Values(
        RunCase{"SeveralPointsAndCommandsKeepOneRun", "PU0,0;PD10,0,10,10;PD20,20;",
                {"pen1 0,0 10,0 10,10 20,20"}},
        RunCase{"PenUpEndsTheRun", "PU0,0;PD10,0;PU;PD20,20;", {"pen1 0,0 10,0", "pen1 10,0 20,20"}},
        RunCase{"PenChangeEndsTheRun", "PU0,0;PD10,0;SP2;PD20,0;", {"pen1 0,0 10,0", "pen2 10,0 20,0"}},
        RunCase{"CircleAndLabelEndTheRun", "PD10,0;CI5;PD20,0;LBA\x03PD30,0;",
                {"pen1 0,0 10,0", "pen1 10,0 20,0", "pen1 133,0 30,0"}},
        RunCase{"SpacesAndNoTerminatorBetweenCommands", "PU 0 0PD 10 0 ;\r\nPU", {"pen1 0,0 10,0"}},
        RunCase{"PenUpMovesDrawNothing", "PU10,10,20,20;PD;PU30,30;", {}}),
    test::CaseName{});

TEST(Plotter, CircleRadiusAndLabelInUserUnitsGoOnTheSheet)
{
    const PlottedSheet sheet =
        PlotCommands(Scale + "PU   300.000,   258.000;CI     1.000;PU   293.000,   266.000;LB12\x03PD;PU;LBx\x03");
    ASSERT_EQ(sheet.circles.size(), 1u);
    // One user unit across is 10000 / 502 plotter units.
    EXPECT_NEAR(sheet.circles[0].radius, 10000.0 / 502, 1e-9);
    EXPECT_NEAR(sheet.circles[0].centre.x, 603 + (300 - 128) * 10000.0 / 502, 1e-9);
    EXPECT_NEAR(sheet.circles[0].centre.y, 521 + (258 - 24) * 7200.0 / 310, 1e-9);
    ASSERT_EQ(sheet.labels.size(), 2u);
    EXPECT_EQ(std::string(sheet.labels[0].text.begin(), sheet.labels[0].text.end()), "12");
    EXPECT_EQ(sheet.labels[0].pen, 6);
    // The second label starts where the first left the pen: two cells on.
    EXPECT_NEAR(sheet.labels[1].origin.x - sheet.labels[0].origin.x, 2 * hardcopy::LabelAdvance, 1e-9);
    EXPECT_TRUE(sheet.strokes.empty());
}

struct ProblemCase {
    const char* name;
    std::string commands;
    int unknown;
    int withoutPen;
    std::string truncation;
    size_t strokes;
};

class PlotterProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PlotterProblems, CountedOrToldAndTheRestDrawn)
{
    const PlottedSheet sheet = PlotCommands(GetParam().commands);
    EXPECT_EQ(sheet.unknown.count, GetParam().unknown) << sheet.unknown.Listed();
    EXPECT_EQ(sheet.withoutPen, GetParam().withoutPen);
    EXPECT_EQ(sheet.truncation, GetParam().truncation);
    EXPECT_EQ(sheet.strokes.size(), GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(
    Plotter, PlotterProblems,
    ::testing::Values(
        ProblemCase{"UnknownCommands", "IN;SP1;XY1,2;PD5,5;", 2, 0, "", 1},
        ProblemCase{"NumbersThatDoNotFit", "SP1;SC1,1,0,5;SP99;PD1,2,3;CI;PD4,4;", 4, 0, "", 1},
        ProblemCase{"GarbageNumbers", "SP1;PD1#2;PD--5,1;PD99999999999,1;PD4,4;", 3, 0, "", 1},
        ProblemCase{"StrayBytes", "SP1;\x01\x02\xFFPD4,4;", 1, 0, "", 1},
        ProblemCase{"NoPenSelected", "PD4,4;CI3;LBA\x03SP1;PD5,5;SP0;PD6,6;", 0, 4, "", 1},
        ProblemCase{"CutInsideAPair", "SP1;PD4,4;PD   128.000,", 0, 0, "the input ends inside PD", 1},
        ProblemCase{"CutInsideALabel", "SP1;PD4,4;LBJOB : Fr", 0, 0, "the input ends inside a label", 1},
        ProblemCase{"CutInsideACommandName", "SP1;PD4,4;P", 0, 0, "the input ends inside a command", 1}),
    test::CaseName{});

TEST(Plotter, GarbageIsReadToTheEndWithoutACrash)
{
    std::string bytes;
    uint32_t seed = 4242;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Letters, digits and separators often, so that commands are tried.
        const char* alphabet = "PDUSCILB0123456789,.;- \x03\xFF";
        bytes += alphabet[(seed >> 24) % 24];
    }
    const PlottedSheet sheet = PlotCommands(bytes);
    EXPECT_GT(sheet.unknown.count, 0);
}

}  // namespace
