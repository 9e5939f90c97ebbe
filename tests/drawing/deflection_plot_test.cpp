// The deflected shape: node offsets by structure type, the value labels, and
// what is drawn for a single combination and for an envelope.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/pascal_text.h"
#include "devices/primitives.h"
#include "diagram_fixture.h"
#include "drawing/result_diagrams.h"
#include "support/named_cases.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

// Two nodes ten units apart along x, as many co-ordinates as the type's table has.
std::vector<std::vector<std::string>> TwoNodes(const StructureTypeProfile& profile)
{
    std::vector<std::string> first(profile.TableColumns[0], "0"), second = first;
    second[0] = "10";
    return {first, second};
}

struct OffsetCase {
    const char* name;
    const StructureTypeProfile* profile;
    double angle;
    std::vector<double> u;   // node 2's components
    ScreenPoint offset;
    double shown;
};

// View scales 2 (x) and 1.5 (y), DeflectionScale 10.
const OffsetCase OffsetCases[] = {
    {"Rigid2dFromBothTranslations", &Rigid2dProfile, 0.0, {0.3, -0.45, 0.001}, {6, 7}, std::hypot(0.3, 0.45)},
    {"Rigid2dHalvesRoundAwayFromZero", &Rigid2dProfile, 0.0, {-0.125, 0.1, 0.0}, {-3, -2}, std::hypot(0.125, 0.1)},
    {"Pin2d", &Pin2dProfile, 0.0, {0.1, 0.2}, {2, -3}, std::hypot(0.1, 0.2)},
    {"Grid2dOnlyTheDeflectionOutOfPlane", &Grid2dProfile, 0.7, {0.2, 5.0, 5.0}, {0, -3}, 0.2},
    {"Grid2dNegativeShownAsItsSize", &Grid2dProfile, 0.0, {-0.2, 0.0, 0.0}, {0, 3}, 0.2},
    {"Pin3dUnturned", &Pin3dProfile, 0.0, {0.1, 0.2, 0.3}, {2, -5}, std::sqrt(0.14)},
    // Turned a quarter: the y translation runs across the screen, leftwards.
    {"Rigid3dTurnedWithTheView", &Rigid3dProfile, std::numbers::pi / 2, {0.1, 0.2, 0.3, 9.0, 9.0, 9.0}, {-4, -5},
     std::sqrt(0.14)},
};

class DeflectionOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(DeflectionOffsetTest, OffsetAndValueOfTheNode)
{
    const OffsetCase& c = GetParam();
    test::DiagramJob job(*c.profile, TwoNodes(*c.profile), {{"1", "2"}});
    for (size_t q = 0; q < c.u.size(); ++q) job.Displace(2, static_cast<int>(q + 1), c.u[q]);
    JobHeader.ViewScaleX = 2.0;
    JobHeader.ViewScaleY = 1.5;
    JobHeader.ViewAngle = c.angle;
    Results.DeflectionScale = 10.0;

    Drawing.DeflectionMode = true;
    const ScreenPoint offset = DeflectionOffset(2, FirstSet);
    EXPECT_EQ(offset.x, c.offset.x);
    EXPECT_EQ(offset.y, c.offset.y);
    EXPECT_NEAR(DeflectionValue(2, FirstSet), c.shown, 1e-12);
    // Undisplaced node, and no offsets at all outside the deflection picture.
    EXPECT_EQ(DeflectionOffset(1, FirstSet).x, 0);
    Drawing.DeflectionMode = false;
    EXPECT_EQ(DeflectionOffset(2, FirstSet).x, 0);
    EXPECT_EQ(DeflectionOffset(2, FirstSet).y, 0);
}

INSTANTIATE_TEST_SUITE_P(EachType, DeflectionOffsetTest, ::testing::ValuesIn(OffsetCases), test::CaseName{});

// A portal of three elements in pin2d: 1-2 up, 2-3 across, 3-4 down.
class DeflectionPicture : public ::testing::Test {
protected:
    DeflectionPicture()
        : job_(Pin2dProfile, {{"0", "0"}, {"0", "10"}, {"10", "10"}, {"10", "0"}},
               {{"1", "2"}, {"2", "3"}, {"3", "4"}})
    {
    }

    // The lit pixels of the drawing window under the two heading rows.
    static std::vector<uint8_t> WindowBelowHeadings()
    {
        std::vector<uint8_t> pixels;
        for (int y = 5 * Display.CharHeight; y <= Display.ClipBottom; ++y)
            for (int x = Display.ClipLeft; x <= Display.ClipRight; ++x)
                pixels.push_back(static_cast<uint8_t>(test::PixelColour(x, y)));
        return pixels;
    }

    test::DiagramJob job_;
};

TEST_F(DeflectionPicture, WithNoDisplacementTheShapeIsTheStructure)
{
    DrawStructure(TargetScreen);
    const auto structure = WindowBelowHeadings();
    DrawDeflectionPlot(TargetScreen);
    EXPECT_EQ(WindowBelowHeadings(), structure);
    EXPECT_TRUE(Drawing.DeflectionMode);
}

TEST_F(DeflectionPicture, EnvelopeDrawsTheMaximaShapeOnceAndLabelsBothSets)
{
    Combinations.EnvelopeMode = true;
    Results.DeflectionScale = 10.0;
    const double sx = JobHeader.ViewScaleX * 10.0, sy = JobHeader.ViewScaleY * 10.0;
    job_.Displace(2, 1, 20.0 / sx);    // maxima: node 2 drawn 20 pixels right
    job_.Displace(2, 1, -20.0 / sx, true);  // minima: 20 pixels left
    job_.Displace(3, 2, -30.0 / sy, true);
    Drawing.ValueLabelsOn = true;
    DrawDeflectionPlot(TargetScreen);

    const ScreenPoint p2 = job_.job.Pos(2), p3 = job_.job.Pos(3);
    EXPECT_NE(test::PixelColour(p2.x + 20, p2.y), 0);
    EXPECT_EQ(test::PixelColour(p2.x - 20, p2.y), 0) << "the minima are not drawn as a shape";
    EXPECT_EQ(test::PixelColour(p2.x, p2.y), 0);

    // Each set's number at its own offset, 4 characters left and 5 pixels
    // under the displaced node, the same as the labels drawn by hand.
    ClearDrawingArea();
    DrawDeflectionLabels(TargetScreen);
    const auto labels = test::VideoSnapshot();
    ClearDrawingArea();
    const int w = Display.SmallCharWidth;
    const auto label = [w](ScreenPoint p, int dx, int dy, double value) {
        DrawLabel(static_cast<int16_t>(p.x + dx - 4 * w), static_cast<int16_t>(p.y + dy + 5), StrFixed(value, 9, 3));
    };
    label(job_.job.Pos(1), 0, 0, 0.0);
    label(job_.job.Pos(4), 0, 0, 0.0);
    label(p2, 20, 0, 20.0 / sx);
    label(p2, -20, 0, 20.0 / sx);
    label(p3, 0, 0, 0.0);
    label(p3, 0, 30, 30.0 / sy);
    EXPECT_EQ(test::VideoSnapshot(), labels);
    // Switched off, they are erased.
    Drawing.ValueLabelsOn = false;
    DrawDeflectionLabels(TargetScreen);
    EXPECT_EQ(test::LitPixels(Display.ClipLeft, Display.ClipTop, Display.ClipRight, Display.ClipBottom), 0);
}

}  // namespace
