// The force diagram: where it stands off each element, its value labels,
// and the single and envelope drawings.
#include <gtest/gtest.h>

#include <string>

#include "common/pascal_text.h"
#include "devices/primitives.h"
#include "diagram_fixture.h"
#include "drawing/result_diagrams.h"
#include "support/named_cases.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

struct OffsetCase {
    const char* name;
    std::string node1, node2;   // of nodes A (0, 0), B (10, 0), C (0, 10), and A again
    double force1, force2;      // component 3 at ends 1 and 2
    ScreenPoint end1, end2;     // in units of the stand-off d, x then y
};

// The stand-off of a value v is v x ForceScale x the view scale, a fifth
// less on the screen's vertical.
const OffsetCase OffsetCases[] = {
    // Positive at end 1 above the first node, positive at end 2 reversed:
    // below the second.
    {"LeftToRightBothPositive", "1", "2", 5.0, 5.0, {0, -1}, {0, 1}},
    {"RightToLeftTurnsTheSides", "2", "1", 5.0, -5.0, {0, 1}, {0, 1}},
    // Drawn upwards, a positive value stands to the left.
    {"UpwardsPositiveToTheLeft", "1", "3", 5.0, 0.0, {-1, 0}, {0, 0}},
    {"ZeroLengthCollapsesOntoTheElement", "1", "4", 5.0, 5.0, {0, 0}, {0, 0}},
};

class ForceOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ForceOffsetTest, CornersOfTheDiagram)
{
    const OffsetCase& c = GetParam();
    test::DiagramJob job(Rigid2dProfile, {{"0", "0"}, {"10", "0"}, {"0", "10"}, {"0", "0"}}, {{c.node1, c.node2}});
    job.Force(1, 1, 3, c.force1);
    job.Force(1, 2, 3, c.force2);
    Drawing.ForceComponent = 3;
    // Stand-offs of 30 pixels across and 25 up and down for a value of 5.
    JobHeader.ViewScaleX = 3.0;
    JobHeader.ViewScaleY = 3.0;
    Results.ForceScale[3] = 2.0;
    const ForceOffsets offsets = ElementForceOffsets(1, FirstSet);
    EXPECT_EQ(offsets.end1.x, c.end1.x * 30);
    EXPECT_EQ(offsets.end1.y, c.end1.y * 25);
    EXPECT_EQ(offsets.end2.x, c.end2.x * 30);
    EXPECT_EQ(offsets.end2.y, c.end2.y * 25);
    EXPECT_EQ(offsets.value1, c.force1);
    EXPECT_EQ(offsets.value2, -c.force2);
}

INSTANTIATE_TEST_SUITE_P(Elements, ForceOffsetTest, ::testing::ValuesIn(OffsetCases), test::CaseName{});

// One horizontal beam of rigid2d, with the value 5 of My1 drawn 24 pixels
// off it.
class ForcePicture : public ::testing::Test {
protected:
    ForcePicture() : job_(Rigid2dProfile, {{"0", "0"}, {"10", "0"}}, {{"1", "2"}})
    {
        Results.ForceScale[3] = 24.0 * 1.2 / (5.0 * JobHeader.ViewScaleY);
        p1_ = job_.job.Pos(1);
        p2_ = job_.job.Pos(2);
    }

    // Pixels lit in red on the column x from y1 to y2.
    static int RedOnColumn(int x, int y1, int y2)
    {
        int red = 0;
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) red += test::PixelColour(x, y) == Red;
        return red;
    }

    test::DiagramJob job_;
    ScreenPoint p1_, p2_;
};

TEST_F(ForcePicture, EnvelopeDrawsBothSetsInRedOverTheStructure)
{
    Combinations.EnvelopeMode = true;
    job_.Force(1, 1, 3, 5.0);
    job_.Force(1, 2, 3, 5.0);
    job_.Force(1, 1, 3, -5.0, true);
    job_.Force(1, 2, 3, -5.0, true);
    DrawForceDiagram(TargetScreen);
    // The maxima's corners: above the first node, below the second; the
    // minima's the other way round. Each side of a corner is a red line.
    EXPECT_EQ(RedOnColumn(p1_.x, p1_.y - 24, p1_.y - 1), 24);
    EXPECT_EQ(RedOnColumn(p2_.x, p2_.y + 1, p2_.y + 24), 24);
    EXPECT_EQ(RedOnColumn(p1_.x, p1_.y + 1, p1_.y + 24), 24);
    EXPECT_EQ(RedOnColumn(p2_.x, p2_.y - 24, p2_.y - 1), 24);
    EXPECT_EQ(test::PixelColour(p1_.x, p1_.y - 25), 0);
    // The element itself stays in the structure's colour, where the
    // diagonals of the diagram do not cross it.
    EXPECT_EQ(test::PixelColour(p1_.x + 2, p1_.y), Cyan);
    EXPECT_EQ(test::PixelColour((p1_.x + p2_.x) / 2, p1_.y), Red);
    EXPECT_EQ(Display.DrawColour, Cyan);
}

TEST_F(ForcePicture, SingleDrawsOneSetAndTheFamilyFilterLeavesElementsOut)
{
    job_.Force(1, 1, 3, 5.0);
    job_.Force(1, 1, 3, -5.0, true);   // left from an earlier envelope
    DrawForceDiagram(TargetScreen);
    EXPECT_EQ(RedOnColumn(p1_.x, p1_.y - 24, p1_.y - 1), 24);
    EXPECT_EQ(RedOnColumn(p1_.x, p1_.y + 1, p1_.y + 24), 0);

    Drawing.FamilyFilter = 2;
    DrawForceDiagram(TargetScreen);
    EXPECT_EQ(test::LitPixels(Display.ClipLeft, 5 * Display.CharHeight, Display.ClipRight, Display.ClipBottom), 0);
}

TEST_F(ForcePicture, ValueLabelAboveAPositiveCornerBelowANegativeOne)
{
    Combinations.EnvelopeMode = true;
    job_.Force(1, 1, 3, 5.0);
    job_.Force(1, 1, 3, -5.0, true);
    job_.Force(1, 2, 3, 99.0);   // only the first end is labelled
    Drawing.ValueLabelsOn = true;
    DrawForceLabels(TargetScreen);
    const auto labels = test::VideoSnapshot();
    ClearDrawingArea();
    const auto x = static_cast<int16_t>(p1_.x - 6 * Display.SmallCharWidth);
    DrawLabel(x, static_cast<int16_t>(p1_.y - 24 - 7), "    5.000");
    DrawLabel(x, static_cast<int16_t>(p1_.y + 24 + 7), "   -5.000");
    EXPECT_EQ(test::VideoSnapshot(), labels);

    Drawing.ValueLabelsOn = false;
    DrawForceLabels(TargetScreen);
    EXPECT_EQ(test::LitPixels(Display.ClipLeft, Display.ClipTop, Display.ClipRight, Display.ClipBottom), 0);
}

}  // namespace
