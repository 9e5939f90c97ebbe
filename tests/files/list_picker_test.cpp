// The four-column name list: moving the selection, clamping it to the last
// name, scrolling, and what Enter and ESC return.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "files/list_picker.h"
#include "screen/menu_keys.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/test_machine.h"

namespace {

class ListPickerTest : public ::testing::Test {
protected:
    ListPickerTest()
    {
        InitDisplay();
        FileNames.Clear();
    }
    ~ListPickerTest() override { FileNames.Clear(); }

    void FillNames(int count)
    {
        for (int i = 0; i < count; ++i) FileNames.names[static_cast<size_t>(i)] = "NAME" + std::to_string(i);
    }

    // Runs the picker over names 0..last with keys typed, returns the choice.
    int16_t Pick(int16_t last, const std::string& keys)
    {
        machine_.Type(keys);
        int16_t choice = 99;
        ListPicker("Title", last, choice);
        return choice;
    }

    test::TestMachine machine_;
};

TEST_F(ListPickerTest, EnterAndEscReturnTheIndexOrMinusOne)
{
    FillNames(6);
    EXPECT_EQ(Pick(5, test::KeyRight + test::KeyRight + test::KeyEnter), 2);
    EXPECT_EQ(Pick(5, test::KeyDown + test::KeyEsc), -1);
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(ListPickerTest, SelectionIsClampedToTheLastName)
{
    FillNames(6);
    // Second row holds names 4 and 5: Right from 5 stays on 5.
    EXPECT_EQ(Pick(5, test::KeyDown + test::KeyRight + test::KeyRight + test::KeyRight + test::KeyEnter), 5);
    // Down from the fourth column of the first row lands on the last name.
    EXPECT_EQ(Pick(5, test::KeyRight + test::KeyRight + test::KeyRight + test::KeyDown + test::KeyEnter), 5);
    // Left from the first column wraps to the row above; stays put in row 0.
    EXPECT_EQ(Pick(5, test::KeyDown + test::KeyLeft + test::KeyEnter), 3);
    EXPECT_EQ(Pick(5, test::KeyLeft + test::KeyEnter), 0);
}

TEST_F(ListPickerTest, ShowsTitleNamesAndFooter)
{
    FillNames(6);
    // With nothing left to type the machine ends the run at the key read,
    // leaving the picker on the screen to be looked at.
    int16_t choice = 0;
    EXPECT_THROW(ListPicker("UB Steel Sections", 5, choice), pc::ProgramEnd);
    const int left = (Display.LastTextColumn - 54) / 2;
    EXPECT_EQ(test::CellsAt(12, left + 28 - 8, 17), "UB Steel Sections");
    EXPECT_EQ(test::CellsAt(13, left + 2, 13), "NAME0        ");
    EXPECT_EQ(test::CellsAt(13, left + 2 + 14 * 3, 13), "NAME3        ");
    EXPECT_EQ(test::CellsAt(14, left + 2 + 14, 5), "NAME5");
    EXPECT_EQ(test::CellsAt(14, left + 2 + 28, 13), std::string(13, ' '));
    EXPECT_EQ(test::CellsAt(23, left + 26, 9), " or <ESC>");
    EXPECT_EQ(test::RowCells(23)[static_cast<size_t>(left + 22)], U'\u2191');
}

TEST_F(ListPickerTest, ScrollsOneRowAtATimePastTheTenthRow)
{
    FillNames(45);
    std::string keys;
    for (int i = 0; i < 10; ++i) keys += test::KeyDown;
    // Row 10 is index 40; one more Down goes to row 11, index 44 (the last).
    EXPECT_EQ(Pick(44, keys + test::KeyEnter), 40);
    EXPECT_EQ(Pick(44, keys + test::KeyDown + test::KeyDown + test::KeyEnter), 44);
    // After ten Downs the list shows rows 1 to 10.
    machine_.Type(keys);
    int16_t choice = 0;
    EXPECT_THROW(ListPicker("Title", 44, choice), pc::ProgramEnd);
    const int left = (Display.LastTextColumn - 54) / 2;
    EXPECT_EQ(test::CellsAt(13, left + 2, 5), "NAME4");
    EXPECT_EQ(test::CellsAt(22, left + 2, 6), "NAME40");
}

TEST_F(ListPickerTest, RightFromTheLastNameOfAFullRowKeepsTheListWhereItIs)
{
    // 44 names fill eleven rows; ten Downs and three Rights reach the last,
    // with the list showing rows 1 to 10.
    FillNames(44);
    std::string keys;
    for (int i = 0; i < 10; ++i) keys += test::KeyDown;
    keys += test::KeyRight + test::KeyRight + test::KeyRight + test::KeyRight;
    machine_.Type(keys);
    int16_t choice = 0;
    EXPECT_THROW(ListPicker("Title", 43, choice), pc::ProgramEnd);
    const int left = (Display.LastTextColumn - 54) / 2;
    EXPECT_EQ(test::CellsAt(13, left + 2, 5), "NAME4");
    EXPECT_EQ(test::CellsAt(21, left + 2, 6), "NAME36");
    EXPECT_EQ(test::CellsAt(22, left + 2, 6), "NAME40");
    EXPECT_EQ(Pick(43, keys + test::KeyEnter), 43);
}

TEST_F(ListPickerTest, EmptyListReturnsNothingChosen)
{
    EXPECT_EQ(Pick(-1, test::KeyDown + test::KeyRight + test::KeyEnter), -1);
}

}  // namespace
