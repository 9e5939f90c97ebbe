// Reactions that balance the loads however stiff the members are, and the
// member loads that reach them by statics: whole analyses of stiff bars and
// beams in N and m, and of loads along and across the members.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_session.h"
#include "analysis/results_file.h"

namespace {

std::vector<double> Reaction(const test::AnalysisSession& s, int row, int lc) { return s.ResultRecord(ReactionRecord(row, lc)); }

void Solve(test::AnalysisSession& session) {
    session.Analyse();
    ASSERT_EQ(JobHeader.ResultsValid, 1);
    ASSERT_FALSE(Analysis.AnalysisFailed);
}

// A steel bar in N and m, 2 m long in two members of EA/L = 6.3E9, fixed at
// both ends and pulled by 50 at its middle: each end holds 25. The penalty
// that replaced the first member's diagonal used to leave 25.1585 at each.
TEST(AnalysisReactions, AStiffBarFixedAtBothEndsSharesTheLoadExactly) {
    test::TestJob job;
    job.program = "pin2d";
    job.coords = {{"0", "0"}, {"1", "0"}, {"2", "0"}};
    job.elements = {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}};
    job.props = {{"2.1E11", "1E-9", "3E-2"}};
    job.supports = {{"1", "D", "D"}, {"2", "", "D"}, {"3", "D", "D"}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"2", "50", "0"}};
    test::AnalysisSession session(job);
    Solve(session);
    EXPECT_NEAR(-25.0, Reaction(session, 1, 2)[0], 25.0 * 1e-9);
    EXPECT_NEAR(-25.0, Reaction(session, 3, 2)[0], 25.0 * 1e-9);
    // Each member is stiffer at its fixed ends than the penalty can hold.
    EXPECT_GE(session.host.Seen("Badly conditioned matrix"), 2);
    EXPECT_GE(session.host.Seen("Element   1"), 1);
    EXPECT_GE(session.host.Seen("Element   2"), 1);
}

// A simply supported beam of 5 m in 200 members of 0.025 m (12EI/L^3 near
// 1E12) with a load of 2 at 1 m: the supports carry 1.6 and 0.4, where the
// penalty rule gave hundreds.
TEST(AnalysisReactions, ABeamInShortStiffMembersHasTheReactionsOfStatics) {
    test::TestJob job;
    job.program = "rigid2d";
    const int members = 200;
    for (int n = 0; n <= members; ++n) {
        char x[16];
        std::snprintf(x, sizeof x, "%.3f", 0.025 * n);
        job.coords.push_back({x, "0"});
    }
    for (int e = 1; e <= members; ++e) job.elements.push_back({std::to_string(e), std::to_string(e + 1), "1", "1"});
    job.props = {{"2.1E11", "1E-9", "1E-2", "6.2E-6"}};
    job.supports = {{"1", "D", "D", ""}, {std::to_string(members + 1), "", "D", ""}};
    job.loadCases = 2;
    job.nodeLoads[2] = {{"41", "0", "-2", "0"}};
    test::AnalysisSession session(job);
    Solve(session);
    EXPECT_NEAR(1.6, Reaction(session, 1, 2)[1], 1.6 * 1e-7);
    EXPECT_NEAR(0.4, Reaction(session, 2, 2)[1], 0.4 * 1e-7);
    EXPECT_GE(session.host.Seen("Badly conditioned matrix"), 1);
}

// Loads along a member reach its ends by the lever rule, as the loads across
// it do, and a load in pin3d is as large as it is typed whatever its angles.
struct MemberLoadReaction {
    const char* name;
    const char* program;
    test::Rows coords, supports, load;
    int component;                     // of the reaction records
    double reaction1, reaction2;       // of support rows 1 and 2
};

class MemberLoadReactions : public testing::TestWithParam<MemberLoadReaction> {};

TEST_P(MemberLoadReactions, AreThoseOfStatics) {
    const MemberLoadReaction& c = GetParam();
    test::TestJob job;
    job.program = c.program;
    job.coords = c.coords;
    job.elements = {{"1", "2", "1", "1"}};
    job.props = {{"1000", "1E-9", "1", "1"}};
    job.supports = c.supports;
    job.loadCases = 2;
    job.elementLoads[2] = c.load;
    test::AnalysisSession session(job);
    Solve(session);
    const auto component = static_cast<size_t>(c.component);
    EXPECT_NEAR(c.reaction1, Reaction(session, 1, 2)[component], 1e-4) << c.name;
    EXPECT_NEAR(c.reaction2, Reaction(session, 2, 2)[component], 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, MemberLoadReactions,
    testing::Values(
        // 10 along the member at 1 m of a 4 m bar fixed at both ends: 7.5 and
        // 2.5, where half and half gave 5 and 5.
        MemberLoadReaction{"rigid2d axial point load", "rigid2d", {{"0", "0"}, {"4", "0"}},
                           {{"1", "D", "D", "D"}, {"2", "D", "D", "D"}}, {{"1", "10", "1", "", "", "", "", "1.570796"}},
                           0, 7.5, 2.5},
        MemberLoadReaction{"pin2d axial point load", "pin2d", {{"0", "0"}, {"4", "0"}},
                           {{"1", "D", "D"}, {"2", "D", "D"}}, {{"1", "10", "1", "", "", "", "", "1.570796"}}, 0, 7.5, 2.5},
        // A point load at node 1 stays at node 1 and strains no member.
        MemberLoadReaction{"pin2d load at node 1", "pin2d", {{"0", "0"}, {"4", "0"}},
                           {{"1", "D", "D"}, {"2", "D", "D"}}, {{"1", "10", "", "", "", "", "", "0.5236"}}, 0, 5.0, 0.0},
        // ß = φ = 90°: all of 10 x 4 along the member, nothing sideways.
        MemberLoadReaction{"pin3d two right angles", "pin3d", {{"0", "0", "0"}, {"4", "0", "0"}},
                           {{"1", "D", "D", "D"}, {"2", "D", "D", "D"}},
                           {{"1", "10", "0", "4", "", "", "", "1.570796", "1.570796"}}, 1, 0.0, 0.0},
        MemberLoadReaction{"pin3d along the member at two right angles", "pin3d", {{"0", "0", "0"}, {"4", "0", "0"}},
                           {{"1", "D", "D", "D"}, {"2", "D", "D", "D"}},
                           {{"1", "10", "0", "4", "", "", "", "1.570796", "1.570796"}}, 0, 20.0, 20.0}),
    [](const testing::TestParamInfo<MemberLoadReaction>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
