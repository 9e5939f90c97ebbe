// Whole analyses through the Analysis item, checked against hand solutions.
// Supports are penalty springs of 1.0E12, so results agree to about the
// stiffness of the structure over 1.0E12.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "analysis/analysis_session.h"
#include "analysis/results_file.h"
#include "platform/file_system.h"

namespace {

std::vector<double> Displacement(const test::AnalysisSession& s, int node, int lc) { return s.ResultRecord(DisplacementRecord(node, lc)); }
std::vector<double> EndForces(const test::AnalysisSession& s, int element, int lc, int end) {
    return s.ResultRecord(EndForceRecord(element, lc, end));
}
std::vector<double> Reaction(const test::AnalysisSession& s, int row, int lc) { return s.ResultRecord(ReactionRecord(row, lc)); }

void ExpectClose(double actual, double expected, double relative, const char* what) {
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected))) << what;
}

// Runs the job and insists that it was solved.
void Solve(test::AnalysisSession& session) {
    session.Analyse();
    ASSERT_EQ(JobHeader.ResultsValid, 1);
    ASSERT_FALSE(Analysis.AnalysisFailed);
    ASSERT_FALSE(session.ScratchFilesLeft());
}

// ------------------------------------------------------------ cantilevers

struct CantileverCase {
    const char* program;
    test::Rows coords;
    test::Rows props;
    test::Rows fixedEnd;
    test::Rows tipLoad;
    int dz;       // index of the vertical translation in a node's values
    int my;       // index of the bending moment about y in an end's forces
    int fz;       // index of the transverse force in an end's forces
    double ei;
};

class Cantilever : public testing::TestWithParam<CantileverCase> {};

// L = 2, P = 10 downwards at the tip: tip deflection P L^3 / 3EI, root
// shear +10 and root moment +20 in the types' sign convention, reaction +10.
TEST_P(Cantilever, TipDeflectionRootMomentAndReaction) {
    const CantileverCase& c = GetParam();
    test::TestJob job;
    job.program = c.program;
    job.coords = c.coords;
    job.elements = {{"1", "2", "1", "1"}};
    job.props = c.props;
    job.supports = c.fixedEnd;
    job.loadCases = 2;
    job.nodeLoads[2] = c.tipLoad;
    test::AnalysisSession session(job);
    Solve(session);
    const double p = 10.0, l = 2.0;
    ExpectClose(Displacement(session, 2, 2)[c.dz], -p * l * l * l / (3.0 * c.ei), 1e-8, "tip deflection");
    ExpectClose(EndForces(session, 1, 2, 1)[c.fz], p, 1e-8, "root shear");
    ExpectClose(EndForces(session, 1, 2, 1)[c.my], p * l, 1e-8, "root moment");
    ExpectClose(EndForces(session, 1, 2, 2)[c.fz], -p, 1e-8, "tip shear");
    ExpectClose(EndForces(session, 1, 2, 2)[c.my], 0.0, 1e-8, "tip moment");
    ExpectClose(Reaction(session, 1, 2)[c.dz], p, 1e-8, "reaction");
    ExpectClose(Reaction(session, 1, 2)[c.my], p * l, 1e-8, "reaction moment");
}

INSTANTIATE_TEST_SUITE_P(
    Types, Cantilever,
    testing::Values(
        CantileverCase{"rigid3d", {{"0", "0", "0"}, {"2", "0", "0"}},
                       {{"1000", "400", "1", "1", "1", "2", "", "", "", "3"}},
                       {{"1", "D", "D", "D", "D", "D", "D"}}, {{"2", "0", "0", "-10", "0", "0", "0"}}, 2, 4, 2, 2000.0},
        CantileverCase{"rigid2d", {{"0", "0"}, {"2", "0"}}, {{"1000", "1", "1", "2"}}, {{"1", "D", "D", "D"}},
                       {{"2", "0", "-10", "0"}}, 1, 2, 1, 2000.0},
        CantileverCase{"grid2d", {{"0", "0"}, {"2", "0"}}, {{"1000", "400", "1", "1", "1", "2"}}, {{"1", "D", "D", "D"}},
                       {{"2", "-10", "0", "0"}}, 0, 2, 0, 2000.0}),
    [](const testing::TestParamInfo<CantileverCase>& param) { return std::string(param.param.program); });

