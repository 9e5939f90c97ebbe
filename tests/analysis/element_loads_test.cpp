// Element-load rows read from a load case's table: rows summed per element
// and kept in the results file, rows that name a missing element, and the
// data check's test of load dimensions.
#include <gtest/gtest.h>

#include <string>

#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "job_fixture.h"
#include "shell/screen_cells.h"

namespace {

class ElementLoadsTest : public ::testing::Test {
protected:
    ElementLoadsTest() : job(Rigid2dProfile) {
        job.Row(CoordinateTable, 1, {"0", "0"});
        job.Row(CoordinateTable, 2, {"6", "0"});
        job.Row(CoordinateTable, 3, {"12", "0"});
        job.Row(ElementTable, 1, {"1", "2", "1", "0"});
        job.Row(ElementTable, 2, {"2", "3", "1", "0"});
        job.Row(PropertyTable, 1, {"1", "1", "1", "1"});
        JobHeader.NodeCount = 3;
        JobHeader.ElementCount = 2;
        JobHeader.PropertyCount = 1;
        ResetAnalysisState();
    }
    ~ElementLoadsTest() override {
        AbandonResultsFile();
        ResetAnalysisState();
    }

    // The stored EndForceRecord pair of element e in load case lc.
    static std::array<double, 6> StoredPair(int e, int lc) {
        std::array<double, 6> v{};
        ReadResultRecords(EndForceRecord(e, lc, 1), v.data(), 2);
        return v;
    }

    void AssembleLoads(int16_t e, int16_t lc) {
        ElementGeometry(e);
        ElementWork.EndForceVector.fill(5.0);
        ElementLoadVector(e, lc, ElementLoadMode::Assembly);
    }

    test::JobFixture job;
};

TEST_F(ElementLoadsTest, RowsOfAnElementAddUpAndTheSumIsStored) {
    job.LoadRows(ElementLoadTable, 2, {{"1", "1"}, {"2", "10", "2"}, {"1", "10", "2"}});
    job.LoadRows(ElementLoadTable, 3, {{"1", "1"}});
    CreateResultsFile();

    // Rule 1 (q1 = 1) and rule 2 (10 at 2) on the 6-long element 1.
    const std::array<double, 6> both = {0, 3 + 7.4537, 3 + 9.1667, 0, 3 + 2.5463, -3 - 4.4444};
    AssembleLoads(1, 2);
    const std::array<double, 6> stored = StoredPair(1, 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(both[i], ElementWork.EndForceVector[i + 1], 1e-4) << i;
        EXPECT_NEAR(ElementWork.EndForceVector[i + 1], stored[i], 1e-10) << i;
    }

    const std::array<double, 6> pointLoad = {0, 7.4537, 9.1667, 0, 2.5463, -4.4444};
    AssembleLoads(2, 2);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(pointLoad[i], StoredPair(2, 2)[i], 1e-4) << i;

    // No row of load case 3 loads element 2: a zero vector, the pair untouched.
    AssembleLoads(2, 3);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(0.0, ElementWork.EndForceVector[i]);
    for (const double v : StoredPair(2, 3)) EXPECT_EQ(0.0, v);
    EXPECT_FALSE(Analysis.AnalysisFailed);
}

TEST_F(ElementLoadsTest, AMissingElementStopsTheRowsAndFailsTheAnalysis) {
    job.LoadRows(ElementLoadTable, 2, {{"1", "1"}, {"5", "1"}, {"1", "1"}});
    CreateResultsFile();
    ElementGeometry(1);
    EXPECT_THROW(ElementLoadVector(1, 2, ElementLoadMode::Assembly), pc::ProgramEnd);   // waits in the box
    const std::string screen = test::ScreenDump();
    EXPECT_NE(std::string::npos, screen.find("Loaded element out of range")) << screen;
    EXPECT_NE(std::string::npos, screen.find("Load Case > 2 Elem 5")) << screen;

    ResetAnalysisState();
    job.machine.Type("C");
    AssembleLoads(1, 2);
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_TRUE(job.machine.host.keys.empty());
    // Only the row before the bad one counts.
    const std::array<double, 6> uniform = {0, 3, 3, 0, 3, -3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(uniform[i], ElementWork.EndForceVector[i + 1], 1e-9) << i;
        EXPECT_NEAR(uniform[i], StoredPair(1, 2)[i], 1e-9) << i;
    }
}

TEST_F(ElementLoadsTest, CheckModeWarnsOfLoadsBeyondTheMemberAndLooksNoFurther) {
    // q2 + q4 + q6 = 4 + 3 + 3 exceeds the length 6; the missing element
    // after it is never reached.
    job.LoadRows(ElementLoadTable, 2, {{"2", "1", "2", "0"}, {"1", "1", "4", "0", "3", "0", "3"}, {"7", "1"}});
    EXPECT_THROW(ElementLoadVector(0, 2, ElementLoadMode::Check), pc::ProgramEnd);
    const std::string screen = test::ScreenDump();
    EXPECT_NE(std::string::npos, screen.find("Load dimensions out of range")) << screen;
    EXPECT_NE(std::string::npos, screen.find("Load Case > 2 Elem 1")) << screen;

    Analysis.AnalysisFailed = true;
    job.machine.Type("C");
    ElementLoadVector(0, 2, ElementLoadMode::Check);   // a second box would have no key and throw
    EXPECT_FALSE(Analysis.AnalysisFailed);

    // Loads within their members pass without a word, those ending at node 2
    // included.
    job.LoadRows(ElementLoadTable, 3,
                 {{"1", "1", "2", "4"}, {"2", "1", "6"}, {"1", "1", "1", "2", "4"}, {"2", "1", "2", "1", "0", "3", "3"}});
    ElementLoadVector(0, 3, ElementLoadMode::Check);
    EXPECT_FALSE(Analysis.AnalysisFailed);
}

// Partial and linear loads whose true reach passes node 2 are caught too,
// though q2 + q4 + q6 stays within the member.
TEST_F(ElementLoadsTest, CheckModeCatchesLoadsRunningPastNode2) {
    const std::initializer_list<const char*> rows[] = {
        {"1", "1", "4", "3"},                  // partial uniform from 4 for 3
        {"2", "1", "2", "3", "4"},             // linear from 3 for 4
        {"1", "1", "2", "1", "0", "4", "3"},   // two segments from 0, 4 and 3 long
    };
    for (const auto& cells : rows) {
        job.LoadRows(ElementLoadTable, 2, {cells});
        EXPECT_THROW(ElementLoadVector(0, 2, ElementLoadMode::Check), pc::ProgramEnd);
        const std::string screen = test::ScreenDump();
        EXPECT_NE(std::string::npos, screen.find("Load dimensions out of range")) << screen;
    }
}

}  // namespace
