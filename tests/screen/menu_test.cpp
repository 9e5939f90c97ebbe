// The pop-up menu: choosing by hot letter and by the bar, the keys that end
// it, and the window levels that let menus nest.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "devices/display.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "menu_keys.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

constexpr std::array<std::string_view, 6> MainItems{"<F>iles     ", "<I>nput     ", "<A>nalysis  ",
                                                    "<R>esults   ", "<D>esign    ", "<M>anual    "};
constexpr std::array<std::string_view, 2> SubItems{"<O>ne       ", "<T>wo       "};

class MenuTest : public ::testing::Test {
protected:
    MenuTest() { InitDisplay(); }

    // The main menu as the programs show it; returns the choice.
    int16_t RunMain(int16_t choice = 1)
    {
        Menu(1, "Main", "ESC", 2, 0, 6, MainItems, choice);
        return choice;
    }

    test::TestMachine machine_;
};

TEST_F(MenuTest, DrawsTitleItemsFooterAndFrame)
{
    machine_.Type(test::KeyEsc);
    RunMain(3);
    EXPECT_EQ(test::RowCells(2)[0], U'┌');
    EXPECT_EQ(test::CellsAt(2, 5, 4), "Main");
    EXPECT_EQ(test::RowCells(2)[13], U'┐');
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(test::CellsAt(3 + i, 1, 12), std::string(MainItems[static_cast<size_t>(i)]));
    EXPECT_EQ(test::CellsAt(9, 5, 3), "ESC");
    EXPECT_EQ(test::RowCells(9)[0], U'└');
    EXPECT_EQ(Screen.WindowDepth, 1);
}

TEST_F(MenuTest, KeysAndWhatTheyLeave)
{
    struct Case {
        const char* keys;
        int16_t choice;
        uint8_t lastKey;
    };
    // Hot letters choose at once in either case; unknown letters are
    // ignored; exit keys return with the choice unchanged.
    const Case cases[] = {
        {"f", 1, 'f'}, {"A", 3, 'A'}, {"xm", 6, 'm'}, {"5", 2, '5'}, {"-", 2, '-'}, {"\x1B", 2, 27}, {"\r", 2, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        while (Screen.WindowDepth > 0)
            PopWindow();
        machine_.Type(c.keys);
        EXPECT_EQ(RunMain(2), c.choice);
        EXPECT_EQ(Screen.LastKey, c.lastKey);
        EXPECT_TRUE(machine_.host.keys.empty());
    }
}

TEST_F(MenuTest, TheBarWrapsAtBothEnds)
{
    machine_.Type(test::KeyUp + "\r");
    EXPECT_EQ(RunMain(1), 6);
    machine_.Type(test::KeyDown + "\r");
    EXPECT_EQ(RunMain(6), 1);
    machine_.Type(test::KeyDown + test::KeyDown + test::KeyUp + "\r");
    EXPECT_EQ(RunMain(1), 2);
}

TEST_F(MenuTest, TheBarIsInTheSelectionColoursAndMovesWithTheChoice)
{
    // The top-left pixel of a cell is background; MenuAttr and SelectAttr
    // differ in background on EGA (blue against red).
    auto background = [](int row) { return test::PixelColour(1 * 8, row * Display.CharHeight); };
    machine_.Type(test::KeyDown + test::KeyDown + "\x1B");
    RunMain(1);
    EXPECT_EQ(background(5), Display.SelectAttr >> 4);
    EXPECT_EQ(background(3), Display.MenuAttr >> 4);
    EXPECT_EQ(background(4), Display.MenuAttr >> 4);
}

TEST_F(MenuTest, ALevelOneMenuIsDrawnOnceAndTakesAwayItsSubmenu)
{
    machine_.Type("\x1B");
    RunMain();
    EXPECT_EQ(Screen.WindowDepth, 1);
    // Something written over the menu survives a second call: it is not redrawn.
    WriteText(3, 1, Display.MenuAttr, "OVERWRITTEN ");
    machine_.Type("\x1B");
    RunMain();
    EXPECT_EQ(test::CellsAt(3, 1, 12), "OVERWRITTEN ");
    EXPECT_EQ(Screen.WindowDepth, 1);

    int16_t sub = 1;
    machine_.Type("\x1B");
    Menu(2, "", "ESC", 4, 1, 2, SubItems, sub);
    EXPECT_EQ(Screen.WindowDepth, 2);
    EXPECT_EQ(test::CellsAt(5, 2, 12), "<O>ne       ");
    machine_.Type("\x1B");
    RunMain();
    EXPECT_EQ(Screen.WindowDepth, 1);
    EXPECT_EQ(test::CellsAt(5, 1, 12), "<A>nalysis  ");
}

TEST_F(MenuTest, CountBeyondTheItemsIsCut)
{
    int16_t choice = 2;
    machine_.Type(test::KeyDown + "\r");
    Menu(2, "", "ESC", 4, 1, 9, SubItems, choice);
    EXPECT_EQ(choice, 1);
}

}  // namespace