// ------------------------------------------------------------ beams under a uniform load

test::TestJob BeamJob(const test::Rows& supports) {
    test::TestJob job;
    job.program = "rigid2d";
    job.coords = {{"0", "0"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1", "1", "1"}};
    job.supports = supports;
    job.loadCases = 2;
    job.elementLoads[2] = {{"1", "-2"}};   // 2 per unit length downwards over the whole span
    return job;
}

TEST(AnalysisBeam, ProppedCantileverUnderUniformLoad) {
    test::AnalysisSession session(BeamJob({{"1", "D", "D", "D"}, {"2", "D", "D", ""}}));
    Solve(session);
    const double w = 2.0, l = 4.0;
    ExpectClose(Reaction(session, 1, 2)[1], 5.0 * w * l / 8.0, 1e-8, "fixed end reaction");
    ExpectClose(Reaction(session, 2, 2)[1], 3.0 * w * l / 8.0, 1e-5, "prop reaction");
    ExpectClose(Reaction(session, 1, 2)[2], w * l * l / 8.0, 1e-8, "fixed end moment");
    ExpectClose(EndForces(session, 1, 2, 1)[2], w * l * l / 8.0, 1e-8, "end moment at the wall");
    ExpectClose(EndForces(session, 1, 2, 2)[2], 0.0, 1e-8, "end moment at the prop");
    ExpectClose(EndForces(session, 1, 2, 1)[1], 5.0 * w * l / 8.0, 1e-8, "shear at the wall");
    // rotation at the prop: w L^3 / 48 EI
    ExpectClose(std::fabs(Displacement(session, 2, 2)[2]), w * l * l * l / 48.0 / 1000.0, 1e-8, "rotation at the prop");
}

TEST(AnalysisBeam, FixedFixedBeamEndForcesAreMinusTheFixedEndVector) {
    test::AnalysisSession session(BeamJob({{"1", "D", "D", "D"}, {"2", "D", "D", "D"}}));
    Solve(session);
    const double w = 2.0, l = 4.0;
    const std::vector<double> end1 = EndForces(session, 1, 2, 1), end2 = EndForces(session, 1, 2, 2);
    ExpectClose(end1[1], w * l / 2.0, 1e-8, "Fz1");
    ExpectClose(end1[2], w * l * l / 12.0, 1e-8, "My1");
    ExpectClose(end2[1], w * l / 2.0, 1e-8, "Fz2");
    ExpectClose(end2[2], -w * l * l / 12.0, 1e-8, "My2");
    for (double d : Displacement(session, 2, 2)) EXPECT_LT(std::fabs(d), 1e-10);
    // The self weight went straight into the supports at the nodes.
    for (int end : {1, 2})
        for (double f : EndForces(session, 1, 1, end)) EXPECT_LT(std::fabs(f), 1e-9);
}

// ------------------------------------------------------------ portal frame

// Fixed bases, columns and beam of length 4 and equal EI, axially almost
// rigid, H = 10 at the top of the left column. Slope-deflection: sway
// 5 H L^3 / 84 EI, base moments 2 H L / 7, top moments 3 H L / 14, and the
// bases' vertical reactions (H L - 2 x 2 H L / 7) / L = 3 H / 7. A reaction
// comes from the penalty spring, good to about EA/L over 1.0E12.
test::TestJob PortalJob(int loadCases) {
    test::TestJob job;
    job.program = "rigid2d";
    job.coords = {{"0", "0"}, {"0", "4"}, {"4", "4"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}, {"4", "3", "1", "1"}};
    job.props = {{"1000", "0.001", "1.0E4", "1"}};
    job.supports = {{"1", "D", "D", "D"}, {"4", "D", "D", "D"}};
    job.loadCases = loadCases;
    return job;
}

TEST(AnalysisPortal, SwayAndMomentsUnderAHorizontalLoad) {
    test::TestJob job = PortalJob(2);
    job.nodeLoads[2] = {{"2", "10", "0", "0"}};
    test::AnalysisSession session(job);
    Solve(session);
    const double h = 10.0, l = 4.0, ei = 1000.0;
    ExpectClose(Displacement(session, 2, 2)[0], 5.0 * h * l * l * l / (84.0 * ei), 1e-4, "sway at node 2");
    ExpectClose(Displacement(session, 3, 2)[0], 5.0 * h * l * l * l / (84.0 * ei), 1e-4, "sway at node 3");
    for (int row : {1, 2}) {
        const std::vector<double> r = Reaction(session, row, 2);
        ExpectClose(r[0], -h / 2.0, 1e-4, "horizontal reaction");
        ExpectClose(r[2], 2.0 * h * l / 7.0, 1e-4, "base moment");
    }
    ExpectClose(Reaction(session, 1, 2)[1], -3.0 * h / 7.0, 1e-4, "left base pulled down");
    ExpectClose(Reaction(session, 2, 2)[1], 3.0 * h / 7.0, 1e-4, "right base pushed up");
    ExpectClose(EndForces(session, 2, 2, 1)[2], -3.0 * h * l / 14.0, 1e-4, "beam end moment");
    ExpectClose(EndForces(session, 2, 2, 1)[1], -3.0 * h / 7.0, 1e-4, "beam shear");
}

// ------------------------------------------------------------ trusses

// Two 45 degree rafters on a tie, pinned at node 1, on a roller at node 2,
// 10 down at the apex: rafters -5 sqrt 2, tie +5, apex deflection by
// virtual work (20 sqrt 2 + 10 + ...) / EA.
TEST(AnalysisTruss, PlaneTrussSolvedByHand) {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"4", "0"}, {"2", "2"}};
    job.elements = {{"1", "2", "1", "1"}, {"1", "3", "1", "1"}, {"2", "3", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}, {"2", "", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"3", "0", "-10"}};
    test::AnalysisSession session(job);
    Solve(session);
    const double rafter = 5.0 * std::sqrt(2.0);
    ExpectClose(EndForces(session, 1, 2, 1)[0], -5.0, 1e-8, "tie, end 1");
    ExpectClose(EndForces(session, 1, 2, 2)[0], 5.0, 1e-8, "tie, end 2");
    ExpectClose(EndForces(session, 2, 2, 1)[0], rafter, 1e-8, "rafter, end 1");
    ExpectClose(EndForces(session, 3, 2, 2)[0], -rafter, 1e-8, "rafter, end 2");
    for (int element = 1; element <= 3; ++element) EXPECT_EQ(EndForces(session, element, 2, 1)[1], 0.0);
    ExpectClose(Displacement(session, 3, 2)[1], -(20.0 * std::sqrt(2.0) + 10.0) / 1000.0, 1e-8, "apex deflection");
    ExpectClose(Reaction(session, 1, 2)[0], 0.0, 1e-8, "pin, horizontal");
    ExpectClose(Reaction(session, 1, 2)[1], 5.0, 1e-8, "pin, vertical");
    ExpectClose(Reaction(session, 2, 2)[0], 0.0, 1e-8, "roller, free direction");
    ExpectClose(Reaction(session, 2, 2)[1], 5.0, 1e-8, "roller, vertical");
}

