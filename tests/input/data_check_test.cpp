// The data check against small jobs: a sound one passes and leaves the
// solution order; each fault stops the check with its error, its detail and
// the table to repair.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/run_analysis.h"
#include "check/solution_order.h"
#include "input/data_check_window.h"
#include "job/job_machine.h"
#include "shell/screen_cells.h"

namespace {

using test::ShownError;
using Rows = std::vector<std::vector<std::string>>;

// Fixture for all the data check tests: a test opens a job, fills its tables, runs Check() and
// closes the job. SoundPin2dJob() gives the common starting point, so a test that spoils one cell
// or count knows that any error comes from that change.
class DataCheckTest : public test::JobMachine {
protected:
    // Two members of a plane truss: 1-2 along x and 2-3 up, pinned at 1.
    void SoundPin2dJob()
    {
        OpenNewJob(Pin2dProfile);
        // Member 1-2 is 4 long and member 2-3 is 3 long. The tests below count on these sizes:
        // three nodes, two elements and one property, so node 4 and property 2 are the first
        // numbers out of range.
        SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"4", "3"}});
        SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}});
        SetTable(PropertyTable, {{"2.1E8", "78.5", "0.01"}});
        // A condition cell left empty leaves that direction free: node 1 is held both ways, node 3
        // only in the second.
        SetTable(SupportTable, {{"1", "F", "F"}, {"3", "", "F"}});
    }

    // Runs the check and tests what must hold however it ends. A check that passes waits for a key
    // at its closing prompt, so such tests give one Enter in answers; those that expect a refusal
    // leave it at 0.
    DataCheckResult Check(int answers = 0)
    {
        host_.enterAnswers = answers;
        // Starts at -1, which is neither a table to repair (1 to 5) nor a pass, so the comparison
        // below also proves that CheckData wrote the choice.
        int16_t choice = -1;
        const DataCheckResult result = CheckData(3, choice);
        EXPECT_EQ(choice, result.Choice);
        // Each window the check opened must be closed again, on the failing paths as on the
        // passing one.
        EXPECT_EQ(Screen.WindowDepth, 0);
        return result;
    }
};

TEST_F(DataCheckTest, ASoundJobPassesAndLeavesTheSolutionOrder)
{
    SoundPin2dJob();
    SetLoads(NodeLoadTable, 2, {{"2", "10", "-5"}});
    // Cleared first, so that the 1 expected below can only come from the check that passed.
    JobHeader.InputUnchanged = 0;
    const DataCheckResult result = Check(1);
    EXPECT_EQ(result.Choice, DataCheckPassed);
    EXPECT_EQ(result.ErrorCode, 0);
    EXPECT_TRUE(host_.errors.empty());
    EXPECT_EQ(JobHeader.InputUnchanged, 1);
    EXPECT_EQ(LoadKindShown, NodeLoadTable);
    // The order counts from 1 and a 0 follows the last element. Element 1 has lowest node 1 and
    // element 2 has lowest node 2, so the list reads 1, 2, 0.
    EXPECT_EQ(SolutionOrder[1], 1);
    EXPECT_EQ(SolutionOrder[2], 2);
    EXPECT_EQ(SolutionOrder[3], 0);

    // The window as the key is awaited: title, the five steps, the prompt.
    ASSERT_EQ(host_.answeredScreens.size(), 1u);
    // One screen is kept for each key answered, and the single Enter belongs to the closing
    // prompt, so this screen shows all the steps already written.
    const std::vector<std::string>& screen = host_.answeredScreens[0];
    // Cells are compared after conversion from UTF-8, because a character outside ASCII takes
    // several bytes and would shift the columns that substr counts. The title starts at column 7
    // and is 14 cells long, its two blanks included.
    EXPECT_EQ(test::Utf8Cells(screen[3]).substr(7, 14), U"Checking  data");
    const char* steps[] = {"Element nodes...", "Element lengths...", "Property values...", "Boundary conditions...",
                           "Loads..."};
    for (size_t k = 0; k < 5; ++k) {
        const std::u32string cells = test::Utf8Cells(screen[4 + k]);
        // The step names are plain ASCII, so widening them one char at a time gives the same text
        // as the converted cells. Steps 0 to 4 stand on screen rows 4 to 8, from column 3.
        EXPECT_EQ(cells.substr(3, std::char_traits<char>::length(steps[k])),
                  std::u32string(steps[k], steps[k] + std::char_traits<char>::length(steps[k]))) << k;
    }
    EXPECT_NE(screen[11].find("Data checked without errors - Press any key"), std::string::npos);
    CloseJob();
}

