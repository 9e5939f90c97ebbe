// Node loads and support rows taken from the job's tables, only at the
// element where their node first appears in the solution order, and the
// reaction records they give.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/analysis_state.h"
#include "analysis/element_geometry.h"
#include "analysis/frontal_solver.h"
#include "analysis/node_loads.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/support_rows.h"
#include "job_fixture.h"

namespace {

class NodeAndSupportRowsTest : public ::testing::Test {
protected:
    NodeAndSupportRowsTest() : job(Rigid2dProfile) {
        job.Row(CoordinateTable, 1, {"0", "0"});
        job.Row(CoordinateTable, 2, {"4", "0"});
        job.Row(ElementTable, 1, {"1", "2", "1", "0"});
        job.Row(PropertyTable, 1, {"1", "1", "1", "1"});
        JobHeader.NodeCount = 2;
        JobHeader.ElementCount = 1;
        JobHeader.PropertyCount = 1;
        ResetAnalysisState();
        ElementGeometry(1);
    }
    ~NodeAndSupportRowsTest() override {
        AbandonResultsFile();
        ResetAnalysisState();
    }

    // Destination codes of the element: each end's node appears here for the
    // first time (3 = first of two appearances) or for the last (1).
    static void FirstAppearanceAt(bool end1, bool end2) {
        for (int i = 1; i <= 6; ++i) {
            const bool first = i <= 3 ? end1 : end2;
            Frontal.DestinationCode[static_cast<size_t>(i)] = static_cast<int16_t>((first ? 3000 : 1000) + i);
        }
    }

