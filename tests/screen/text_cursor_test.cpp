// The graphics text cursor: one XOR block, moved by GotoCell, hidden off screen.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "screen/text.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

struct Card {
    const char* name;
    pc::Adapter adapter;
};

class TextCursor : public ::testing::TestWithParam<Card> {};

int LitOnScreen() { return test::LitPixels(0, 0, Display.ScreenMaxX, Display.CharHeight * (Display.LastTextRow + 1) - 1); }

TEST_P(TextCursor, ExactlyOneBlockFollowsGotoCell) {
    test::TestMachine machine(GetParam().adapter);
    InitDisplay();
    GotoCell(3, 4);
    EXPECT_EQ(LitOnScreen(), 64);
    EXPECT_EQ(test::LitPixels(32, 24, 39, 31), 64);
    GotoCell(5, 70);
    EXPECT_EQ(LitOnScreen(), 64);
    EXPECT_EQ(test::LitPixels(560, 40, 567, 47), 64);
    HideCursor();
    EXPECT_EQ(LitOnScreen(), 0);
    EXPECT_EQ(Screen.CursorRow, -11);
    GotoCell(2, 2);
    EXPECT_EQ(LitOnScreen(), 64);
}

TEST_P(TextCursor, BlockOverTextTogglesBackAndLeavesClipAlone) {
    test::TestMachine machine(GetParam().adapter);
    InitDisplay();
    Display.ClipLeft = 128;
    Display.ClipTop = 24;
    WriteText(1, 1, 0x07, "W");
    const auto before = test::VideoSnapshot();
    GotoCell(1, 1);  // outside the drawing window: the block is still drawn
    EXPECT_NE(test::VideoSnapshot(), before);
    HideCursor();
    EXPECT_EQ(test::VideoSnapshot(), before);
    EXPECT_EQ(Display.ClipLeft, 128);
    EXPECT_EQ(Display.ClipTop, 24);
}

INSTANTIATE_TEST_SUITE_P(EachCard, TextCursor,
                         ::testing::Values(Card{"Hercules", pc::Adapter::Hercules}, Card{"Cga", pc::Adapter::Cga},
                                           Card{"Ega", pc::Adapter::Ega}),
                         test::CaseName{});

}  // namespace