// A bar held at both ends carries a point load of 10 at 1 from node 1 as
// bending it cannot take: its transverse end forces are the fixed-end
// entries negated, and the supports take them.
TEST(AnalysisTruss, BarWithAnElementLoadPassesItToItsEnds) {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"6", "0"}};
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}, {"2", "D", "D"}};
    job.loadCases = 2;
    job.elementLoads[2] = {{"1", "10", "1"}};
    test::AnalysisSession session(job);
    Solve(session);
    ExpectClose(EndForces(session, 1, 2, 1)[1], 50.0 / 6.0, 1e-8, "Fz1");
    ExpectClose(EndForces(session, 1, 2, 2)[1], 10.0 / 6.0, 1e-8, "Fz2");
    ExpectClose(EndForces(session, 1, 2, 1)[0], 0.0, 1e-8, "no axial force");
    ExpectClose(Reaction(session, 1, 2)[1], 50.0 / 6.0, 1e-8, "reaction at node 1");
    ExpectClose(Reaction(session, 2, 2)[1], 10.0 / 6.0, 1e-8, "reaction at node 2");
}

// Solves a 3 x 3 system by Cramer's rule.
std::array<double, 3> Solve3(const std::array<std::array<double, 3>, 3>& a, const std::array<double, 3>& b) {
    auto det = [](const std::array<std::array<double, 3>, 3>& m) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
               + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    std::array<double, 3> x{};
    for (int k = 0; k < 3; ++k) {
        auto m = a;
        for (int r = 0; r < 3; ++r) m[r][k] = b[r];
        x[k] = det(m) / det(a);
    }
    return x;
}

