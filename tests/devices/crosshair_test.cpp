// The crosshair pointer: the exclusive-or cross, the arrow keys and the step
// without a mouse, and the mouse poll with its buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devices/crosshair.h"
#include "screen/read_pointer.h"
#include "devices/display.h"
#include "devices/primitives.h"
#include "host/headless/headless_session.h"
#include "screen/text.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

// The name comes first in this and the other case structures here.
struct Card {
    const char* name;
    pc::Adapter adapter;
};

class CrosshairDrawing : public ::testing::TestWithParam<Card> {};

// The pixels of the rectangle whose colour differs between two pictures.
using Colours = std::vector<std::vector<int>>;
using Pixels = std::set<std::pair<int, int>>;

// Both edges are included, and the result is indexed from the corner: [y - top][x - left]. The
// area 280 to 320 by 130 to 170 gives 41 rows of 41 colours.
Colours ColoursIn(int left, int top, int right, int bottom)
{
    Colours colours;
    for (int y = top; y <= bottom; ++y) {
        colours.emplace_back();
        for (int x = left; x <= right; ++x) colours.back().push_back(test::PixelColour(x, y));
    }
    return colours;
}

TEST_P(CrosshairDrawing, StrokesToggleOnceAndASecondDrawingRestoresEveryPixel)
{
    test::TestMachine machine(GetParam().adapter);
    InitDisplay();
    SetDrawingWindow();
    Display.DrawColour = Cyan;
    // With a line already there, the horizontal stroke has to toggle coloured pixels as well as
    // background ones. A cross that simply overwrote them could not be undone by a second drawing.
    DrawLine(250, 150, 350, 150);   // under the horizontal stroke
    const std::vector<uint8_t> before = test::VideoSnapshot();
    // The area reaches 10 pixels beyond the cross at the sides and 12 above and below, so stray
    // pixels next to the strokes are caught too.
    const Colours was = ColoursIn(280, 130, 320, 170);
    Display.DrawColour = Red;
    DrawCrosshair(300, 150);
    const Colours is = ColoursIn(280, 130, 320, 170);
    Pixels changed;
    for (size_t y = 0; y < was.size(); ++y)
        for (size_t x = 0; x < was[y].size(); ++x)
            if (was[y][x] != is[y][x]) changed.insert({280 + static_cast<int>(x), 130 + static_cast<int>(y)});
    // 17 pixels down, 21 across; the centre toggled twice keeps its colour.
    Pixels cross;
    for (int y = 142; y <= 158; ++y) cross.insert({300, y});
    for (int x = 290; x <= 310; ++x) cross.insert({x, 150});
    // Both strokes pass through the centre, and two exclusive-or operations with the same value
    // cancel out.
    cross.erase({300, 150});
    EXPECT_EQ(changed, cross);
    // Drawing at the same place with the same colour is the way to erase the cross. The comparison
    // takes in the whole video memory, so changes outside the sampled area are found as well.
    DrawCrosshair(300, 150);
    EXPECT_EQ(test::VideoSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Adapters, CrosshairDrawing,
                         ::testing::Values(Card{"Ega", pc::Adapter::Ega}, Card{"Cga", pc::Adapter::Cga},
                                           Card{"Hercules", pc::Adapter::Hercules}),
                         test::CaseName{});

// Without a mouse: every keystroke is one ReadPointer call.
struct KeyCase {
    const char* name;
    // One string may hold several characters; it is queued whole before a single ReadPointer call.
    std::vector<std::string> keystrokes;   // "\0H" is an extended key
    int dx, dy;                            // from the centre
    int step;
    // Zero means that the key was used up as a movement or ignored; other values are left for the
    // caller to act on.
    uint8_t key;                           // Screen.LastKey after the last call
};

// An extended key arrives as a zero byte followed by its scan code. The string is built with an
// explicit length, because a literal starting with \0 would end at once and lose the scan code.
std::string Extended(char scan) { return std::string(1, '\0') + scan; }

std::vector<std::string> Repeated(const std::string& keystroke, int times)
{
    return std::vector<std::string>(static_cast<size_t>(times), keystroke);
}

// The step starts at 5 and changes by 1, so it meets 50 after 45 presses and 1 after 4. Typed
// letters are upper-cased and match scan codes by value: H is 72 (up), Q is 81 (down right) and K
// is 75 (left), which add up to no movement. P is 80 like the down arrow but must be returned as a
// key. In "xz1" one call passes over two keys and returns the third.
const KeyCase KeyCases[] = {
    {"Up", {Extended(72)}, 0, -5, 5, 0},
    {"Down", {Extended(80)}, 0, 5, 5, 0},
    {"Left", {Extended(75)}, -5, 0, 5, 0},
    {"Right", {Extended(77)}, 5, 0, 5, 0},
    {"Home", {Extended(71)}, -5, -5, 5, 0},
    {"PgUp", {Extended(73)}, 5, -5, 5, 0},
    {"End", {Extended(79)}, -5, 5, 5, 0},
    {"PgDn", {Extended(81)}, 5, 5, 5, 0},
    {"TypedLettersActAsTheKeypad", {"h", "Q", "k"}, 0, 0, 5, 0},
    {"InsertSixtyTimesStopsAtFifty", Repeated(Extended(82), 60), 0, 0, 50, 0},
    {"DeleteTenTimesStopsAtOne", Repeated(Extended(83), 10), 0, 0, 1, 0},
    {"StepGrowsTheMove", {Extended(82), Extended(82), Extended(77)}, 7, 0, 7, 0},
    {"OtherLettersOfTheRangeDoNothing", {"j", "N"}, 0, 0, 5, 0},
    {"EnterIsLeftForTheCaller", {"\r"}, 0, 0, 5, 13},
    {"EscReturns", {"\x1B"}, 0, 0, 5, 27},
    {"FamilyKeyUpperCased", {"f"}, 0, 0, 5, 'F'},
    {"PropertyKeyIsNotDown", {"p"}, 0, 0, 5, 'P'},
    {"ViewKeyReturns", {"7"}, 0, 0, 5, '7'},
    {"KeysOutsideTheRangeAreSkipped", {"xz1"}, 0, 0, 5, '1'},
};

class PointerKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PointerKeys, MoveTheCrosshairOrReturnTheKey)
{
    // Without a mouse the keys move the cross; PointerMouse below shows that with one they do not.
    test::TestMachine machine(pc::Adapter::Ega, false);
    InitDisplay();
    SetDrawingWindow();
    CentreCrosshair();
    for (const std::string& keystroke : GetParam().keystrokes) {
        for (const char c : keystroke) machine.host.keys.push_back(static_cast<uint8_t>(c));
        ReadPointer();
    }
    EXPECT_EQ(Crosshair.CrosshairX, Display.CentreX + GetParam().dx);
    EXPECT_EQ(Crosshair.CrosshairY, Display.CentreY + GetParam().dy);
    EXPECT_EQ(Crosshair.CrosshairStep, GetParam().step);
    EXPECT_EQ(Screen.LastKey, GetParam().key);
    EXPECT_EQ(Crosshair.LastButton, 0);
    // An empty queue proves that each call took its whole keystroke, including both bytes of an
    // extended key.
    EXPECT_TRUE(machine.host.keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PointerKeys, ::testing::ValuesIn(KeyCases), test::CaseName{});

// With a mouse, through the headless runner's script: one poll per call.
struct Poll {
    int16_t x, y;
    uint16_t button;
    uint8_t key;
};

// The first entry is where CentreCrosshair put the cross.
std::vector<Poll> PollMouse(const std::string& script, int calls)
{
    // Display, Crosshair and Screen are global, so they are reset before the run and again after
    // it, to keep one script's state out of the next test. The polls are copies and outlive the
    // reset.
    ResetProgramState();
    headless::HeadlessOptions options;
    options.keys = script;
    std::vector<Poll> polls;
    const headless::HeadlessResult result = headless::RunHeadless(options, [&] {
        InitDisplay();
        SetDrawingWindow();
        CentreCrosshair();
        // Button and key are entered as 0 here because no poll has been made yet. The list
        // therefore has calls + 1 entries, and polls[i] is the outcome of the i-th call.
        polls.push_back({Crosshair.CrosshairX, Crosshair.CrosshairY, 0, 0});
        // The number of calls must suit the script, since one call can use up several events, such
        // as a press, the movements and the release.
        for (int i = 0; i < calls; ++i) {
            ReadPointer();
            polls.push_back({Crosshair.CrosshairX, Crosshair.CrosshairY, Crosshair.LastButton, Screen.LastKey});
        }
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    ResetProgramState();
    return polls;
}

TEST(PointerMouse, AButtonHeldWhileMovingIsOneCallThatEndsWhereItWasReleased)
{
    const std::vector<Poll> polls =
        PollMouse("<Mouse 200 100><LeftDown><Mouse 300 150><Mouse 320 160><LeftUp><Mouse 250 120>", 3);
    ASSERT_EQ(polls.size(), 4U);
    EXPECT_EQ(polls[1].x, 200);
    EXPECT_EQ(polls[1].button, 0);
    EXPECT_EQ(polls[2].x, 320);
    EXPECT_EQ(polls[2].y, 160);
    EXPECT_EQ(polls[2].button, 1);
    EXPECT_EQ(polls[3].x, 250);
    EXPECT_EQ(polls[3].button, 0);
}

TEST(PointerMouse, ClickWithoutMovingIsAtTheCentreAndArrowKeysDoNotMove)
{
    const std::vector<Poll> polls = PollMouse("<LeftDown><LeftUp><Right><Down><RightDown><RightUp>p", 5);
    ASSERT_EQ(polls.size(), 6U);
    // The centre is that of the drawing window and not of the screen: (128 + 630) / 2 = 379 and
    // (24 + 334) / 2 = 179, with the limits the last test finds.
    EXPECT_EQ(polls[0].x, 379);
    EXPECT_EQ(polls[0].y, 179);
    for (const Poll& poll : polls) {
        EXPECT_EQ(poll.x, polls[0].x);
        EXPECT_EQ(poll.y, polls[0].y);
    }
    EXPECT_EQ(polls[1].button, 1);
    // The two arrow keys each use up a call and come back as key 0, so they neither move the cross
    // nor reach the caller. The right button reports 2 and the letter is upper-cased.
    EXPECT_EQ(polls[2].key, 0);
    EXPECT_EQ(polls[3].key, 0);
    EXPECT_EQ(polls[4].button, 2);
    EXPECT_EQ(polls[5].key, 'P');
}

TEST(PointerMouse, TheDriversRangeKeepsTheCrosshairInTheDrawingWindow)
{
    // Both positions lie outside the window, one beyond the upper left corner and one beyond the
    // lower right, so the two polls give all four limits: x from 128 to 630 and y from 24 to 334.
    const std::vector<Poll> polls = PollMouse("<Mouse 0 0><Mouse 700 349>", 2);
    ASSERT_EQ(polls.size(), 3U);
    EXPECT_EQ(polls[1].x, 128);
    EXPECT_EQ(polls[1].y, 24);
    EXPECT_EQ(polls[2].x, 630);
    EXPECT_EQ(polls[2].y, 334);
}

}  // namespace