TEST_F(DataCheckTest, ElementsAreOrderedUnderTheirLowestNode)
{
    SoundPin2dJob();
    SetTable(CoordinateTable, {{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "1"}});
    SetTable(ElementTable, {{"3", "4", "1", "1"}, {"1", "2", "1", "1"}, {"2", "3", "1", "1"}});
    EXPECT_EQ(Check(1).Choice, DataCheckPassed);
    // The elements' lowest nodes are 3, 1 and 2 in table order, so the element at node 1 comes
    // first: 2, then 3, then 1. Entry 0 is skipped because the order counts from 1.
    EXPECT_EQ(std::vector<int16_t>(SolutionOrder.begin() + 1, SolutionOrder.begin() + 4), (std::vector<int16_t>{2, 3, 1}));
    CloseJob();
}

// The faults' lambdas receive the fixture as a DataCheckFaults reference. C++ does not let the
// derived test class call protected members through such a reference, so these public forwards are
// needed.
class DataCheckFaults : public DataCheckTest {
public:
    void Set(int kind, const Rows& rows) { SetTable(kind, rows); }
    void Loads(int kind, int16_t n, const Rows& rows) { SetLoads(kind, n, rows); }
};

// One way to spoil the sound job and what the check must answer: the message with its detail, the
// table to open (1 co-ordinates, 2 elements, 3 properties, 4 supports, 5 loads) and the row to go
// to, 0 where the fault is a header count and has no row.
struct Fault {
    const char* name;
    std::function<void(DataCheckFaults&)> spoil;
    ShownError error;
    int16_t choice;
    int16_t row;
};

TEST_F(DataCheckFaults, EachFaultStopsTheCheckWithItsErrorAndTable)
{
    // Faults in a count change only the header, after the tables are written. Coincident ends are
    // found by value and not by text: node 3 at 4, 0.0 equals node 2 at 4, 0. A trailing blank, as
    // in "0.01 ", is enough to make a cell no number.
    const Fault faults[] = {
        {"no nodes", [](DataCheckFaults&) { JobHeader.NodeCount = 0; }, {"No Co-ordinates specified", ""}, 1, 0},
        {"no elements", [](DataCheckFaults&) { JobHeader.ElementCount = 0; }, {"No Elements specified", ""}, 2, 0},
        {"first end node 0",
         [](DataCheckFaults& t) { t.Set(ElementTable, {{"0", "2", "1", "1"}, {"2", "3", "1", "1"}}); },
         {"Node out of range", "Element 1"}, 2, 1},
        {"end node past the last",
         [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "1", "1"}, {"2", "4", "1", "1"}}); },
         {"Node out of range", "Element 2"}, 2, 2},
        {"equal end nodes",
         [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "1", "1"}, {"3", "3", "1", "1"}}); },
         {"Duplicate Node No", "Element 2"}, 2, 2},
        {"no family",
         [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "1", ""}, {"2", "3", "1", "1"}}); },
         {"Family No out of range", "Element 1"}, 2, 1},
        {"coincident ends",
         [](DataCheckFaults& t) { t.Set(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"4", "0.0"}}); },
         {"Zero length Element", "Element 2"}, 2, 2},
        {"no properties", [](DataCheckFaults&) { JobHeader.PropertyCount = 0; }, {"No Properties specified", ""}, 3, 0},
        {"property past the last",
         [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "2", "1"}, {"2", "3", "1", "1"}}); },
         {"Property No out of range", "Element 1"}, 2, 1},
        {"empty density",
         [](DataCheckFaults& t) { t.Set(PropertyTable, {{"2.1E8", "", "0.01"}}); },
         {"Zero property value", "Prop No 1"}, 3, 1},
        {"area that is not a number",
         [](DataCheckFaults& t) { t.Set(PropertyTable, {{"2.1E8", "78.5", "0.01 "}}); },
         {"Data error", "ELEM PROPS Row 1 A"}, 3, 1},
        {"no supports", [](DataCheckFaults&) { JobHeader.SupportCount = 0; }, {"No Boundary Conditions specified", ""}, 4, 0},
        {"support on a missing node",
         [](DataCheckFaults& t) { t.Set(SupportTable, {{"1", "F", "F"}, {"9", "F", ""}}); },
         {"Boundary node out of range", "Node 9"}, 4, 2},
        {"node load on node 0",
         [](DataCheckFaults& t) { t.Loads(NodeLoadTable, 4, {{"2", "1"}, {"0", "5"}}); },
         {"Loaded node out of range", "Load Case > 4 Node 0"}, 5, 2},
        {"element load on a missing element",
         [](DataCheckFaults& t) { t.Loads(ElementLoadTable, 3, {{"9", "1"}}); },
         {"Loaded element out of range", "Load Case > 3 Elem 9"}, 5, 0},
        {"more elements than the order holds", [](DataCheckFaults&) { JobHeader.ElementCount = 3001; },
         {"Not enough memory for solution", "Element 3001"}, 2, 0},
        {"more nodes than the drawing holds", [](DataCheckFaults&) { JobHeader.NodeCount = 2998; },
         {"Not enough memory for solution", "Node 2998"}, 1, 0},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // A fresh job for each fault, closed at the end of the round, keeps one fault's tables and
        // counts from reaching the next.
        SoundPin2dJob();
        f.spoil(*this);
        // The host outlives the jobs, so its errors must be emptied or the exact comparison below
        // would also see those of the round before.
        host_.errors.clear();
        // Set as if an earlier check had passed; a refusal must take that mark back to 0.
        JobHeader.InputUnchanged = 1;
        const DataCheckResult result = Check();
        // The whole list is compared, so a second message after the first fault fails the test
        // too.
        EXPECT_EQ(host_.errors, (std::vector<ShownError>{f.error}));
        EXPECT_EQ(result.Choice, f.choice);
        EXPECT_EQ(result.Row, f.row);
        EXPECT_EQ(JobHeader.InputUnchanged, 0);
        CloseJob();
    }
}

