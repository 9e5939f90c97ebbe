// The result tables' window: rows held within the table, columns moved four
// at a time and taken back beyond the last, the tables in turn with
// Ctrl-PgDn and Ctrl-PgUp, and the row labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combine/combination_job.h"
#include "results/fixed_text.h"
#include "results/result_tables.h"
#include "screen/menu_keys.h"
#include "shell/screen_cells.h"

namespace {

using test::Fixed;

const std::string CtrlPgUp = test::Extended(132), CtrlPgDn = test::Extended(118);
constexpr int Top = 13;   // the window's top row on EGA

class ResultTablesTest : public test::CombinationJob {
protected:
    void Compute()
    {
        Define(1, "1*1");
        Combinations.CombinationCount = 1;
        ASSERT_TRUE(ComputeCombinations());
    }

    // Types each step and keeps the screen after it; ESC ends the window.
    void Show(const std::vector<std::string>& steps)
    {
        for (const std::string& keys : steps) {
            Type(keys);
            machine_.KeepScreen();
        }
        Type(test::KeyEsc);
        ShowResultTables();
        ASSERT_EQ(host_.keptScreens.size(), steps.size());
    }

    // count cells of row of kept screen k, non-ASCII as '#'.
    std::string At(size_t k, int row, int column, int count) const
    {
        const std::u32string cells = test::Utf8Cells(host_.keptScreens.at(k).at(static_cast<size_t>(row)));
        std::string text;
        for (int c = column; c < column + count && c < static_cast<int>(cells.size()); ++c)
            text += cells[static_cast<size_t>(c)] < 0x80 ? static_cast<char>(cells[static_cast<size_t>(c)]) : '#';
        return text;
    }

