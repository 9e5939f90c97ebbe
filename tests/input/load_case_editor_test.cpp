// The load-case editor: cases made part of the job by showing them, the
// limits of "N" and "P", switching tables, and deleting a case with the
// cases above it renumbered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/load_case_editor.h"
#include "input_fixture.h"
#include "shell/screen_cells.h"

namespace {

constexpr int16_t Top = 11, Left = 2, Bottom = Top + 17, Right = 35;

class LoadCaseEditorTest : public test::InputMachine {
protected:
    void Edit()
    {
        test::RunUntilKeysEnd([] { EditLoadCases(LoadKindShown, Top, Left, Bottom, Right); });
    }
    bool Exists(const std::string& extension) const
    {
        return std::filesystem::exists(directory_ / ("JOB1" + extension));
    }
    // The case and count on the window's bottom line ("No of Cases=" at
    // right - 13 covers the last of the five blanks).
    static std::string CaseLine() { return test::CellsAt(Bottom - 1, Left + 1, 32); }
};

TEST_F(LoadCaseEditorTest, ShowingACaseMakesItPartOfTheJob)
{
    OpenNewJob(Pin2dProfile);
    CurrentLoadCase = 2;
    LoadKindShown = ElementLoadTable;
    JobHeader.ResultsValid = 1;
    Type("\x1B");
    Edit();
    EXPECT_EQ(Screen.LastKey, 27);
    EXPECT_EQ(JobHeader.LoadCaseCount, 2);
    EXPECT_EQ(JobHeader.ResultsValid, 0);   // the results file holds one case
    EXPECT_TRUE(Exists(".M2"));
    EXPECT_EQ(FileBytes("JOB1.M2").size(), 72U);   // the blank record 0
    EXPECT_EQ(CaseLine(), "Load Case >  2    No of Cases= 2");

    // "N" three times: cases 3 and 4 exist with no loads.
    Type("nNN");
    Edit();
    EXPECT_EQ(CurrentLoadCase, 5);
    EXPECT_EQ(JobHeader.LoadCaseCount, 5);
    EXPECT_EQ(CaseLine(), "Load Case >  5    No of Cases= 5");
    EXPECT_TRUE(Exists(".M3") && Exists(".M4") && Exists(".M5"));
}

TEST_F(LoadCaseEditorTest, NextAndPreviousStopAtTheEnds)
{
    OpenNewJob(Pin2dProfile);
    CurrentLoadCase = 30;
    Type("N");
    Edit();
    EXPECT_EQ(CurrentLoadCase, 30);
    EXPECT_EQ(JobHeader.LoadCaseCount, 30);
    PopWindow();
    CurrentLoadCase = 2;
    Type("PP");
    Edit();
    EXPECT_EQ(CurrentLoadCase, 2);
}

TEST_F(LoadCaseEditorTest, OSwitchesBetweenElementAndNodeLoads)
{
    OpenNewJob(Rigid2dProfile);
    CurrentLoadCase = 3;
    LoadKindShown = ElementLoadTable;
    // A node load typed in case 3: Node 2, Pz -10.
    Type("O2\r\r-10\r\x1B");
    Edit();
    EXPECT_EQ(LoadKindShown, NodeLoadTable);
    EXPECT_EQ(JobHeader.NodeLoadCount[3], 1);
    EXPECT_EQ(JobHeader.ElementLoadCount[3], 0);
    EXPECT_NE(test::CellsAt(Top, Left, 34).find("NODE LOADS"), std::string::npos);
    const std::vector<uint8_t> bytes = FileBytes("JOB1.N3");
    ASSERT_EQ(bytes.size(), 2U * 36U);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 38), std::string("\x01" "2"));
    EXPECT_EQ(std::string(bytes.begin() + 36 + 18, bytes.begin() + 36 + 22), std::string("\x03" "-10"));
}