// A cell of a numeric column that the number conversion cannot read whole
// would be taken as 0: each table's step refuses it, before its own tests,
// naming the table, the row and the column, and opens the table there.
TEST_F(DataCheckFaults, EveryNumericCellMustReadAsANumber)
{
    // Numbers of nodes and elements must be written as whole numbers: "1.5" is refused, and so is
    // "1.0" although its value is 1. For loads the detail also names the load case and the kind of
    // load, since each case has tables of its own.
    const Fault faults[] = {
        {"decimal comma in x", [](DataCheckFaults& t) { t.Set(CoordinateTable, {{"0", "0"}, {"6,5", "0"}, {"4", "3"}}); },
         {"Data error", "CO-ORDS Row 2 x"}, 1, 2},
        {"unit in z", [](DataCheckFaults& t) { t.Set(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"4", "3m"}}); },
         {"Data error", "CO-ORDS Row 3 z"}, 1, 3},
        {"fraction of a node", [](DataCheckFaults& t) { t.Set(ElementTable, {{"1.5", "2", "1", "1"}, {"2", "3", "1", "1"}}); },
         {"Data error", "ELEM NODES Row 1 Node 1"}, 2, 1},
        {"letter in node 2", [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "1", "1"}, {"2", "3b", "1", "1"}}); },
         {"Data error", "ELEM NODES Row 2 Node 2"}, 2, 2},
        {"property by name", [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "one", "1"}, {"2", "3", "1", "1"}}); },
         {"Data error", "ELEM NODES Row 1 Prop No"}, 2, 1},
        {"family with a comma", [](DataCheckFaults& t) { t.Set(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1,0"}}); },
         {"Data error", "ELEM NODES Row 2 Fam No"}, 2, 2},
        {"E with a comma", [](DataCheckFaults& t) { t.Set(PropertyTable, {{"2,1E8", "78.5", "0.01"}}); },
         {"Data error", "ELEM PROPS Row 1 E"}, 3, 1},
        {"density with its unit", [](DataCheckFaults& t) { t.Set(PropertyTable, {{"2.1E8", "78.5kN", "0.01"}}); },
         {"Data error", "ELEM PROPS Row 1 Density"}, 3, 1},
        {"support node with a letter", [](DataCheckFaults& t) { t.Set(SupportTable, {{"1", "F", "F"}, {"3a", "", "F"}}); },
         {"Data error", "BOUND CONDS Row 2 Node"}, 4, 2},
        {"element load on element 1.0", [](DataCheckFaults& t) { t.Loads(ElementLoadTable, 3, {{"1.0", "1"}}); },
         {"Data error", "Load Case > 3 ELEM LOADS Row 1 Elem"}, 5, 1},
        {"element load value with a comma", [](DataCheckFaults& t) { t.Loads(ElementLoadTable, 2, {{"1", "1"}, {"2", "1,5"}}); },
         {"Data error", "Load Case > 2 ELEM LOADS Row 2 q1"}, 5, 2},
        {"node load on node 2a", [](DataCheckFaults& t) { t.Loads(NodeLoadTable, 4, {{"2a", "1"}}); },
         {"Data error", "Load Case > 4 NODE LOADS Row 1 Node"}, 5, 1},
        {"node load in kN", [](DataCheckFaults& t) { t.Loads(NodeLoadTable, 4, {{"2", "0", "10kN"}}); },
         {"Data error", "Load Case > 4 NODE LOADS Row 1 Pz"}, 5, 1},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        SoundPin2dJob();
        f.spoil(*this);
        host_.errors.clear();
        const DataCheckResult result = Check();
        EXPECT_EQ(host_.errors, (std::vector<ShownError>{f.error}));
        EXPECT_EQ(result.Choice, f.choice);
        EXPECT_EQ(result.Row, f.row);
        // The code is the same for every unreadable cell, whichever table it stands in; only the
        // choice, the row and the detail tell them apart.
        EXPECT_EQ(result.ErrorCode, 2008);
        CloseJob();
    }

    // Blank cells and support conditions are not numbers by design; nor is
    // a section command left in a cell, which stays a zero property value.
    SoundPin2dJob();
    // "S1000", "D-0.01" and a cell holding one blank would all fail as numbers, yet here they must
    // pass.
    SetTable(SupportTable, {{"1", "F", "S1000"}, {"3", " ", "D-0.01"}});
    host_.errors.clear();
    EXPECT_EQ(Check(1).Choice, DataCheckPassed) << (host_.errors.empty() ? "" : host_.errors[0].detail);
    // The cell holds \UB, the first backslash being the C++ escape. The message must be the one
    // for a zero value and not "Data error", which shows that the cell got past the number test.
    SetTable(PropertyTable, {{"\\UB", "78.5", "0.01"}});
    host_.errors.clear();
    EXPECT_EQ(Check().Choice, RepairProperties);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Zero property value", "Prop No 1"}}));
    CloseJob();
}

