// The report interface: what the engine reports reaches whoever answers,
// the file name beside the code and the detail, and a quit ends the program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/error_codes.h"
#include "common/report.h"
#include "job/job_files.h"
#include "job/job_machine.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

namespace {

std::vector<ErrorReport> Reports;
ErrorAnswer Answer = ErrorAnswer::Continue;

ErrorAnswer Keep(const ErrorReport& report)
{
    Reports.push_back(report);
    return Answer;
}

class ReportTest : public test::JobMachine {
protected:
    ReportTest()
    {
        Reports.clear();
        Answer = ErrorAnswer::Continue;
        Report = Reporter{Keep, nullptr};
    }
};

TEST_F(ReportTest, AContinueReturnsAQuitEndsTheProgram)
{
    ReportError(0, "nothing");
    EXPECT_TRUE(Reports.empty());

    ReportError(PivotIsZero, "Element   3", "FRAME.R1");
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].Code, PivotIsZero);
    EXPECT_EQ(Reports[0].Detail, "Element   3");
    EXPECT_EQ(Reports[0].FileName, "FRAME.R1");

    Answer = ErrorAnswer::Quit;
    try {
        ReportError(pc::IoDiskRead, "");
        FAIL() << "a quit came back";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    // With nobody to ask, an error cannot be let pass.
    Report = Reporter{};
    EXPECT_THROW(ReportError(DataError, ""), pc::ProgramEnd);
    ReportProgress(ProgressStep::OpeningFiles, 4);
}

TEST_F(ReportTest, TheJobFilesNameTheFileTheErrorIsIn)
{
    OpenNewJob(Pin2dProfile, "FRAME");
    TableRecord row;
    EXPECT_EQ(ReadTableRecord(CoordinateTable, 5, row), pc::IoDiskRead);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].Code, pc::IoDiskRead);
    EXPECT_EQ(Reports[0].Detail, "");
    EXPECT_EQ(Reports[0].FileName, JobPath + ".G2");
    CloseJob();
}

}  // namespace