// A tripod on three fixed feet: the bar forces from the apex's equilibrium,
// the apex displacement from the bars' elongations N L / EA.
TEST(AnalysisTruss, SpaceTripodSolvedByHand) {
    test::TestJob job;
    job.program = "pin3d";
    job.coords = {{"0", "0", "0"}, {"4", "0", "0"}, {"0", "3", "0"}, {"1", "1", "2"}};
    job.elements = {{"1", "4", "1", "1"}, {"2", "4", "1", "1"}, {"3", "4", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D", "D"}, {"2", "D", "D", "D"}, {"3", "D", "D", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"4", "3", "-2", "-12"}};
    test::AnalysisSession session(job);
    Solve(session);

    const std::array<std::array<double, 3>, 3> feet{{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}};
    const std::array<double, 3> apex{1, 1, 2}, load{3, -2, -12};
    std::array<std::array<double, 3>, 3> u{}, columns{};   // u[i]: unit vector foot to apex
    std::array<double, 3> length{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += (apex[k] - feet[i][k]) * (apex[k] - feet[i][k]);
        length[i] = std::sqrt(sum);
        for (int k = 0; k < 3; ++k) u[i][k] = (apex[k] - feet[i][k]) / length[i];
    }
    // A bar in tension pulls the apex towards its foot: load = sum N_i u_i.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i) columns[r][i] = u[i][r];
    const std::array<double, 3> force = Solve3(columns, load);
    // apex displacement d with u_i . d = N_i L_i / EA
    std::array<double, 3> elongation{};
    for (int i = 0; i < 3; ++i) elongation[i] = force[i] * length[i] / 1000.0;
    const std::array<double, 3> d = Solve3(u, elongation);

    for (int i = 0; i < 3; ++i) {
        ExpectClose(EndForces(session, i + 1, 2, 1)[0], -force[i], 1e-8, "bar force, end 1");
        ExpectClose(EndForces(session, i + 1, 2, 2)[0], force[i], 1e-8, "bar force, end 2");
        const std::vector<double> r = Reaction(session, i + 1, 2);
        for (int k = 0; k < 3; ++k) ExpectClose(r[k], -force[i] * u[i][k], 1e-8, "foot reaction");
    }
    const std::vector<double> moved = Displacement(session, 4, 2);
    for (int k = 0; k < 3; ++k) ExpectClose(moved[k], d[k], 1e-8, "apex displacement");
}

// ------------------------------------------------------------ springs and self weight

// A bar of EA / L = 250 and a spring of 1000 side by side at node 2: a load
// of -2.5 moves it by -0.002; the spring reacts +2, the bar's support +0.5.
TEST(AnalysisSupports, SpringSupportUnderAKnownLoad) {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}, {"2", "S1000", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"2", "-2.5", "0"}};
    test::AnalysisSession session(job);
    Solve(session);
    ExpectClose(Displacement(session, 2, 2)[0], -0.002, 1e-8, "spring displacement");
    ExpectClose(Reaction(session, 2, 2)[0], 2.0, 1e-8, "spring reaction");
    ExpectClose(Reaction(session, 1, 2)[0], 0.5, 1e-8, "support reaction");
    ExpectClose(EndForces(session, 1, 2, 1)[0], 0.5, 1e-8, "bar in compression");
}