// The check leaves the load case and the kind of load where it stopped, so that the editor opens
// on the faulty table. It must also close that table's file.
TEST_F(DataCheckTest, AFailedLoadCheckLeavesTheEditorOnItsCaseAndTable)
{
    SoundPin2dJob();
    SetLoads(ElementLoadTable, 2, {{"1", "1", "1"}});
    SetLoads(NodeLoadTable, 3, {{"3", "1"}});
    SetLoads(NodeLoadTable, 4, {{"0", "5"}});
    // Case 6 is sound and comes after the faulty case 4. A check that ran on past the fault would
    // leave the editor on the wrong case.
    SetLoads(NodeLoadTable, 6, {{"1", "5"}});
    EXPECT_EQ(Check().Choice, RepairLoadCases);
    EXPECT_EQ(CurrentLoadCase, 4);
    EXPECT_EQ(LoadKindShown, NodeLoadTable);
    EXPECT_FALSE(pc::FileIsOpen(JobFiles.Table[NodeLoadTable]));

    host_.errors.clear();
    // The fault in case 4 is still there, yet case 5 is the one reported: the element loads of all
    // the cases are checked before any node loads. Changing that order would change which fault
    // the user sees first.
    SetLoads(ElementLoadTable, 5, {{"0", "1"}});
    EXPECT_EQ(Check().Choice, RepairLoadCases);
    EXPECT_EQ(CurrentLoadCase, 5);
    EXPECT_EQ(LoadKindShown, ElementLoadTable);
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Loaded element out of range", "Load Case > 5 Elem 0"}}));
    CloseJob();
}

TEST_F(DataCheckTest, ALoadLongerThanItsElementIsOnlyAWarning)
{
    SoundPin2dJob();
    // q2 + q4 + q6 = 5 on a member 4 long.
    SetLoads(ElementLoadTable, 2, {{"1", "1", "3", "1", "2", "0", "0", "0"}, {"7", "1"}});
    // The warning does not stop the check, so the closing prompt still comes and needs its Enter.
    const DataCheckResult result = Check(1);
    EXPECT_EQ(result.Choice, DataCheckPassed);
    // Warnings arrive in the same list as errors; only the choice and the InputUnchanged mark show
    // that the job was accepted.
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Load dimensions out of range", "Load Case > 2 Elem 1"}}));
    EXPECT_EQ(JobHeader.InputUnchanged, 1);
    CloseJob();
}