class DeleteLoadCaseTest : public LoadCaseEditorTest {
protected:
    // Cases 2..5, case n with n element-load rows and one node-load row.
    void MakeCases()
    {
        OpenNewJob(Pin2dProfile);
        for (int16_t n = 2; n <= 5; ++n) {
            std::vector<std::vector<std::string>> rows(static_cast<size_t>(n), {std::to_string(n)});
            SetLoads(ElementLoadTable, n, rows);
            SetLoads(NodeLoadTable, n, {{std::to_string(10 * n)}});
        }
    }
    void Delete(const std::string& answer)
    {
        Type(answer + "\r");
        test::RunUntilKeysEnd(DeleteLoadCase);
    }
};

TEST_F(DeleteLoadCaseTest, CasesAboveTheDeletedOneMoveDown)
{
    MakeCases();
    CurrentLoadCase = 5;
    JobHeader.ResultsValid = 1;
    Delete("3");
    EXPECT_EQ(JobHeader.LoadCaseCount, 4);
    // The case shown, 5, is now case 4.
    EXPECT_EQ(CurrentLoadCase, 4);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    const std::vector<int16_t> elementLoads(JobHeader.ElementLoadCount.begin() + 2, JobHeader.ElementLoadCount.end());
    std::vector<int16_t> expected(29, 0);
    expected[0] = 2, expected[1] = 4, expected[2] = 5;
    EXPECT_EQ(elementLoads, expected);
    EXPECT_EQ(JobHeader.NodeLoadCount[3], 1);
    EXPECT_EQ(JobHeader.NodeLoadCount[5], 0);
    // Case 4's files are now case 3's, case 5's case 4's.
    EXPECT_EQ(FileBytes("JOB1.M3").size(), 5U * 72U);
    EXPECT_EQ(FileBytes("JOB1.N3")[27 + 1], '4');
    EXPECT_EQ(FileBytes("JOB1.N4")[27 + 1], '5');
    EXPECT_FALSE(Exists(".M5"));
    EXPECT_FALSE(Exists(".N5"));
}

TEST_F(DeleteLoadCaseTest, DeletingTheShownCase)
{
    MakeCases();
    // Case 2 shown: afterwards case 2 is still shown, the former case 3.
    CurrentLoadCase = 2;
    Delete("2");
    EXPECT_EQ(CurrentLoadCase, 2);
    EXPECT_EQ(JobHeader.ElementLoadCount[2], 3);
    // Case 4 shown and deleted: case 3 is shown.
    CurrentLoadCase = 4;
    Delete("4");
    EXPECT_EQ(CurrentLoadCase, 3);
    EXPECT_EQ(JobHeader.LoadCaseCount, 3);
}

TEST_F(DeleteLoadCaseTest, AnswersThatNameNoUserCaseChangeNothing)
{
    MakeCases();
    JobHeader.ResultsValid = 1;
    for (const std::string answer : {"1", "0", "6", "x", "", "-3"}) {
        SCOPED_TRACE(answer);
        Delete(answer);
        EXPECT_EQ(JobHeader.LoadCaseCount, 5);
        EXPECT_EQ(JobHeader.ElementLoadCount[5], 5);
        EXPECT_TRUE(Exists(".M5"));
        EXPECT_EQ(JobHeader.ResultsValid, 1);
    }
}

TEST_F(DeleteLoadCaseTest, TheCommandFromTheEditor)
{
    MakeCases();
    CurrentLoadCase = 3;
    LoadKindShown = ElementLoadTable;
    Type("T5\r");
    Edit();
    EXPECT_EQ(JobHeader.LoadCaseCount, 4);
    EXPECT_EQ(CaseLine(), "Load Case >  3    No of Cases= 4");
    PopWindow();
    // Deleting a case below the one shown does not bring the last number
    // back as an empty case: the former case 5's loads are shown as case 4.
    CurrentLoadCase = 4;
    Type("T2\r");
    Edit();
    EXPECT_EQ(JobHeader.LoadCaseCount, 3);
    EXPECT_EQ(CaseLine(), "Load Case >  3    No of Cases= 3");
    EXPECT_EQ(JobHeader.ElementLoadCount[3], 4);
    EXPECT_FALSE(Exists(".M4"));
}

}  // namespace
