// Whole analyses of cantilevers carrying a full-length element load, with
// members lying along no global axis: the fixed-end vectors, their turning to
// global axes and the element stiffness must agree, so the free end deflects
// by wL^4/8EI across the member and carries no end force.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/analysis_session.h"
#include "analysis/results_file.h"
#include "common/record_fields.h"

namespace {

std::vector<double> Record(const test::AnalysisSession& session, int32_t record) {
    const std::vector<uint8_t> bytes = session.FileBytes(".R1");
    const size_t size = ResultRecordSize();
    std::vector<double> values(Profile->ForcesPerEnd, 0.0);
    const size_t at = static_cast<size_t>(record) * size;
    if (at + size > bytes.size()) {
        ADD_FAILURE() << "record " << record << " beyond the file";
        return values;
    }
    for (int k = 0; k < Profile->ForcesPerEnd; ++k) values[static_cast<size_t>(k)] = GetReal(bytes, at + 6 * static_cast<size_t>(k));
    return values;
}

struct MemberLoadCase {
    const char* name;
    const char* program;
    test::Rows coords, props, fixedEnd, load;
    std::vector<double> tip;   // expected tip translations, global, in the order of the node's values
    int shear, moment;         // root end-force components (0-based) carrying wL and wL^2/2
    double length;
};

class MemberLoadCantilever : public testing::TestWithParam<MemberLoadCase> {};

TEST_P(MemberLoadCantilever, TipDeflectionAndEndForces) {
    const MemberLoadCase& c = GetParam();
    test::TestJob job;
    job.program = c.program;
    job.coords = c.coords;
    job.elements = {{"1", "2", "1", "1"}};
    job.props = c.props;
    job.supports = c.fixedEnd;
    job.loadCases = 2;
    job.elementLoads[2] = c.load;
    test::AnalysisSession session(job);
    session.Analyse();
    ASSERT_EQ(1, JobHeader.ResultsValid);

    const std::vector<double> tip = Record(session, DisplacementRecord(2, 2));
    for (size_t i = 0; i < c.tip.size(); ++i) EXPECT_NEAR(c.tip[i], tip[i], 1e-8) << c.name << " tip component " << i;
    const double w = 1.0, L = c.length;
    const std::vector<double> root = Record(session, EndForceRecord(1, 2, 1));
    const std::vector<double> free = Record(session, EndForceRecord(1, 2, 2));
    EXPECT_NEAR(w * L, std::fabs(root[static_cast<size_t>(c.shear)]), 1e-8) << c.name;
    EXPECT_NEAR(w * L * L / 2, std::fabs(root[static_cast<size_t>(c.moment)]), 1e-8) << c.name;
    for (size_t i = 0; i < free.size(); ++i) EXPECT_NEAR(0.0, free[i], 1e-8) << c.name << " free end component " << i;
}

// EI = 1000 x 2 about local y and 1000 x 3 about local z; w = 1.
const double RigidTip = 81.0 / 16000.0;    // L = 3 about y
const double RigidTipZ = 81.0 / 24000.0;   // L = 3 about z
const double Root5 = std::sqrt(5.0);

INSTANTIATE_TEST_SUITE_P(
    Types, MemberLoadCantilever,
    testing::Values(
        // Local z = (-s, c) in X-Z; a positive load pushes towards +z.
        MemberLoadCase{"rigid2d", "rigid2d", {{"0", "0"}, {"3", "4"}}, {{"1000", "1", "1", "2"}}, {{"1", "D", "D", "D"}},
                       {{"1", "1"}}, {-0.8 * 625.0 / 16000.0, 0.6 * 625.0 / 16000.0}, 1, 2, 5.0},
        // Along Y: the load pushes along +Z.
        MemberLoadCase{"grid2d", "grid2d", {{"0", "0"}, {"0", "4"}}, {{"1000", "400", "1", "1", "1", "2"}},
                       {{"1", "D", "D", "D"}}, {{"1", "1"}}, {256.0 / 16000.0}, 0, 2, 4.0},
        // A skew space member: with phi = 0 the load pushes towards -z,
        // with phi = pi/2 towards -y.
        MemberLoadCase{"rigid3d phi 0", "rigid3d", {{"0", "0", "0"}, {"1", "2", "2"}},
                       {{"1000", "400", "1", "1", "1", "2", "", "", "", "3"}}, {{"1", "D", "D", "D", "D", "D", "D"}},
                       {{"1", "1"}},
                       {RigidTip * 2 / (Root5 * 3), RigidTip * 4 / (Root5 * 3), -RigidTip * Root5 / 3}, 2, 4, 3.0},
        MemberLoadCase{"rigid3d phi pi/2", "rigid3d", {{"0", "0", "0"}, {"1", "2", "2"}},
                       {{"1000", "400", "1", "1", "1", "2", "", "", "", "3"}}, {{"1", "D", "D", "D", "D", "D", "D"}},
                       {{"1", "1", "0", "0", "0", "0", "0", "0", "1.570796"}},
                       {RigidTipZ * 2 / Root5, -RigidTipZ / Root5, 0.0}, 1, 5, 3.0}),
    [](const testing::TestParamInfo<MemberLoadCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '/') ch = '_';
        return name;
    });

}  // namespace