TEST(AnalysisSupports, SelfWeightOfLoadCaseOneGoesToTheSupports) {
    test::TestJob job = PortalJob(1);
    job.props = {{"1000", "2.5", "0.1", "1"}};   // weight 0.25 per unit length
    test::AnalysisSession session(job);
    Solve(session);
    const double weight = 2.5 * 0.1 * 12.0;
    const double carried = Reaction(session, 1, 1)[1] + Reaction(session, 2, 1)[1];
    ExpectClose(carried, weight, 1e-8, "vertical reactions carry the weight");
    ExpectClose(Reaction(session, 1, 1)[1], weight / 2.0, 1e-8, "symmetric share");
    ExpectClose(Reaction(session, 1, 1)[0] + Reaction(session, 2, 1)[0], 0.0, 1e-8, "no net horizontal reaction");
}

// The prop of a propped cantilever sinks by 0.01 in every load case: the
// beam follows it and, on top of what the load gives, the prop pulls with
// 3 EI v / L^3 and the wall holds a hogging 3 EI |v| / L^2. Load case 1
// carries the self weight (4, half at each node), case 2 a uniform load of 2.
TEST(AnalysisSupports, SettlementOfAPropMovesItByTheGivenValue) {
    test::AnalysisSession session(BeamJob({{"1", "D", "D", "D"}, {"2", "D", "D-0.01", ""}}));
    Solve(session);
    const double ei = 1000.0, l = 4.0, v = -0.01;
    const double pull = 3.0 * ei * v / (l * l * l);
    for (int lc : {1, 2}) {
        ExpectClose(Displacement(session, 2, lc)[1], v, 1e-8, "prop displacement");
        ExpectClose(EndForces(session, 1, lc, 2)[1], pull + (lc == 1 ? 0.0 : 3.0), 1e-8, "shear at the prop");
    }
    ExpectClose(Reaction(session, 2, 1)[1], 2.0 + pull, 1e-8, "prop reaction, self weight");
    ExpectClose(Reaction(session, 1, 1)[1], 2.0 - pull, 1e-8, "wall reaction, self weight");
    ExpectClose(Reaction(session, 1, 1)[2], -pull * l, 1e-8, "wall moment, self weight");
    ExpectClose(Reaction(session, 2, 2)[1], 3.0 * 2.0 * l / 8.0 + pull, 1e-8, "prop reaction");
    ExpectClose(Reaction(session, 1, 2)[1], 5.0 * 2.0 * l / 8.0 - pull, 1e-8, "wall reaction");
    ExpectClose(Reaction(session, 1, 2)[2], 2.0 * l * l / 8.0 - pull * l, 1e-8, "wall moment");
}

// ------------------------------------------------------------ several load cases