TEST_F(DataCheckTest, OnlyTheTypesPropertyCellsMustNotBeZero)
{
    OpenNewJob(Rigid3dProfile);
    SetTable(CoordinateTable, {{"0", "0", "0"}, {"0", "0", "3"}});
    SetTable(ElementTable, {{"1", "2", "1", "1"}});
    SetTable(SupportTable, {{"1", "F", "F", "F", "F", "F", "F"}});
    // E G Density A Ix Iy1 Iy2..Iy4 Iz1 Iz2..Iz4: the tapered values may be empty.
    SetTable(PropertyTable, {{"2.1E8", "0.8E8", "78.5", "0.01", "1E-6", "2E-5", "", "", "", "3E-5"}});
    EXPECT_EQ(Check(1).Choice, DataCheckPassed);
    // The reverse of the row above: Iy2 to Iy4 are filled and Iz1, the tenth cell, is empty. A
    // filled taper does not make up for a missing required value.
    SetTable(PropertyTable, {{"2.1E8", "0.8E8", "78.5", "0.01", "1E-6", "2E-5", "1", "1", "1", ""}});
    EXPECT_EQ(Check().Choice, RepairProperties);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Zero property value", "Prop No 1"}}));
    CloseJob();

    // rigid2d: equal x and z is a zero length, whatever the unused third cell says.
    host_.errors.clear();
    // A second job within one test gets a name of its own, apart from the default name used above.
    OpenNewJob(Rigid2dProfile, "PLANE");
    // Both nodes lie at x = 1, z = 2 and differ only in the third cell, 0 against 5, which must
    // not count as a length in a plane program.
    SetTable(CoordinateTable, {{"1", "2", "0"}, {"1", "2", "5"}});
    SetTable(ElementTable, {{"1", "2", "1", "1"}});
    SetTable(PropertyTable, {{"2.1E8", "78.5", "0.01", "2E-5"}});
    SetTable(SupportTable, {{"1", "F", "F", "F"}});
    EXPECT_EQ(Check().Choice, RepairElements);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Zero length Element", "Element 1"}}));
    CloseJob();
}

TEST_F(DataCheckTest, EndRatiosMustLieBetweenPinnedAndFixed)
{
    // The two end ratios of an element as typed, in the cells after its family number, and whether
    // the check must accept them. Empty cells are accepted, and so are both limits, 0 and 1.
    struct RatioCase {
        const char* sr1;
        const char* sr2;
        bool passes;
    };
    // 2 and 2 would divide the bending terms by zero; above 1 a member is
    // stiffer than a fixed one; below 0 its stiffness turns negative.
    const RatioCase cases[] = {
        {"", "", true}, {"0", "1", true}, {"0", "0", true}, {"0.5", "1", true},
        {"2", "2", false}, {"4", "", false}, {"1.5", "1", false}, {"1", "-0.5", false},
    };
    int job = 0;
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(std::string(c.sr1) + " " + c.sr2);
        host_.errors.clear();
        OpenNewJob(Rigid2dProfile, "PLANE" + std::to_string(++job));
        SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"8", "0"}});
        // Only element 2 carries the ratios, so a refusal must name row 2 and not simply the first
        // row of the table.
        SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1", c.sr1, c.sr2}});
        SetTable(PropertyTable, {{"2.1E8", "78.5", "0.01", "2E-5"}});
        SetTable(SupportTable, {{"1", "D", "D", "D"}});
        const DataCheckResult result = Check(c.passes ? 1 : 0);
        if (c.passes) {
            EXPECT_EQ(result.Choice, DataCheckPassed);
            EXPECT_TRUE(host_.errors.empty());
        } else {
            EXPECT_EQ(result.Choice, RepairElements);
            EXPECT_EQ(result.Row, 2);
            EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Data error", "Element 2"}}));
        }
        CloseJob();
    }

    // rigid3d checks both planes' ratios.
    host_.errors.clear();
    OpenNewJob(Rigid3dProfile);
    SetTable(CoordinateTable, {{"0", "0", "0"}, {"4", "0", "0"}});
    // The four ratios are the last four cells. The first three are 1, which is allowed, and only
    // the last is 2, so a check that looked at one pair alone would let this job pass.
    SetTable(ElementTable, {{"1", "2", "1", "1", "1", "1", "1", "2"}});
    SetTable(PropertyTable, {{"2.1E8", "0.8E8", "78.5", "0.01", "1E-6", "2E-5", "", "", "", "3E-5"}});
    SetTable(SupportTable, {{"1", "D", "D", "D", "D", "D", "D"}});
    EXPECT_EQ(Check().Choice, RepairElements);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Data error", "Element 1"}}));
    CloseJob();
}

