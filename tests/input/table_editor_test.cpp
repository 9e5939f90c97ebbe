// The table editor: new rows, cursor moves and scrolling, the insert and
// remove commands (with the axis points after the nodes), the copy command,
// command letters against ordinary text, and the capacity limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/table_editor.h"
#include "input_fixture.h"
#include "shell/screen_cells.h"
#include "job/capacity_limits.h"

namespace {

using Texts = std::vector<std::string>;

std::string Times(int n, const std::string& key)
{
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

// An error box line as the job machine keeps it, without the part of the
// table window it shares the row with.
std::string BoxText(const std::string& line)
{
    const std::string frame = "\u2502";
    const size_t at = line.rfind(frame);
    return test::Trimmed(at == std::string::npos ? line : line.substr(at + frame.size()));
}

constexpr int16_t Top = 7, Left = 2, Bottom = Top + 17, Right = 35;

class TableEditorTest : public test::InputMachine {
protected:
    void Edit(int kind, int16_t& count)
    {
        test::RunUntilKeysEnd([&] {
            EditTable(static_cast<int16_t>(kind), Top, Left, Bottom, Right,
                      Profile->TableHeadingBlock[static_cast<size_t>(kind)], count);
        });
    }
};

TEST_F(TableEditorTest, TypingIntoAnEmptyTableMakesRowsThatStartAsCopiesOfTheRowAbove)
{
    OpenNewJob(Rigid2dProfile);
    // 5 in column 1 of row 1, 7 in column 2; Enter then goes to row 2,
    // where only column 1 is typed.
    Type("5\r7\r9\r\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(Screen.LastKey, 27);
    EXPECT_EQ(JobHeader.NodeCount, 2);
    EXPECT_EQ(Cells(CoordinateTable, 0), (Texts{"", "", ""}));
    EXPECT_EQ(Cells(CoordinateTable, 1), (Texts{"5", "7", ""}));
    EXPECT_EQ(Cells(CoordinateTable, 2), (Texts{"9", "7", ""}));
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    // Title, count and rows as the window shows them.
    EXPECT_NE(ScreenRow(Top).find("CO-ORDS"), std::string::npos);
    EXPECT_NE(ScreenRow(Top + 1).find("No of Nodes =  2"), std::string::npos);
    EXPECT_EQ(test::CellsAt(Top + 3, 3, 24), "1       5       7       ");
}

TEST_F(TableEditorTest, EscDropsTheCellBeingTypedAndMovingTheCursorChangesNothing)
{
    OpenNewJob(Rigid2dProfile);
    SetTable(CoordinateTable, {{"1", "2"}});
    JobHeader.InputUnchanged = 1;
    Type(test::KeyDown + test::KeyUp + test::KeyRight + "99\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(Cells(CoordinateTable, 1), (Texts{"1", "2", ""}));
    EXPECT_EQ(JobHeader.NodeCount, 1);
    EXPECT_EQ(JobHeader.InputUnchanged, 1);
}

TEST_F(TableEditorTest, InsertAndRemoveMoveTheAxisPointsWithTheNodes)
{
    OpenNewJob(Rigid2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"8", "0"}});
    // The origin and the two axis ends after node 3, as the view fit leaves them.
    WriteTableRecord(CoordinateTable, 4, Row({}));
    WriteTableRecord(CoordinateTable, 5, Row({" 8.9E-01"}));
    WriteTableRecord(CoordinateTable, 6, Row({"", " 8.9E-01"}));

    Type(test::KeyDown + "I\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(JobHeader.NodeCount, 4);
    EXPECT_EQ(Records(CoordinateTable), 8);
    const std::vector<Texts> inserted{{"0", "0", ""}, {"", "", ""},         {"4", "0", ""},        {"8", "0", ""},
                                      {"", "", ""},   {" 8.9E-01", "", ""}, {"", " 8.9E-01", ""}};
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(Cells(CoordinateTable, r), inserted[static_cast<size_t>(r - 1)]) << r;

    // Remove the blank row again, then node 1.
    JobHeader.ResultsValid = 1;
    Type(test::KeyDown + "R" + test::KeyUp + "R\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(JobHeader.NodeCount, 2);
    EXPECT_EQ(Records(CoordinateTable), 6);
    const std::vector<Texts> removed{{"4", "0", ""}, {"8", "0", ""}, {"", "", ""}, {" 8.9E-01", "", ""},
                                     {"", " 8.9E-01", ""}};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Cells(CoordinateTable, r), removed[static_cast<size_t>(r - 1)]) << r;
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
}

TEST_F(TableEditorTest, RemoveOnTheRowAfterTheLastDoesNothing)
{
    OpenNewJob(Rigid2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}});
    JobHeader.InputUnchanged = 1;
    Type(test::KeyDown + "R\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(JobHeader.NodeCount, 1);
    EXPECT_EQ(Cells(CoordinateTable, 1), (Texts{"0", "0", ""}));
    EXPECT_EQ(JobHeader.InputUnchanged, 1);
}

TEST_F(TableEditorTest, SlashCopiesTheCellOfTheRowAbove)
{
    OpenNewJob(Pin2dProfile);
    SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}, {"3", "4", "1", "1"}, {"4", "5", "2", "3"},
                            {"5", "6", "1", "1"}});
    // Row 5, columns 3 and 4; and "/" on row 1 is stored as typed.
    Type(Times(4, test::KeyDown) + Times(2, test::KeyRight) + "/\r/\r" + Times(5, test::KeyUp) + "/\r\x1B");
    Edit(ElementTable, JobHeader.ElementCount);
    EXPECT_EQ(Cells(ElementTable, 5), (Texts{"5", "6", "2", "3"}));
    EXPECT_EQ(Cells(ElementTable, 1), (Texts{"/", "2", "1", "1"}));
    // The screen shows the copied text, not the slash.
    EXPECT_EQ(test::CellsAt(Top + 3 + 4, 3 + 8 * 3, 8), "2       ");
}