    test::JobFixture job;
};

TEST_F(NodeAndSupportRowsTest, NodeLoadsAtFirstAppearanceAndTheLaterRowWins) {
    job.LoadRows(NodeLoadTable, 2, {{"1", "5", "6", "7"}, {"2", "1", "2", "3"}, {"1", "8", "9", "10"}, {"3", "4", "4", "4"}});
    FirstAppearanceAt(true, false);
    ElementWork.NodalVector.fill(99.0);
    NodeLoadVector(2);
    const std::array<double, 7> atEnd1 = {0, 8, 9, 10, 0, 0, 0};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(atEnd1[i], ElementWork.NodalVector[i]) << i;

    FirstAppearanceAt(true, true);
    NodeLoadVector(2);
    const std::array<double, 7> atBoth = {0, 8, 9, 10, 1, 2, 3};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(atBoth[i], ElementWork.NodalVector[i]) << i;

    FirstAppearanceAt(false, false);
    NodeLoadVector(2);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(0.0, ElementWork.NodalVector[i]) << i;
}

TEST_F(NodeAndSupportRowsTest, SupportCellsOnTheDiagonalAndInTheLoads) {
    job.Row(SupportTable, 1, {"1", "D", "S2000", "x"});
    job.Row(SupportTable, 2, {"2", "F", "", "d0.5"});
    JobHeader.SupportCount = 2;
    JobHeader.LoadCaseCount = 3;
    const auto diagonal = [](int i) { return ElementWork.ElementBlock[TriangleIndex(i, i)]; };

    IndexSupports();
    ElementStiffness(ProgramElementWork());
    FirstAppearanceAt(true, true);
    ApplySupports(1);
    EXPECT_EQ(PenaltyStiffness, diagonal(1));
    EXPECT_DOUBLE_EQ(12.0 / 64 + 2000.0, diagonal(2));
    EXPECT_DOUBLE_EQ(1.0, diagonal(3));           // 4EI/L, free
    EXPECT_DOUBLE_EQ(0.25, diagonal(4));          // F is free
    EXPECT_DOUBLE_EQ(12.0 / 64, diagonal(5));     // blank is free
    EXPECT_DOUBLE_EQ(PenaltyStiffness + 1.0, diagonal(6));
    for (int lc = 1; lc <= 3; ++lc)
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(i == 6 ? PenaltyStiffness * 0.5 : 0.0, ElementWork.ElementBlock[LoadVectorIndex(6, lc, i)]);

    // Node 2 appeared at an earlier element: its row is not applied here.
    ElementWork.ElementBlock.fill(0.0);
    ElementStiffness(ProgramElementWork());
    FirstAppearanceAt(true, false);
    ApplySupports(1);
    EXPECT_EQ(PenaltyStiffness, diagonal(1));
    EXPECT_DOUBLE_EQ(1.0, diagonal(6));
    EXPECT_EQ(0.0, ElementWork.ElementBlock[LoadVectorIndex(6, 1, 6)]);
}

// A reaction is what the members take from the node, less what is applied
// there: the element's end forces turned to global axes, its self weight in
// load case 1, the node loads in the others.
TEST_F(NodeAndSupportRowsTest, ReactionRecordsOfTheRowsOfThisElement) {
    job.Row(SupportTable, 1, {"2", "", "S1000", "D0.25"});
    job.Row(SupportTable, 2, {"1", "D", "D", "D"});
    job.Row(PropertyTable, 1, {"1", "2", "0.5", "1"});   // weighs 2 x 0.5 x 4 = 4
    JobHeader.SupportCount = 2;
    JobHeader.LoadCaseCount = 2;
    ElementGeometry(1);
    IndexSupports();
    CreateResultsFile();
    FirstAppearanceAt(true, true);
    ElementWork.NodalVector = {0, 0.5, 0, 0, 7, 8, 9};
    KeepSupportNodeLoads(2);

    // Element 1 runs along X: its local axes are the global ones.
    const ElementVector endForces = {0, 1, 2, 3, 4, 5, 6};
    for (int16_t lc = 1; lc <= 2; ++lc) {
        ElementWork.EndForceVector = endForces;
        AddEndForcesToSupports(lc);
    }
    FirstAppearanceAt(false, true);
    for (int16_t lc = 1; lc <= 2; ++lc) SupportReactions(lc);
    std::array<double, 3> r{};
    ReadResultRecords(ReactionRecord(1, 2), r.data(), 1);
    EXPECT_EQ(0.0, r[0]);   // free
    EXPECT_NEAR(5.0 - 8.0, r[1], 1e-9);
    EXPECT_NEAR(6.0 - 9.0, r[2], 1e-9);
    ReadResultRecords(ReactionRecord(1, 1), r.data(), 1);
    EXPECT_NEAR(5.0 + 2.0, r[1], 1e-9);   // half the weight was applied at the node
    // Row 2's node first appears elsewhere: its record stays zero until then.
    ReadResultRecords(ReactionRecord(2, 2), r.data(), 1);
    for (const double v : r) EXPECT_EQ(0.0, v);

    FirstAppearanceAt(true, false);
    SupportReactions(2);
    ReadResultRecords(ReactionRecord(2, 2), r.data(), 1);
    EXPECT_NEAR(1.0 - 0.5, r[0], 1e-9);
    EXPECT_NEAR(2.0, r[1], 1e-9);
    EXPECT_NEAR(3.0, r[2], 1e-9);
}

// However many rows name the node, each gets its reaction in every load case.
TEST_F(NodeAndSupportRowsTest, EveryRowOfANodeGetsItsReaction) {
    const int rows = 20;
    for (int b = 1; b <= rows; ++b) job.Row(SupportTable, b, {"1", "S1000", "", ""});
    JobHeader.SupportCount = rows;
    JobHeader.LoadCaseCount = 3;
    IndexSupports();
    CreateResultsFile();
    FirstAppearanceAt(true, false);
    for (int16_t lc = 1; lc <= 3; ++lc) {
        ElementWork.EndForceVector = {0, 1.0 * lc, 0, 0, 0, 0, 0};
        AddEndForcesToSupports(lc);
        SupportReactions(lc);
    }
    for (int b = 1; b <= rows; ++b)
        for (int lc = 1; lc <= 3; ++lc) {
            std::array<double, 3> r{};
            ReadResultRecords(ReactionRecord(b, lc), r.data(), 1);
            EXPECT_NEAR(1.0 * lc, r[0], 1e-9) << "row " << b << " load case " << lc;
        }
}

}  // namespace