// Three user load cases solved together give, case by case, the results of
// each case solved alone.
TEST(AnalysisLoadCases, EachCaseIsTheSameAsSolvedAlone) {
    const test::Rows caseLoads[3][2] = {
        {{}, {{"2", "10", "0", "0"}}},
        {{{"2", "-3"}}, {}},
        {{{"1", "5", "1.5"}, {"3", "-1", "1", "2"}}, {{"3", "0", "-4", "2"}}},
    };
    test::TestJob together = PortalJob(4);
    for (int k = 0; k < 3; ++k) {
        if (!caseLoads[k][0].empty()) together.elementLoads[k + 2] = caseLoads[k][0];
        if (!caseLoads[k][1].empty()) together.nodeLoads[k + 2] = caseLoads[k][1];
    }
    std::vector<std::vector<double>> combined;
    {
        test::AnalysisSession session(together);
        Solve(session);
        for (int lc = 2; lc <= 4; ++lc) {
            std::vector<double> all;
            for (int node = 1; node <= 4; ++node) for (double v : Displacement(session, node, lc)) all.push_back(v);
            for (int e = 1; e <= 3; ++e) for (int end : {1, 2}) for (double v : EndForces(session, e, lc, end)) all.push_back(v);
            for (int row = 1; row <= 2; ++row) for (double v : Reaction(session, row, lc)) all.push_back(v);
            combined.push_back(all);
        }
    }
    for (int k = 0; k < 3; ++k) {
        test::TestJob alone = PortalJob(2);
        if (!caseLoads[k][0].empty()) alone.elementLoads[2] = caseLoads[k][0];
        if (!caseLoads[k][1].empty()) alone.nodeLoads[2] = caseLoads[k][1];
        test::AnalysisSession session(alone);
        Solve(session);
        std::vector<double> all;
        for (int node = 1; node <= 4; ++node) for (double v : Displacement(session, node, 2)) all.push_back(v);
        for (int e = 1; e <= 3; ++e) for (int end : {1, 2}) for (double v : EndForces(session, e, 2, end)) all.push_back(v);
        for (int row = 1; row <= 2; ++row) for (double v : Reaction(session, row, 2)) all.push_back(v);
        ASSERT_EQ(all.size(), combined[k].size());
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_NEAR(combined[k][i], all[i], 1e-10 * (1.0 + std::fabs(all[i]))) << "case " << k + 2 << " value " << i;
    }
}

// ------------------------------------------------------------ failures through the whole analysis

TEST(AnalysisFailures, UnrestrainedNodeGivesPivotIsZeroAndNoResults) {
    // Node 2 is held along x by the bar only and has no support in z.
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}};
    job.loadCases = 1;
    test::AnalysisSession session(job);
    session.Analyse();
    EXPECT_GT(session.host.Seen("Pivot is zero"), 0);
    EXPECT_GT(session.host.Seen("Element   1"), 0);
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_FALSE(session.ScratchFilesLeft());
}

test::TestJob SingleBar() {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"4", "0"}};
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1", "1"}};
    job.supports = {{"1", "D", "D"}, {"2", "", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"2", "5", "0"}};
    return job;
}

// The window as the user sees it while "Press any key to continue" waits.
TEST(AnalysisWindow, ShowsEachPhaseWithItsCounterAndTheTimes) {
    test::AnalysisSession session(SingleBar());
    session.host.clock = {1990, 5, 17, 9, 5, 30, 0};
    session.Analyse();
    ASSERT_FALSE(session.host.screens.empty());
    const std::string& screen = session.host.screens.back();
    auto row = [&](int r) { return screen.substr(static_cast<size_t>(r) * 81, 80); };
    EXPECT_EQ(row(7).substr(2, 34), "Opening files                    >");
    EXPECT_EQ(row(8).substr(2, 40), "Ordering elements for solution   >     1");
    EXPECT_EQ(row(9).substr(2, 40), "Forward elimination of Element   >     1");
    EXPECT_EQ(row(10).substr(2, 40), "Back substitution for Element    >     1");
    EXPECT_EQ(row(11).substr(2, 34), "Closing files                    >");
    EXPECT_EQ(row(12).substr(2, 14), "Start = 9:5:30");
    EXPECT_EQ(row(12).substr(43 - 6 - 10, 15), "Finish = 9:5:30");
    EXPECT_EQ(row(13).substr(10, 25), "Press any key to continue");
    EXPECT_EQ(JobHeader.ResultsValid, 1);
}