TEST_F(TableEditorTest, EnterOnTheLastColumnGoesToTheFirstColumnOfTheNextRow)
{
    OpenNewJob(Rigid3dProfile);
    // Thirteen property cells of row 1, scrolling right as they go; the
    // fourteenth Enter lands on column 1 of row 2 with the window back left.
    std::string keys;
    for (int c = 1; c <= 13; ++c) keys += std::to_string(c) + "\r";
    Type(keys + "X\r\x1B");
    Edit(PropertyTable, JobHeader.PropertyCount);
    EXPECT_EQ(JobHeader.PropertyCount, 2);
    const Texts row2 = Cells(PropertyTable, 2);
    EXPECT_EQ(row2[0], "X");
    EXPECT_EQ(row2[12], "13");
    EXPECT_EQ(test::CellsAt(Top + 2, 3, 32), "Prop No E       G       Density ");
}

TEST_F(TableEditorTest, LeftOnTheFirstColumnGoesToTheLastColumnOfTheRowAbove)
{
    OpenNewJob(Grid2dProfile);
    SetTable(SupportTable, {{"1", "F", "F", "F"}, {"2", "F", "F", "F"}, {"3", "F", "F", "F"}});
    // On row 3, column 1: Left goes to column 4 of row 2. At row 1,
    // column 1 Left does nothing.
    Type(Times(2, test::KeyDown) + test::KeyLeft + "S9\r" + test::KeyUp + Times(5, test::KeyLeft) + "Z\r\x1B");
    Edit(SupportTable, JobHeader.SupportCount);
    EXPECT_EQ(Cells(SupportTable, 2), (Texts{"2", "F", "F", "S9"}));
    EXPECT_EQ(Cells(SupportTable, 1), (Texts{"Z", "F", "F", "F"}));
}

TEST_F(TableEditorTest, PagingStaysInsideTheTable)
{
    OpenNewJob(Pin2dProfile);
    // PgDn in an empty table leaves the cursor on row 1.
    Type(test::KeyPgDn + "7\r\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(JobHeader.NodeCount, 1);
    EXPECT_EQ(Cells(CoordinateTable, 1)[0], "7");

    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= 30; ++r) rows.push_back({std::to_string(r), "0"});
    SetTable(CoordinateTable, rows);
    // "g" and PgDn page down 13 rows (to rows 14, 27, then no further than
    // row 30); "a" and "A" page up 12 (rows 18, 6). Lower-case command
    // letters work, and the E of a number is ordinary text.
    Type("g" + test::KeyPgDn + test::KeyPgDn + "2.1E8\r" + "a" + "A" + "x\r\x1B");
    Edit(CoordinateTable, JobHeader.NodeCount);
    EXPECT_EQ(Cells(CoordinateTable, 30)[0], "2.1E8");
    EXPECT_EQ(Cells(CoordinateTable, 6)[1], "x");
    EXPECT_EQ(JobHeader.NodeCount, 30);
}

