// The check and the analysis with no screen at all: no window is pushed,
// each step and the element it reaches are reported in order, and the
// results come out valid.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/run_analysis.h"
#include "check/data_check.h"
#include "common/report.h"
#include "job/job_header.h"
#include "job/job_machine.h"
#include "profiles/profiles.h"
#include "screen/text.h"

namespace {

using Step = std::pair<ProgressStep, int16_t>;
std::vector<Step> Steps;
int Errors = 0;

ErrorAnswer Count(const ErrorReport&)
{
    ++Errors;
    return ErrorAnswer::Continue;
}

void Keep(ProgressStep step, int16_t item) { Steps.emplace_back(step, item); }

class EngineReportsTest : public test::JobMachine {
protected:
    EngineReportsTest()
    {
        Steps.clear();
        Errors = 0;
        Report = Reporter{Count, Keep};
    }
};

TEST_F(EngineReportsTest, ACheckAndAnAnalysisReportEachStepInOrder)
{
    // Bar 1 from node 1 to 2 along x, bar 2 from 2 up to 3; 1 and 3 held.
    OpenNewJob(Pin2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}, {"4", "0"}, {"4", "3"}});
    SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}});
    SetTable(PropertyTable, {{"2.1E8", "78.5", "0.01"}});
    SetTable(SupportTable, {{"1", "D", "D"}, {"3", "D", "D"}});
    SetLoads(NodeLoadTable, 2, {{"2", "10", "-5"}});

    const DataCheckResult check = CheckJobData();
    EXPECT_TRUE(check.Passed);
    AnalyseJob();
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(JobHeader.ResultsValid, 1);
    EXPECT_EQ(Screen.WindowDepth, 0);

    using enum ProgressStep;
    const std::vector<Step> expected{
        {CheckElementNodes, 0}, {CheckElementLengths, 0}, {CheckPropertyValues, 0},
        {CheckBoundaryConditions, 0}, {CheckLoads, 0}, {OpeningFiles, 0},
        {OrderingElements, 0}, {OrderingElements, 1}, {OrderingElements, 2},
        {ForwardElimination, 0}, {ForwardElimination, 1}, {ForwardElimination, 2},
        // The back substitution takes the elements last first.
        {BackSubstitution, 0}, {BackSubstitution, 2}, {BackSubstitution, 1},
        {ClosingFiles, 0},
    };
    EXPECT_EQ(Steps, expected);
    CloseJob();
}

}  // namespace
