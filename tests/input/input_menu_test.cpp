// The input menu: a failed data check opens the table it names, the
// analysis's check-and-repair loop, the refit after the co-ordinates
// changed, and the menu without a job.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "input/input_menu.h"
#include "input_fixture.h"
#include "shell/screen_cells.h"

namespace {

class InputMenuTest : public test::InputMachine {
protected:
    // A portal frame of rigid2d that passes the data check.
    void MakePortal()
    {
        OpenNewJob(Rigid2dProfile);
        SetTable(CoordinateTable, {{"0", "0"}, {"0", "4"}, {"6", "4"}, {"6", "0"}});
        SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}, {"3", "4", "1", "1"}});
        SetTable(PropertyTable, {{"2.1E8", "78.5", "5.3E-03", "8.6E-05"}});
        SetTable(SupportTable, {{"1", "F", "F", "F"}, {"4", "F", "F", "F"}});
        SetLoads(NodeLoadTable, 2, {{"2", "10"}});
    }
    static bool ShownAt(int row, const std::string& text)
    {
        return test::CellsAt(row, 0, 80).find(text) != std::string::npos;
    }
};

TEST_F(InputMenuTest, AFailedCheckOpensTheTableItNames)
{
    struct Case {
        std::string name;
        std::function<void()> spoil;
        int16_t choice;
        std::string title;
    };
    const Case cases[] = {
        {"no nodes", [] { JobHeader.NodeCount = 0; }, 1, "CO-ORDS"},
        {"node out of range", [this] { SetTable(ElementTable, {{"1", "5", "1", "1"}}); }, 2,
         "ELEM NODES"},
        {"zero property", [this] { SetTable(PropertyTable, {{"2.1E8", "", "1", "1"}}); }, 3,
         "ELEM PROPS"},
        {"support out of range", [this] { SetTable(SupportTable, {{"9", "F"}}); }, 4, "BOUN CONDS"},
        {"loaded node out of range", [this] { SetLoads(NodeLoadTable, 4, {{"0", "1"}}); }, 5,
         "NODE LOADS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePortal();
        c.spoil();
        host_.errors.clear();
        int16_t choice = 7;
        test::RunUntilKeysEnd([&choice] { RunInputAction(false, choice); });
        EXPECT_EQ(host_.errors.size(), 1U);
        EXPECT_EQ(choice, c.choice);
        // The table window opens beside its menu item.
        EXPECT_TRUE(ShownAt(c.choice + 6, c.title)) << test::CellsAt(c.choice + 6, 0, 40);
        EXPECT_EQ(Screen.HelpTopic, 12 + c.choice);
        if (c.choice == 5) {
            EXPECT_TRUE(ShownAt(c.choice + 6 + 16, "Load Case >  4"));
        }
        while (Screen.WindowDepth > 0) PopWindow();
        CloseJob();
    }
}

TEST_F(InputMenuTest, CheckModeOpensTheFailingTableUntilTheDataPass)
{
    MakePortal();
    SetTable(PropertyTable, {{"2.1E8", "", "5.3E-03", "8.6E-05"}});
    // The box is continued, Density typed into ELEM PROPS, the table left;
    // the second check passes and waits for a key.
    Type("C" + test::KeyRight + "78.5\r\x1B" + "x");
    int16_t choice = 0;
    RunInputAction(true, choice);
    EXPECT_EQ(JobHeader.InputUnchanged, 1);
    EXPECT_EQ(Screen.LastKey, 'x');
    EXPECT_TRUE(host_.keys.empty());
    EXPECT_EQ(Cells(PropertyTable, 1)[1], "78.5");
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(InputMenuTest, LeavingTheCoordinatesRefitsOnlyAfterAnEdit)
{
    MakePortal();
    // Moving the cursor only: no fit, so no axis points after node 4.
    Type("C" + test::KeyDown + "\x1B\x1B");
    InputMenu();
    EXPECT_EQ(JobHeader.ModelSize, 0.0);
    EXPECT_EQ(Records(CoordinateTable), 5);

    // One cell typed: the view is fitted, the axis points written and the
    // frame drawn in the drawing window.
    Type("C" + test::KeyDown + "0\r\x1B\x1B");
    InputMenu();
    EXPECT_DOUBLE_EQ(JobHeader.ModelSize, std::sqrt(6.0 * 6.0 + 4.0 * 4.0));
    EXPECT_EQ(Records(CoordinateTable), 8);
    EXPECT_EQ(Cells(CoordinateTable, 6)[0], " 7.2E-01");
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    bool drawn = false;
    for (int row = 3; row < 24; ++row) drawn = drawn || test::CellsAt(row, 16, 63).find('#') != std::string::npos;
    EXPECT_TRUE(drawn);
}

TEST_F(InputMenuTest, DataCheckFromTheMenuAndBack)
{
    MakePortal();
    SetTable(PropertyTable, {{"2.1E8", "78.5", "5.3E-03", "0"}});
    // "D": the check fails on the property; ELEM PROPS opens at once and
    // ESC leaves it for the menu, whose bar is now on its item.
    Type("dC\x1B\x1B");
    InputMenu();
    EXPECT_EQ(Input.InputChoice, 3);
    EXPECT_EQ(JobHeader.InputUnchanged, 0);
    EXPECT_TRUE(host_.keys.empty());
}

TEST_F(InputMenuTest, NoJobOpen)
{
    InputMenu();
    ASSERT_EQ(host_.errors.size(), 1U);
    EXPECT_EQ(host_.errors[0].message, "File name not specified");
}

}  // namespace