    void Type(const std::string& keys) { machine_.Type(keys); }
};

TEST_F(ResultTablesTest, AShortTableStaysWhereItIsAndALongOneStopsAtItsLastFourteenRows)
{
    MakeJob(Pin2dProfile, 20, 1, 1, 1);
    Compute();
    Show({"", test::KeyUp, test::KeyPgDn, test::KeyPgDn, test::KeyUp, test::KeyPgUp, test::KeyDown});
    const std::vector<int> firstNode{1, 1, 7, 7, 6, 1, 2};
    for (size_t k = 0; k < firstNode.size(); ++k) {
        const int r0 = firstNode[k];
        EXPECT_EQ(At(k, Top + 2, 9, 3), Fixed(r0, 3, 0)) << "step " << k;
        EXPECT_EQ(At(k, Top + 15, 9, 3), Fixed(r0 + 13, 3, 0)) << "step " << k;
        EXPECT_EQ(At(k, Top + 2, 13, 11), Fixed(r0 + 1 / 8.0, 11, 4)) << "step " << k;
        EXPECT_EQ(At(k, Top + 2, 25, 11), Fixed(r0 + 2 / 8.0, 11, 4)) << "step " << k;
    }
    EXPECT_NE(At(0, Top, 2, 65).find("Load Case > 1*1"), std::string::npos);
    EXPECT_NE(At(0, Top + 16, 2, 65).find("<ESC>"), std::string::npos);
}

TEST_F(ResultTablesTest, ShortTablesIgnoreEveryMove)
{
    MakeJob(Pin2dProfile, 5, 4, 2, 1);
    Compute();
    Show({"", test::KeyUp, test::KeyDown, test::KeyPgUp, test::KeyPgDn, test::KeyRight});
    for (size_t k = 1; k < host_.keptScreens.size(); ++k) EXPECT_EQ(host_.keptScreens[k], host_.keptScreens[0]);
    EXPECT_EQ(At(0, Top + 6, 9, 3), "  5");
    EXPECT_EQ(At(0, Top + 7, 9, 3), "   ");
}

TEST_F(ResultTablesTest, MemberForcesMoveAColumnAtATimeUpToTheLastFourAndTablesGoRound)
{
    MakeJob(Rigid3dProfile, 12, 8, 2, 1);
    std::vector<std::vector<std::string>> members;
    for (int m = 1; m <= 8; ++m)
        members.push_back(m == 7 ? std::vector<std::string>{"3", "12", "1", "1"}
                                 : std::vector<std::string>{std::to_string(m), std::to_string(m + 1), "1", "1"});
    SetTable(ElementTable, members);
    Compute();
    const std::string right = test::KeyRight;
    Show({CtrlPgDn, right + right + right, right + right + right + right + right, right, test::KeyLeft,
          right + CtrlPgUp, CtrlPgUp, CtrlPgUp, CtrlPgDn});
    // Headings stand five blanks into their 12 columns from column 18.
    const auto heading = [&](size_t k, int shown) { return At(k, Top + 1, 18 + 12 * shown + 5, 3); };
    EXPECT_EQ(At(0, Top + 1, 4, 11), "Elem n1  n2");
    EXPECT_EQ(heading(0, 0), "Fx1");
    EXPECT_EQ(At(0, Top + 8, 4, 11), "  7   3  12");
    EXPECT_EQ(heading(1, 0), "Mx1");   // columns 4 to 7
    EXPECT_EQ(heading(1, 3), "Fx2");
    EXPECT_EQ(heading(2, 0), "Fz2");   // columns 9 to 12
    EXPECT_EQ(heading(2, 3), "Mz2");
    EXPECT_EQ(At(2, Top + 2, 18 + 36, 11), Fixed(-(11 + 6 / 8.0), 11, 4));   // element 1, Mz2
    EXPECT_EQ(host_.keptScreens[3], host_.keptScreens[2]);   // a fifth column beyond: nothing changes
    EXPECT_EQ(heading(4, 0), "Fy2");   // and Left moves back one
    // From the forces at 9 to 12, the previous table is the displacements
    // from their first column; before them come the reactions, then the forces.
    EXPECT_EQ(At(5, Top + 1, 9, 4), "Node");
    EXPECT_EQ(At(5, Top + 1, 13 + 5, 2), "#x");
    EXPECT_EQ(At(5, Top + 2, 13, 11), Fixed(1 + 1 / 8.0, 11, 4));
    EXPECT_EQ(At(6, Top + 1, 13 + 5, 2), "Rx");
    EXPECT_EQ(At(7, Top + 1, 18 + 5, 3), "Fx1");
    EXPECT_EQ(At(8, Top + 1, 13 + 5, 2), "Rx");
}

TEST_F(ResultTablesTest, SupportLabelsAreTheStoredNodeTextsOverAClearedField)
{
    MakeJob(Pin2dProfile, 16, 1, 16, 1);
    std::vector<std::vector<std::string>> supports{{"1234", "F", "F"}};
    for (int j = 2; j <= 16; ++j) supports.push_back({std::to_string(j), "F", "F"});
    SetTable(SupportTable, supports);
    Compute();
    Show({CtrlPgUp, test::KeyDown});
    EXPECT_EQ(At(0, Top + 2, 9, 4), "1234");
    EXPECT_EQ(At(0, Top + 2, 13, 11), Fixed(101 + 1 / 8.0, 11, 4));
    EXPECT_EQ(At(1, Top + 2, 9, 4), "2   ");
    EXPECT_EQ(At(1, Top + 15, 9, 4), "15  ");
}

TEST_F(ResultTablesTest, ATitleLongerThanTheWindowStopsShortOfItsCorners)
{
    MakeJob(Pin2dProfile, 2, 1, 1, 3);
    const std::string text = "1*1.0000001+2*1.0000001+3*1.0000001+1*1.0000001+2*1.000001";   // 58 characters
    Define(1, text);
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    Show({""});
    const std::u32string border = test::Utf8Cells(host_.keptScreens[0][Top]);
    EXPECT_EQ(border[2], U'\u250C');
    EXPECT_EQ(border[66], U'\u2510');
    EXPECT_EQ(At(0, Top, 3, 63), ("Load Case > " + text).substr(0, 63));
}

TEST(FirstDataColumn, CentresTheTwelveCharacterColumnsInTheRoomLeft)
{
    EXPECT_EQ(FirstDataColumn(2, 66, 5), 13);
    EXPECT_EQ(FirstDataColumn(2, 66, 15), 18);
}

}  // namespace