TEST_F(DataCheckTest, ATaperThatChangesSignHasAZeroStation)
{
    // Four values along a tapered member, and whether the check must accept them. The first and
    // third cases begin with the same pair of opposite values; with Iy3 and Iy4 empty the job must
    // pass, so the sign change counts only in the filled taper.
    struct TaperCase {
        std::vector<std::string> iy;   // Iy1..Iy4
        bool passes;
    };
    // The station between 2E-5 and -2E-5 is their mean, 0; a negative taper
    // of one sign throughout is not refused.
    const TaperCase cases[] = {
        {{"2E-5", "-2E-5", "1E-5", "1E-5"}, false},
        {{"2E-5", "3E-5", "-3E-5", "1E-5"}, false},
        {{"2E-5", "-2E-5", "", ""}, true},
        {{"-2E-5", "-3E-5", "-4E-5", "-5E-5"}, true},
    };
    int job = 0;
    for (const TaperCase& c : cases) {
        SCOPED_TRACE(c.iy[0] + " " + c.iy[1] + " " + c.iy[2] + " " + c.iy[3]);
        host_.errors.clear();
        OpenNewJob(Rigid2dProfile, "TAPER" + std::to_string(++job));
        SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}});
        SetTable(ElementTable, {{"1", "2", "1", "1"}});
        SetTable(PropertyTable, {{"2.1E8", "78.5", "0.01", c.iy[0], c.iy[1], c.iy[2], c.iy[3]}});
        SetTable(SupportTable, {{"1", "D", "D", "D"}});
        const DataCheckResult result = Check(c.passes ? 1 : 0);
        if (c.passes) {
            EXPECT_EQ(result.Choice, DataCheckPassed);
            EXPECT_TRUE(host_.errors.empty());
        } else {
            // None of the four cells is itself zero. The refusal comes from a value between them,
            // such as 3E-5 and -3E-5 in the second case, whose mean is 0, and it uses the message
            // for a zero property.
            EXPECT_EQ(result.Choice, RepairProperties);
            EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Zero property value", "Prop No 1"}}));
        }
        CloseJob();
    }

    // rigid3d: the z-labelled plane is looked at as well.
    host_.errors.clear();
    OpenNewJob(Rigid3dProfile);
    SetTable(CoordinateTable, {{"0", "0", "0"}, {"4", "0", "0"}});
    SetTable(ElementTable, {{"1", "2", "1", "1"}});
    // Iy2 to Iy4 are empty, so the y values give no cause for refusal. Iz1 and Iz2 are 3E-5 and
    // -3E-5, with mean 0, and only a look at the second set can find it.
    SetTable(PropertyTable, {{"2.1E8", "0.8E8", "78.5", "0.01", "1E-6", "2E-5", "", "", "", "3E-5", "-3E-5",
                              "1E-5", "1E-5"}});
    SetTable(SupportTable, {{"1", "D", "D", "D", "D", "D", "D"}});
    EXPECT_EQ(Check().Choice, RepairProperties);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Zero property value", "Prop No 1"}}));
    CloseJob();
}

TEST_F(DataCheckTest, CountsBeyondTheFilesAreReportedNotOverrun)
{
    // The header claims more than is stored: four elements where the file has two, five supports
    // where it has two, and three node loads in case 2, where none were set.
    SoundPin2dJob();
    JobHeader.ElementCount = 4;   // the file holds two
    JobHeader.SupportCount = 5;
    JobHeader.LoadCaseCount = 200;
    JobHeader.NodeLoadCount[2] = 3;
    // An Enter is supplied because the test leaves open how the check ends, and a pass would wait
    // for a key.
    const DataCheckResult result = Check(1);
    ASSERT_FALSE(host_.errors.empty());
    // Only the first message is fixed: the read error with no detail. What follows may vary, as
    // long as the choice stays between 1 and DataCheckPassed, so that the caller gets one it
    // knows.
    EXPECT_EQ(host_.errors[0], (ShownError{"Disk read error", ""}));
    EXPECT_GE(result.Choice, 1);
    EXPECT_LE(result.Choice, DataCheckPassed);
    CloseJob();
}

}  // namespace
