// The results file as the results subsystem finds it: its size, the record
// of every value by number, and zeros wherever the analysis writes nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "analysis/analysis_session.h"
#include "analysis/results_file.h"

namespace {

struct SmallJob {
    const char* program;
    int forcesPerEnd;
    test::Rows coords, props, supports, nodeLoads;
};

// Node 3 belongs to no element, yet has a support row and a node load.
test::TestJob JobOf(const SmallJob& small) {
    test::TestJob job;
    job.program = small.program;
    job.coords = small.coords;
    job.elements = {{"1", "2", "1", "1"}};
    job.props = small.props;
    job.supports = small.supports;
    job.loadCases = 2;
    job.nodeLoads[2] = small.nodeLoads;
    return job;
}

class ResultsFileLayout : public testing::TestWithParam<SmallJob> {};

// 10 nodes, 12 elements, 4 support rows, 3 load cases, as the numbers are
// worked out by hand.
TEST(ResultsFileNumbers, RecordsOfARigidFrameJob) {
    test::TestJob job;
    job.program = "rigid3d";
    job.loadCases = 3;
    test::AnalysisSession session(job);
    JobHeader.NodeCount = 10;
    JobHeader.ElementCount = 12;
    JobHeader.SupportCount = 4;
    EXPECT_EQ(ResultRecordSize(), 36);
    EXPECT_EQ(EndForceRecord(5, 2, 2), 57);
    EXPECT_EQ(ReactionRecord(4, 3), 113);
    EXPECT_EQ(DisplacementRecord(3, 1), 6);   // node 3, load cases 1..3 at 6..8
    EXPECT_EQ(DisplacementRecord(3, 3), 8);
    EXPECT_EQ(EndForceRecord(1, 1, 1), 30);
    EXPECT_EQ(ReactionRecord(1, 1), 102);
}

size_t Records(size_t from, size_t count, std::set<size_t>& into) {
    for (size_t k = 0; k < count; ++k) into.insert(from + k);
    return from + count;
}

// N = 3 nodes, E = 1 element, LC = 2 load cases; the support rows are those
// of the case, the row of node 3 second.
TEST_P(ResultsFileLayout, RecordsSitWhereTheirNumbersSayAndTheRestIsZero) {
    const SmallJob& small = GetParam();
    test::AnalysisSession session(JobOf(small));
    session.Analyse();
    ASSERT_EQ(JobHeader.ResultsValid, 1);

    const size_t nodes = 3, elements = 1, rows = small.supports.size(), lc = 2;
    const size_t recordSize = static_cast<size_t>(6 * small.forcesPerEnd);
    const size_t perBlock = 30000 / recordSize + 1;
    const size_t blocks = ((2 * elements + nodes + rows) * lc + 10 * elements * lc) / perBlock + 1;
    const std::vector<uint8_t> file = session.FileBytes(".R1");
    ASSERT_EQ(file.size(), blocks * perBlock * recordSize);

    // Laid out here from the counts: displacements node by node (node 3's
    // never written), end forces of element 1 by load case then end,
    // reactions row by row (row 2, on node 3, never written).
    std::set<size_t> written;
    size_t at = Records(0, 2 * lc, written);
    at += lc;
    at = Records(at, 2 * lc * elements, written);
    for (size_t row = 1; row <= rows; ++row) {
        if (row == 2) {
            at += lc;
        } else {
            at = Records(at, lc, written);
        }
    }
    EXPECT_EQ(DisplacementRecord(2, 2), 3);
    EXPECT_EQ(EndForceRecord(1, 2, 2), 9);
    EXPECT_EQ(ReactionRecord(1, 2), 11);
    EXPECT_EQ(ReactionRecord(2, 1), 12);
    auto zero = [&](size_t record) {
        for (size_t k = 0; k < recordSize; ++k)
            if (file[record * recordSize + k] != 0) return false;
        return true;
    };
    for (size_t record = 0; record < file.size() / recordSize; ++record) {
        if (!written.count(record)) {
            EXPECT_TRUE(zero(record)) << "record " << record;
        }
    }
    // What the load on node 2 must have produced: its displacement, the
    // element's end forces and the reaction of node 1, all in load case 2.
    for (size_t record : {3, 8, 9, 11}) EXPECT_FALSE(zero(record)) << "record " << record;
}

TEST(ResultsFileLayout, PinFrameOfThreeNodesIsPreSizedToOneBlock) {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"2", "2"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}, {"3", "D", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"2", "0", "-10"}};
    test::AnalysisSession session(job);
    session.Analyse();
    // 58 records are used; one block of 30000 div 12 + 1 = 2501 records.
    EXPECT_EQ(session.FileBytes(".R1").size(), 30012u);
    EXPECT_EQ(JobHeader.ResultsValid, 1);
}

TEST(ResultsFileLayout, AnalysingTwiceGivesTheSameFile) {
    const SmallJob job{"rigid2d", 3, {{"0", "0"}, {"3", "0"}, {"5", "5"}}, {{"1000", "1", "1", "1"}},
                       {{"1", "D", "D", "D"}, {"3", "D", "D", "D"}}, {{"2", "1", "2", "3"}}};
    test::AnalysisSession session(JobOf(job));
    session.Analyse();
    const std::vector<uint8_t> first = session.FileBytes(".R1");
    session.Analyse();
    EXPECT_EQ(session.FileBytes(".R1"), first);
    EXPECT_EQ(JobHeader.ResultsValid, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ResultsFileLayout,
    testing::Values(
        SmallJob{"rigid3d", 6, {{"0", "0", "0"}, {"3", "0", "0"}, {"5", "5", "5"}},
                 {{"1000", "400", "1", "1", "1", "1", "", "", "", "1"}},
                 {{"1", "D", "D", "D", "D", "D", "D"}, {"3", "D", "D", "D", "D", "D", "D"}},
                 {{"2", "1", "2", "3", "4", "5", "6"}, {"3", "1", "1", "1", "1", "1", "1"}}},
        SmallJob{"grid2d", 3, {{"0", "0"}, {"3", "0"}, {"5", "5"}}, {{"1000", "400", "1", "1", "1", "1"}},
                 {{"1", "D", "D", "D"}, {"3", "D", "D", "D"}}, {{"2", "1", "2", "3"}, {"3", "1", "1", "1"}}},
        SmallJob{"rigid2d", 3, {{"0", "0"}, {"3", "0"}, {"5", "5"}}, {{"1000", "1", "1", "1"}},
                 {{"1", "D", "D", "D"}, {"3", "D", "D", "D"}}, {{"2", "1", "2", "3"}, {"3", "1", "1", "1"}}},
        SmallJob{"pin3d", 3, {{"0", "0", "0"}, {"3", "0", "0"}, {"5", "5", "5"}}, {{"1000", "1", "1"}},
                 {{"1", "D", "D", "D"}, {"3", "D", "D", "D"}, {"2", "", "D", "D"}},
                 {{"2", "1", "2", "3"}, {"3", "1", "1", "1"}}},
        SmallJob{"pin2d", 2, {{"0", "0"}, {"3", "0"}, {"5", "5"}}, {{"1000", "1", "1"}},
                 {{"1", "D", "D"}, {"3", "D", "D"}, {"2", "", "D"}}, {{"2", "1", "2"}, {"3", "1", "1"}}}),
    [](const testing::TestParamInfo<SmallJob>& param) { return std::string(param.param.program); });

}  // namespace