// The data check runs until the data pass; quitting from its error box
// ends the program with the results file untouched.
TEST(AnalysisFailures, QuitFromTheDataCheckLeavesTheResultsFileAlone) {
    test::TestJob job = SingleBar();
    job.elements = {{"1", "1", "1", "1"}};
    test::AnalysisSession session(job);
    session.host.keys.push_back('Q');
    EXPECT_THROW(session.Analyse(), pc::ProgramEnd);
    EXPECT_GT(session.host.Seen("Duplicate Node No"), 0);
    EXPECT_TRUE(session.FileBytes(".R1").empty());
    EXPECT_EQ(JobHeader.ResultsValid, 0);
}

// ESC at the data check's closing prompt declines the analysis: nothing is
// solved and no results file is made.
TEST(AnalysisFailures, EscapeAfterAPassingCheckDeclinesTheAnalysis) {
    test::AnalysisSession session(SingleBar());
    session.host.keys.push_back(27);
    session.Analyse();
    EXPECT_GT(session.host.Seen("Data checked without errors"), 0);
    EXPECT_EQ(session.host.Seen("Opening files"), 0);
    EXPECT_TRUE(session.FileBytes(".R1").empty());
    EXPECT_EQ(JobHeader.ResultsValid, 0);
}

// A scratch file that cannot be created stops the solution: the results are
// not valid, and what stood in the way is left where it was.
TEST(AnalysisFailures, ScratchFileThatCannotBeCreatedStopsTheSolution) {
    test::AnalysisSession session(SingleBar());
    std::filesystem::create_directory(session.directory / "FFFF.$$1");
    session.Analyse();
    EXPECT_TRUE(Analysis.AnalysisFailed);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_TRUE(std::filesystem::is_directory(session.directory / "FFFF.$$1"));
    EXPECT_FALSE(std::filesystem::exists(session.directory / "FFFF.$$2"));
}

// The solution runs on when the results file cannot be created, as the user
// chose Continue, but what it wrote nowhere is not taken for results.
TEST(AnalysisFailures, ResultsFileThatCannotBeWrittenLeavesResultsInvalid) {
    test::AnalysisSession session(SingleBar());
    std::filesystem::create_directory(session.Path(".R1"));
    JobHeader.ResultsValid = 1;
    session.Analyse();
    EXPECT_FALSE(Analysis.AnalysisFailed);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_FALSE(session.ScratchFilesLeft());
}

// A results file the disk cannot hold is reported as DOS reports it, and the
// analysis is not taken as finished; the header on the disk said so from the
// start, for an analysis that never ends.
TEST(AnalysisFailures, AFullDiskUnderTheResultsFileLeavesNoValidResultsOnTheDisk) {
    test::AnalysisSession session(SingleBar());
    JobHeader.ResultsValid = 1;
    pc::SetDiskFull(session.Path(".R1").string(), 1000);
    OpenTableFiles();
    RunAnalysis();
    EXPECT_GT(session.host.Seen("Disk write error"), 0);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_EQ(session.FileBytes(".G1").at(237), 0);
    CloseJob();
    EXPECT_FALSE(session.ScratchFilesLeft());
}

// A bar of almost no stiffness under huge loads: its free end moves further
// than the file's reals reach in every load case. That is said once, not once
// a record, and the file is not taken for results.
TEST(AnalysisFailures, DisplacementsBeyondTheFileAreReportedOnce) {
    test::TestJob job = SingleBar();
    job.props = {{"1E-30", "1", "1"}};
    job.loadCases = 5;
    for (int lc = 2; lc <= 5; ++lc) job.nodeLoads[lc] = {{"2", "1E30", "0"}};
    test::AnalysisSession session(job);
    session.Analyse();
    EXPECT_EQ(session.host.Seen("Error Code 205"), 1);
    EXPECT_EQ(JobHeader.ResultsValid, 0);
    EXPECT_FALSE(session.ScratchFilesLeft());
}

TEST(AnalysisFailures, NoJobOpenReportsFileNameNotSpecified) {
    test::AnalysisSession session(test::TestJob{});
    JobPath.clear();
    RunAnalysis();
    EXPECT_GT(session.host.Seen("File name not specified"), 0);
    EXPECT_TRUE(session.FileBytes(".R1").empty());
}

}  // namespace
