// The field editor: every key rule of prompts (mode 0) and table cells
// (mode 1), and the horizontal scrolling of a text wider than its field.
#include <gtest/gtest.h>

#include <string>

#include "common/program_globals.h"
#include "devices/display.h"
#include "screen/help_viewer.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "menu_keys.h"
#include "support/test_machine.h"

namespace {

using namespace test;

struct EditCase {
    const char* name;
    int16_t mode;
    std::string before;
    std::string keys;
    std::string after;
    uint8_t lastKey;
};

class EditFieldTest : public ::testing::Test {
protected:
    EditFieldTest() { InitDisplay(); }
    TestMachine machine_;
};

TEST_F(EditFieldTest, KeyRules)
{
    const EditCase cases[] = {
        {"typing at the start replaces the text", 0, "OLD", "x\r", "x", 13},
        {"End stands on the last character", 0, "ABC", KeyEnd + "Z\r", "ABZ", 13},
        {"typing past the end appends", 0, "ABC", KeyRight + KeyRight + KeyRight + "D\r", "ABCD", 13},
        {"Backspace at the start deletes nothing", 0, "ABC", KeyBksp + "\r", "ABC", 13},
        {"Backspace deletes the character before", 0, "ABC", KeyRight + KeyBksp + "\r", "BC", 13},
        {"Del deletes under the cursor", 0, "ABC", KeyRight + KeyDel + "\r", "AC", 13},
        {"Ctrl-G deletes under the cursor", 0, "ABC", KeyCtrlG + "\r", "BC", 13},
        {"Ctrl-V inserts a blank", 0, "ABC", KeyRight + KeyCtrlV + "\r", "A BC", 13},
        {"Ins, Up and Down insert blanks", 0, "AB", KeyRight + KeyIns + KeyUp + KeyDown + "\r", "A   B", 13},
        {"Home goes back to the start", 0, "ABC", KeyRight + KeyRight + KeyHome + "Z\r", "Z", 13},
        {"Left stops at the start", 0, "ABC", KeyLeft + KeyLeft + "Z\r", "Z", 13},
        {"ESC keeps the edit", 0, "ABC", KeyRight + "x" + KeyEsc, "AxC", 27},
        {"letters are text in a prompt", 0, "", "nap\r", "nap", 13},
        {"a command letter ends a cell edit, upper-cased", 1, "12", "a", "12", 'A'},
        {"a command letter after typing keeps the typing", 1, "", "5n", "5", 'N'},
        {"E is no command letter", 1, "", "2.1E8\r", "2.1E8", 13},
        {"a backslash cell takes command letters as text", 1, "", "\\nap\r", "\\nap", 13},
        {"an extended key in a changed cell edits", 1, "56", "7" + KeyDown + "\r", "7 ", 13},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.before;
        machine_.Type(c.keys);
        EditField(c.mode, text, 5, 10, 8);
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(Screen.LastKey, c.lastKey);
        EXPECT_TRUE(machine_.host.keys.empty());
    }
}

TEST_F(EditFieldTest, AnUnchangedCellLeavesTheCursorKeyToTheTable)
{
    std::string text = "5";
    machine_.Type(KeyDown);
    EditField(1, text, 5, 10, 8);
    EXPECT_EQ(Screen.LastKey, 0);
    EXPECT_EQ(text, "5");
    // The scan code is still there for the caller.
    ReadKey();
    EXPECT_EQ(Screen.LastKey, 80);
}

TEST_F(EditFieldTest, ShowsTheTextPaddedAndScrollsWithTheCursor)
{
    std::string text = "AB";
    machine_.Type("\r");
    EditField(0, text, 5, 10, 4);
    EXPECT_EQ(CellsAt(5, 10, 4), "AB  ");

    text = "ABCDEFGH";
    machine_.Type(KeyRight + KeyRight + KeyRight + KeyRight + KeyRight + "\r");
    EditField(0, text, 5, 10, 4);
    // Cursor on F (position 6): the window follows it one column per key.
    EXPECT_EQ(CellsAt(5, 10, 4), "CDEF");
    EXPECT_EQ(text, "ABCDEFGH");
}

// F1 opens the caller's topic over the field; the ESC that closes the help
// is the viewer's, so the edit goes on where it was.
TEST_F(EditFieldTest, HelpOverTheFieldLeavesTheEditGoingOn)
{
    ResetProgramGlobal(Help);
    Help.HelpFilePath = "VARDO.HLP";
    Screen.HelpTopic = 28;
    WriteText(30, 60, Display.TextAttr, "under the help");
    const std::string under = CellsAt(30, 60, 14);

    std::string text = "OLD";
    machine_.Type("AB" + KeyF1);
    EXPECT_THROW(EditField(0, text, 5, 10, 8), pc::ProgramEnd);   // caught with the help up
    EXPECT_EQ(Screen.WindowDepth, 1);
    EXPECT_NE(CellsAt(Display.LastTextRow - 12, Display.LastTextColumn - 29, 29), std::string(29, ' '));
    PopWindow();

    text = "OLD";
    machine_.Type("AB" + KeyF1 + KeyEsc + "C\r");
    EditField(0, text, 5, 10, 8);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(Screen.LastKey, 13);
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_EQ(CellsAt(30, 60, 14), under);
    ResetProgramGlobal(Help);
}

TEST_F(EditFieldTest, NeverGrowsBeyond255Characters)
{
    std::string text(255, 'x');
    machine_.Type(KeyEnd + KeyRight + "yz" + KeyCtrlV + "\r");
    EditField(0, text, 5, 10, 8);
    EXPECT_EQ(text, std::string(255, 'x'));
}

}  // namespace
