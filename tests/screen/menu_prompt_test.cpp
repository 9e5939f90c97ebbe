// The prompt window: its width rules, centring, the three modes, and a long
// answer that must stay inside the screen.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "menu_keys.h"
#include "support/test_machine.h"

namespace {

class PromptTest : public ::testing::Test {
protected:
    PromptTest() { InitDisplay(); }

    test::TestMachine machine_;
};

// The column of the window's top right corner on row.
int RightFrameColumn(int row)
{
    const std::u32string cells = test::RowCells(row);
    for (size_t c = 0; c < cells.size(); ++c)
        if (cells[c] == U'┐')
            return static_cast<int>(c);
    return -1;
}

TEST_F(PromptTest, ModeTwoShowsTheTextAndLeavesTheWindow)
{
    std::string answer;
    Prompt(2, 6, 2, "Please wait", answer);
    EXPECT_EQ(Screen.WindowDepth, 1);
    EXPECT_EQ(test::CellsAt(7, 3, 11), "Please wait");
    EXPECT_EQ(test::RowCells(6)[2], U'┌');
    // w = 0 + 11 + 2; the frame ends at column + w + 2.
    EXPECT_EQ(RightFrameColumn(6), 2 + 13 + 2);
}

TEST_F(PromptTest, InputAreaWidths)
{
    struct Case {
        std::string answer;
        int fieldWidth;
    };
    // An answer shorter than 8 characters gets 10 more cells; 12 characters
    // get exactly 12.
    const Case cases[] = {{"", 10}, {"AB", 12}, {"ABCDEFGH", 8}, {"ABCDEFGHIJKL", 12}};
    const std::string text = "Job No > ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        while (Screen.WindowDepth > 0)
            PopWindow();
        std::string answer = c.answer;
        // No key to type: the prompt is caught waiting, its window still up.
        EXPECT_THROW(Prompt(0, 6, 2, text, answer), pc::ProgramEnd);
        const int w = c.fieldWidth + static_cast<int>(text.size()) + 2;
        EXPECT_EQ(RightFrameColumn(6), 2 + w + 2);
        EXPECT_EQ(test::CellsAt(7, 3, 9), text);
    }
}

TEST_F(PromptTest, ModeZeroEditsTheAnswerInItsField)
{
    std::string answer = "JOB1";
    machine_.Type("NEW\r");
    Prompt(0, 6, 2, "File Name > ", answer);
    EXPECT_EQ(answer, "NEW");
    EXPECT_EQ(Screen.LastKey, 13);
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(PromptTest, ModeOneAnswersWithOneKey)
{
    std::string answer = "old";
    machine_.Type("p");
    Prompt(1, 13, 2, "<P>rinter, <S>creen or <F>ile > ", answer);
    EXPECT_EQ(answer, "p");
    EXPECT_EQ(Screen.WindowDepth, 0);

    machine_.Type(test::KeyDown);
    Prompt(1, 13, 2, "Any key ", answer);
    EXPECT_EQ(answer, std::string(1, static_cast<char>(80)));
}

TEST_F(PromptTest, NegativeColumnCentres)
{
    std::string answer = "ABCDEFGH";
    Prompt(2, 12, -1, "Centred ", answer);
    // w = 8 + 8 + 2 = 18; column (79 - 18) div 2 = 30; right frame 30 + 20.
    EXPECT_EQ(test::RowCells(12)[30], U'┌');
    EXPECT_EQ(RightFrameColumn(12), 50);
}

TEST_F(PromptTest, ALongAnswerStaysInsideTheScreen)
{
    std::string answer(120, 'p');
    Prompt(2, 6, 2, "File Name > ", answer);
    EXPECT_EQ(RightFrameColumn(6), Display.LastTextColumn);
    PopWindow();

    machine_.Type("\r");
    Prompt(0, 6, 2, "File Name > ", answer);
    EXPECT_EQ(answer, std::string(120, 'p'));
}

}  // namespace
