// Pixels, lines and labels on each of the three cards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "devices/display.h"
#include "devices/primitives.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

using Pixels = std::set<std::pair<int, int>>;

struct Card {
    const char* name;
    pc::Adapter adapter;
};

const Card Cards[] = {{"Hercules", pc::Adapter::Hercules}, {"Cga", pc::Adapter::Cga}, {"Ega", pc::Adapter::Ega}};

class Primitives : public ::testing::TestWithParam<Card> {
protected:
    // machine_ is constructed before this body runs, so InitDisplay already finds the card under
    // test.
    Primitives() : machine_(GetParam().adapter) { InitDisplay(); }

    // Both corners are included. The result is a set, so tests compare which pixels are lit, not
    // the order they were drawn in.
    Pixels LitIn(int left, int top, int right, int bottom) {
        Pixels lit;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (test::PixelColour(x, y) != 0) lit.insert({x, y});
        return lit;
    }

    test::TestMachine machine_;
};

TEST_P(Primitives, LineStepsFromTheFirstEndPoint) {
    DrawLine(0, 0, 10, 3);
    // These pixels fit an error that starts at half of dy, 1, and grows by 3 per column, with y
    // stepping when it reaches 10: 1+9 at x=3 leaves 0, 12 at x=7 leaves 2, 11 at x=10.
    const Pixels forward = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1},
                            {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}};
    EXPECT_EQ(LitIn(0, 0, 20, 10), forward);
}

TEST_P(Primitives, LineDrawnBackwardsTakesOtherPixelsButBothEnds) {
    DrawLine(10, 3, 0, 0);
    // The forward line turned half round: (x, y) becomes (10-x, 3-y). Only the ends, (3,1) and
    // (7,2) are common to both, so swapping the end points changes the picture.
    const Pixels backward = {{10, 3}, {9, 3}, {8, 3}, {7, 2}, {6, 2}, {5, 2},
                             {4, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 0}};
    EXPECT_EQ(LitIn(0, 0, 20, 10), backward);
}

TEST_P(Primitives, SteepLineAndSinglePoint) {
    DrawLine(50, 40, 50, 40);
    EXPECT_EQ(LitIn(40, 30, 60, 50), (Pixels{{50, 40}}));
    DrawLine(100, 10, 101, 14);  // dy > dx: steps in y, error from half of dx
    EXPECT_EQ(LitIn(90, 0, 110, 20), (Pixels{{100, 10}, {100, 11}, {100, 12}, {100, 13}, {101, 14}}));
}

TEST_P(Primitives, EverythingButThePixelTestIsClipped) {
    Display.ClipLeft = 20;
    Display.ClipTop = 20;
    Display.ClipRight = 40;
    Display.ClipBottom = 40;
    DrawLine(0, 30, 60, 30);
    // Starts inside the window but runs past its right edge at 40, so the glyphs themselves must
    // be cut.
    DrawLabel(36, 22, "88");
    PutPixel(19, 25);
    PutPixel(41, 25);
    PutPixel(-1, -1);
    PutPixel(30, 45);
    const Pixels lit = LitIn(0, 0, 70, 60);
    for (const auto& p : lit) {
        EXPECT_GE(p.first, 20);
        EXPECT_LE(p.first, 40);
        EXPECT_GE(p.second, 20);
        EXPECT_LE(p.second, 40);
    }
    // Both clip edges belong to the window: 40 - 20 + 1 = 21 pixels.
    EXPECT_EQ(LitIn(20, 30, 40, 30).size(), 21u);
    // The pixel test sees the whole screen, lit pixels on every card.
    EXPECT_TRUE(PixelIsSet(30, 30));
    EXPECT_FALSE(PixelIsSet(5, 30));
}

TEST_P(Primitives, XorLineTwiceRestoresTheScreen) {
    DrawLine(10, 10, 200, 150);
    DrawLabel(60, 40, "12");
    const auto before = test::VideoSnapshot();
    XorLine(0, 100, 300, 20);
    XorLine(20, 0, 40, 190);
    // Without this check an XorLine that drew nothing would pass the final comparison.
    EXPECT_NE(test::VideoSnapshot(), before);
    // Each line is repeated with its end points in the same order, since a reversed line may take
    // other pixels and leave some behind.
    XorLine(20, 0, 40, 190);
    XorLine(0, 100, 300, 20);
    EXPECT_EQ(test::VideoSnapshot(), before);
}

TEST_P(Primitives, LabelSitsInColumnsOneToFiveAndErasesCompletely) {
    const auto before = test::VideoSnapshot();
    DrawLabel(100, 50, "1");
    const Pixels lit = LitIn(90, 40, 120, 70);
    ASSERT_FALSE(lit.empty());
    for (const auto& p : lit) {
        EXPECT_GE(p.first, 101);
        EXPECT_LE(p.first, 105);
        EXPECT_GE(p.second, 50);
        EXPECT_LE(p.second, 55);
    }
    DrawLabel(100, 60, "1-2.5E+03");
    // Erasing takes the same position and text as drawing; the snapshot then shows any pixel left
    // over from either label.
    EraseLabel(100, 60, "1-2.5E+03");
    EraseLabel(100, 50, "1");
    EXPECT_EQ(test::VideoSnapshot(), before);
}

TEST_P(Primitives, ColumnByteHasTheTopPixelInBitSeven) {
    PutPixel(30, 16);
    PutPixel(30, 23);
    PutPixel(30, 19);
    // The second argument of ReadColumnByte counts bands of eight rows, so band 2 is y 16 to 23.
    // Row 16 gives 0x80, row 19 gives 0x80 >> 3 = 0x10 and row 23 gives 0x01, together 0x91.
    const uint8_t expected = 0x80 | 0x10 | 0x01;
    EXPECT_EQ(ReadColumnByte(30, 2), expected);
    EXPECT_EQ(ReadColumnByte(31, 2), 0x00);
}

INSTANTIATE_TEST_SUITE_P(EachCard, Primitives, ::testing::ValuesIn(Cards),
                         test::CaseName{});

TEST(PrimitivesEga, LinesAndLabelsUseTheDrawingColour) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    Display.DrawColour = Cyan;
    DrawLine(0, 0, 5, 0);
    EXPECT_EQ(test::PixelColour(3, 0), Cyan);
    Display.DrawColour = Red;
    XorLine(0, 0, 5, 0);  // cyan 3 xor red 4
    EXPECT_EQ(test::PixelColour(3, 0), Cyan ^ Red);
    XorLine(0, 0, 5, 0);
    EXPECT_EQ(test::PixelColour(3, 0), Cyan);
    // The XOR function does not outlive the line.
    DrawLine(0, 0, 5, 0);
    // Had XOR stayed on, red over cyan would give 4 xor 3 = 7 here instead of 4.
    EXPECT_EQ(test::PixelColour(3, 0), Red);
}

}  // namespace