TEST_F(TableEditorTest, LoadCaseLettersEndTheEditorAndLeaveTheCellAsItWas)
{
    OpenNewJob(Pin2dProfile);
    SetTable(SupportTable, {{"1", "F", "F"}});
    for (const char letter : std::string("nPtO")) {
        SCOPED_TRACE(letter);
        Type(std::string("12") + letter);
        Edit(SupportTable, JobHeader.SupportCount);
        EXPECT_EQ(Screen.LastKey, letter & ~0x20);
        EXPECT_EQ(Cells(SupportTable, 1)[0], "1");
        PopWindow();
    }
}

TEST_F(TableEditorTest, RowsBeyondTheCapacityAreRefused)
{
    struct Case {
        const StructureTypeProfile* profile;
        int kind;
        int16_t limit;
        std::string detail;
    };
    const Case cases[] = {
        {&Rigid3dProfile, CoordinateTable, 2996, "Max Nodes = 2996"},
        {&Pin2dProfile, CoordinateTable, 2997, "Max Nodes = 2997"},
        {&Pin2dProfile, ElementTable, 3000, "Max Elements = 3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        OpenNewJob(*c.profile, "FULL" + std::to_string(c.kind) + std::to_string(c.limit));
        std::vector<std::vector<std::string>> rows(static_cast<size_t>(c.limit), {"1", "2"});
        SetTable(c.kind, rows);
        int16_t& count = c.kind == CoordinateTable ? JobHeader.NodeCount : JobHeader.ElementCount;
        // To the row after the last and type a cell there; then, back on
        // row 1, try to insert a row. Each is refused with its own box.
        for (const std::string& keys : {Times(c.limit / 13 + 1, test::KeyPgDn) + test::KeyDown + "5\r", std::string("I")}) {
            host_.errors.clear();
            Type(keys);
            Edit(c.kind, count);
            PopWindow();
            ASSERT_EQ(host_.errors.size(), 1U);
            EXPECT_EQ(BoxText(host_.errors[0].message), "Data error");
            EXPECT_EQ(BoxText(host_.errors[0].detail), c.detail);
            EXPECT_EQ(count, c.limit);
            EXPECT_EQ(Records(c.kind), c.limit + 1);
        }
        CloseJob();
    }
}

TEST_F(TableEditorTest, BackslashNamesASectionTypeInThePropertyTable)
{
    OpenNewJob(Rigid2dProfile);
    // A type that is not supplied: the box, and the name stays in the cell.
    Type("\\user\r");
    Edit(PropertyTable, JobHeader.PropertyCount);
    PopWindow();
    ASSERT_EQ(host_.errors.size(), 1U);
    EXPECT_EQ(BoxText(host_.errors[0].message), "Choice not available");
    EXPECT_EQ(Cells(PropertyTable, 1)[0], "\\user");

    // The UB list, left with ESC: nothing filled, the typed name kept; the
    // cursor stays in the cell, so the next text replaces it.
    Type("\\ub\r\x1B");
    Edit(PropertyTable, JobHeader.PropertyCount);
    EXPECT_EQ(Cells(PropertyTable, 1), (Texts{"\\ub", "", "", "", "", "", ""}));
    PopWindow();

    // The first UB section chosen: E, Density, A and Iy1 filled, and the
    // next cell typed goes to column 1 of row 2.
    Type("\\UB\r\r9\r\x1B");
    Edit(PropertyTable, JobHeader.PropertyCount);
    const Texts row1 = Cells(PropertyTable, 1);
    EXPECT_EQ(row1[0], "2.1E8");
    EXPECT_EQ(row1[1], "78.5");
    EXPECT_EQ(row1[2].substr(row1[2].size() - 3), "E-2");
    EXPECT_EQ(row1[3].substr(row1[3].size() - 3), "E-2");
    EXPECT_EQ(Cells(PropertyTable, 2)[0], "9");
    EXPECT_EQ(JobHeader.PropertyCount, 2);
}

TEST_F(TableEditorTest, AHeaderCountBeyondTheFileIsReportedNotOverrun)
{
    OpenNewJob(Pin2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}});
    JobHeader.NodeCount = 4;
    Edit(CoordinateTable, JobHeader.NodeCount);
    PopWindow();
    // Rows 3 and 4 cannot be read: each is reported once when the rows are drawn.
    ASSERT_EQ(host_.errors.size(), 2U);
    EXPECT_EQ(BoxText(host_.errors[0].message), "Disk read error");
    EXPECT_EQ(JobHeader.NodeCount, 4);
    EXPECT_EQ(Records(CoordinateTable), 3);
}

}  // namespace
