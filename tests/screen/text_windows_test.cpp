// The window stack puts back exactly what a window covered, on every card
// and in text mode, and refuses to go deeper than six.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "devices/primitives.h"
#include "screen/text.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

// Runs the same push, draw and pop sequences on three graphics cards and once in text mode,
// comparing snapshots of video memory taken before and after. The fixture builds the emulated
// machine from the case and switches to graphics only when the case asks for it; the tests then
// draw through the shared Display and Screen state. The overflow tests build their own machines,
// because they queue keys ahead and expect the program to end by an exception.
struct ModeCase {
    const char* name;
    pc::Adapter adapter;
    bool graphics;
};

const ModeCase Modes[] = {{"Hercules", pc::Adapter::Hercules, true},
                          {"Cga", pc::Adapter::Cga, true},
                          {"Ega", pc::Adapter::Ega, true},
                          {"TextMode", pc::Adapter::Ega, false}};

class WindowStack : public ::testing::TestWithParam<ModeCase> {
protected:
    WindowStack() : machine_(GetParam().adapter) {
        if (GetParam().graphics) InitDisplay();
    }

    // Something under the windows that a sloppy restore would spoil: text in
    // several attributes and, in graphics, lines in several colours.
    void DrawBusyScreen() {
        // The attribute changes with the row: row 0 gives 0x0E, row 1 gives 0x1F, and from row 2
        // on the sum carries into the high digit, 0x22 + 0x0E = 0x30.
        for (int16_t row = 0; row < 20; ++row)
            WriteText(row, static_cast<int16_t>(row % 7), static_cast<uint8_t>(0x11 * (row % 8) + 0x0E),
                      "The quick brown fox jumps over the lazy dog 0123456789");
        if (!GetParam().graphics) return;
        // The second argument climbs from 9 to 135 while the fourth falls from 183 to 85, so the
        // lines cross each other.
        for (uint16_t colour = 1; colour < 16; ++colour) {
            Display.DrawColour = colour;
            DrawLine(0, static_cast<int16_t>(colour * 9), 500, static_cast<int16_t>(190 - colour * 7));
        }
    }

    test::TestMachine machine_;
};

TEST_P(WindowStack, PushWritePopIsByteExact) {
    DrawBusyScreen();
    const auto before = test::VideoSnapshot();
    Display.TextAttr = 0x1F;
    PushWindow(3, 10, 12, 50, true);
    WriteText(5, 12, 0x4F, "inside the first window");
    const auto withOne = test::VideoSnapshot();
    // Without a visible change here, the equal snapshots after the pops would prove nothing.
    EXPECT_NE(withOne, before);
    // Shares rows 8 to 12 and columns 30 to 50 with the first window, so its pop has to bring back
    // part of that window as well as the busy screen.
    PushWindow(8, 30, 16, 70, false);
    ClearBox(9, 31, 10, 60, 0x70);
    WriteText(9, 32, 0x0E, "second, overlapping");
    EXPECT_EQ(Screen.WindowDepth, 2);
    PopWindow();
    EXPECT_EQ(test::VideoSnapshot(), withOne);
    PopWindow();
    EXPECT_EQ(test::VideoSnapshot(), before);
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_FALSE(Screen.WindowStack[1].saved);
}

TEST_P(WindowStack, PushClearsTheInteriorAndFramesIt) {
    DrawBusyScreen();
    Display.TextAttr = 0x07;
    PushWindow(2, 4, 6, 20, true);
    // The interior now looks exactly like a cleared box, the border like a frame.
    const auto pushed = test::VideoSnapshot();
    // The interior is one cell in from each edge: rows 3 to 5 and columns 5 to 19 of a window over
    // rows 2 to 6 and columns 4 to 20.
    ClearBox(3, 5, 5, 19, 0x07);
    DrawFrame(2, 4, 6, 20, 0x07);
    EXPECT_EQ(test::VideoSnapshot(), pushed);
    PopWindow();
}

TEST_P(WindowStack, ClearWindowInteriorWithoutAWindowChangesNothing) {
    DrawBusyScreen();
    const auto before = test::VideoSnapshot();
    ClearWindowInterior();
    EXPECT_EQ(test::VideoSnapshot(), before);
}

TEST_P(WindowStack, SixWindowsNestAndPopInOrder) {
    DrawBusyScreen();
    const auto before = test::VideoSnapshot();
    // Each window is shifted from the last but overlaps it: the first covers rows 0 to 8 from
    // column 0, the sixth rows 5 to 13 from column 10.
    for (int16_t k = 0; k < 6; ++k) PushWindow(k, static_cast<int16_t>(2 * k), static_cast<int16_t>(k + 8), 60, true);
    EXPECT_EQ(Screen.WindowDepth, 6);
    for (int k = 0; k < 6; ++k) PopWindow();
    EXPECT_EQ(test::VideoSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(EachMode, WindowStack, ::testing::ValuesIn(Modes),
                         test::CaseName{});

// "<C>ontinue" at the report, one more key, then the program ends with 0.
int EndCodeOf(void (*action)(), test::TestMachine& machine) {
    // The end of the program arrives as an exception, which lets the test go on. If none comes,
    // the -1 also fails the caller's comparison with 0.
    try {
        action();
    } catch (const pc::ProgramEnd& end) {
        EXPECT_TRUE(machine.host.keys.empty()) << "the report and the final key both read a key";
        return end.exitCode;
    }
    ADD_FAILURE() << "the program went on";
    return -1;
}

TEST(WindowStackOverflow, SeventhWindowIsReportedOnceAndEndsTheProgram) {
    for (const bool graphics : {true, false}) {
        SCOPED_TRACE(graphics ? "graphics" : "text mode");
        test::TestMachine machine(pc::Adapter::Ega);
        if (graphics) InitDisplay();
        for (int16_t k = 0; k < 6; ++k) PushWindow(1, 1, 5, 20, true);
        machine.Type("cx");
        EXPECT_EQ(EndCodeOf([] { PushWindow(1, 1, 5, 20, true); }, machine), 0);
        // The refused push leaves the six windows counted as they were.
        EXPECT_EQ(Screen.WindowDepth, 6);
    }
}

TEST(WindowStackOverflow, PopWithNothingPushedEndsTheProgram) {
    test::TestMachine machine(pc::Adapter::Cga);
    InitDisplay();
    const auto before = test::VideoSnapshot();
    machine.Type("Cx");
    EXPECT_EQ(EndCodeOf(PopWindow, machine), 0);
    // Whatever the report drew must be gone again when the program ends.
    EXPECT_EQ(test::VideoSnapshot(), before);
}

TEST(WindowStackOverflow, QuitAtTheReportEndsTheProgram) {
    test::TestMachine machine(pc::Adapter::Hercules);
    InitDisplay();
    for (int16_t k = 0; k < 6; ++k) PushWindow(1, 1, 5, 20, true);
    // One key is queued here, against two where the report is answered with continue.
    machine.Type("q");
    EXPECT_EQ(EndCodeOf([] { PushWindow(1, 1, 5, 20, true); }, machine), 0);
}

}  // namespace
