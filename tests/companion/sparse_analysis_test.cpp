// vardo analyse on the sparse solver: the same results as the programs'
// frontal solution on every example, generated models far past the
// programs' capacity solved to the last digits, and the programs' failure
// of a mechanism.
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "shell/program_state.h"
#include "support/bar_models.h"
#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/solution_reference.h"

namespace {

using test::Bars;
using test::CopyExample;
using test::Disagreement;
using test::FromReference;
using test::ReferenceDisplacements;
using test::PrintTo;
using test::Examples;
using test::FileText;
using test::Vardo;
using test::WriteText;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Sparse against frontal in every table of every case within 1e-6 of the
// table's largest value, both in equilibrium to the limit, and both against
// the reference; returns the largest distances of each from it (sparse,
// frontal).
std::pair<double, double> CompareSolutions(const test::TempDirectory& dir, const std::string& job, const std::string& modelText,
                                           double equilibrium = test::EquilibriumLimit)
{
    const auto programs = Vardo(dir, "analyse " + job);
    EXPECT_EQ(programs.code, 0);
    EXPECT_TRUE(test::InEquilibrium(programs.out, equilibrium));
    const auto frontal = Vardo(dir, "results " + job + " --format json");
    EXPECT_EQ(frontal.code, 0);
    WriteText(dir.path / "model.json", modelText);
    const auto sparse = Vardo(dir, "analyse model.json --solver sparse -o sparse.json");
    EXPECT_EQ(sparse.code, 0) << sparse.err;
    EXPECT_TRUE(test::InEquilibrium(sparse.err, equilibrium));
    const Json theirs = Json::parse(frontal.out), mine = Json::parse(FileText(dir.path / "sparse.json"));
    EXPECT_EQ(mine["results"].size(), theirs["results"].size());
    const auto reference = ReferenceDisplacements(modelText);
    std::pair<double, double> distance{0.0, 0.0};
    for (size_t c = 0; c < theirs["results"].size() && c < mine["results"].size(); ++c) {
        for (const char* table : {"displacements", "endForces", "reactions"})
            EXPECT_LT(Disagreement(mine["results"][c][table], theirs["results"][c][table]), 1e-6)
                << "case " << c + 1 << " " << table;
        distance.first = std::max(distance.first, FromReference(mine["results"][c]["displacements"], reference[c]));
        distance.second = std::max(distance.second, FromReference(theirs["results"][c]["displacements"], reference[c]));
    }
    return distance;
}

void Tell(const std::pair<double, double>& distance)
{
    ::testing::Test::RecordProperty("sparseFromReference", std::to_string(distance.first));
    ::testing::Test::RecordProperty("frontalFromReference", std::to_string(distance.second));
    std::printf("from the long double reference: sparse %.3e, frontal %.3e\n", distance.first, distance.second);
}

class SparseExamples : public ::testing::TestWithParam<test::Example> {};

TEST_P(SparseExamples, AgreesWithTheFrontalSolutionAndIsTheCloserToTheReference)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const auto exported = Vardo(dir, std::string("export ") + e.job);
    ASSERT_EQ(exported.code, 0);
    const auto distance = CompareSolutions(dir, e.job, exported.out);
    Tell(distance);
    EXPECT_LT(distance.first, 1e-12);
    EXPECT_LE(distance.first, distance.second);
}

INSTANTIATE_TEST_SUITE_P(Examples, SparseExamples, ::testing::ValuesIn(Examples), test::CaseName());

struct CapacityModel {
    const char* name;
    GeneratorRequest request;
    double equilibrium;   // below which both solutions' residual ratio stands
};

// The largest regular model of each type the programs take (the prefront's
// 10000 integers; 2000 elements in pin2d), with 30 load cases. The reactions
// are the members' end forces at the supports, exact for the displacements
// found; what is left of the balance is the displacements' own error near
// the supports. The 436 m tower on a 4 m base (16 m at its top) and the 2 km
// truss 4 m deep (150 km at midspan) magnify it past 1E-9 in both solvers.
const CapacityModel CapacityModels[] = {
    {"rigid3d_756", {GeneratedKind::SpaceFrame, 36, 2, 30}, test::EquilibriumLimit},
    {"grid2d_1417", {GeneratedKind::Grid, 67, 10, 30}, test::EquilibriumLimit},
    {"rigid2d_1428", {GeneratedKind::PlaneFrame, 68, 10, 30}, test::EquilibriumLimit},
    {"pin3d_1417", {GeneratedKind::Tower, 109, 1, 30}, 2e-8},
    {"pin2d_1997", {GeneratedKind::Truss, 499, 1, 30}, 3e-7},
};

class SparseAtCapacity : public ::testing::TestWithParam<CapacityModel> {};

TEST_P(SparseAtCapacity, AgreesWithTheFrontalSolutionAndIsTheCloserToTheReference)
{
    const std::string text = GenerateModel(GetParam().request).dump();
    ResetProgramState();
    test::TempDirectory dir;
    WriteText(dir.path / "generated.json", text);
    ASSERT_EQ(Vardo(dir, "import generated.json JOB").code, 0);
    const auto distance = CompareSolutions(dir, "JOB", text, GetParam().equilibrium);
    Tell(distance);
    // The 2 km truss is the worst conditioned of them.
    EXPECT_LT(distance.first, 1e-7);
    EXPECT_LE(distance.first, distance.second);
}

INSTANTIATE_TEST_SUITE_P(Models, SparseAtCapacity, ::testing::ValuesIn(CapacityModels), test::CaseName());

double LargestResidual(const std::string& err)
{
    std::smatch m;
    const std::regex line("largest residual of the equations ([0-9.E+-]+)");
    return std::regex_search(err, m, line) ? std::stod(m[1]) : HUGE_VAL;
}

TEST(SparseLarge, ASpaceFrameOfTwentyThousandMembersAndThirtyCasesSolvesToTheLastDigits)
{
    test::TempDirectory dir;
    // 59 storeys over 10 x 10 bays: 20119 members, 43560 freedoms.
    const auto generated = Vardo(dir, "generate spaceframe --storeys 59 --bays 10 --cases 30");
    ASSERT_EQ(generated.code, 0);
    WriteText(dir.path / "frame.json", generated.out);
    const auto run = Vardo(dir, "analyse frame.json --format csv --table reactions -o reactions.csv");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_LT(LargestResidual(run.err), 1e-9) << run.err;
    EXPECT_TRUE(test::InEquilibrium(run.err));
    EXPECT_EQ(test::EquilibriumRatios(run.err).size(), 30u);
    EXPECT_NE(run.err.find("freedoms 43560"), std::string::npos) << run.err;
    // Every case written: a heading and 121 support rows per case.
    const std::string csv = FileText(dir.path / "reactions.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 30 * 121);
}

TEST(SparseModels, ANodeNoElementUsesStaysAtZeroAndItsSupportTakesNothing)
{
    test::TempDirectory dir;
    WriteText(dir.path / "bars.json", Bars(R"({"node": 1, "cells": ["D", "D"]}, {"node": 2, "cells": ["", "D"]},
                                             {"node": 4, "cells": ["D", "D"]})"));
    const auto run = Vardo(dir, "analyse bars.json --solver sparse -o out.json");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json out = Json::parse(FileText(dir.path / "out.json"));
    for (const Json& lc : out["results"]) {
        EXPECT_EQ(lc["displacements"][3]["dx"], 0.0);
        EXPECT_EQ(lc["displacements"][3]["dz"], 0.0);
        EXPECT_EQ(lc["reactions"][2]["Rx"], 0.0);
        EXPECT_EQ(lc["reactions"][2]["Rz"], 0.0);
    }
    // Case 2: the reactions balance the load at node 3.
    const Json& r = out["results"][1]["reactions"];
    EXPECT_NEAR(r[0]["Rx"].get<double>() + r[1]["Rx"].get<double>(), -10.0, 1e-6);
    EXPECT_NEAR(r[0]["Rz"].get<double>() + r[1]["Rz"].get<double>(), 5.0, 1e-6);
}

struct MechanismCase {
    const char* name;
    std::string model;
};

// A member held at both ends in every translation and in no rotation.
const std::string Spinning = R"({"program": "rigid3d",
  "nodes": [{"node": 1, "cells": ["0", "0", "0"]}, {"node": 2, "cells": ["5", "0", "0"]}],
  "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1, "ratios": ["", "", "", ""]}],
  "properties": [{"property": 1, "cells": ["2.1E8", "8.1E7", "78.5", "1E-2", "1E-6", "1E-4", "", "", "", "1E-4", "", "", ""]}],
  "supports": [{"node": 1, "cells": ["D", "D", "D", "", "", ""]}, {"node": 2, "cells": ["D", "D", "D", "", "", ""]}]})";

const MechanismCase Mechanisms[] = {
    // Held at node 1 only: the frame is free to turn about it.
    {"FrameWithTooFewSupports", test::TurningBars()},
    {"MemberFreeToSpinAboutItsAxis", Spinning},
};

class SparseMechanisms : public ::testing::TestWithParam<MechanismCase> {};

TEST_P(SparseMechanisms, FailAsTheProgramsFailWithNoResults)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", GetParam().model);
    const auto run = Vardo(dir, "analyse model.json --solver sparse -o out.json");
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.err.find("Pivot is zero (2036) Element") != std::string::npos ||
                run.err.find("Ill conditioned matrix (2037) Element") != std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the solution failed; no results are kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path / "out.json"));
    // The same through a job: no results file, the results-valid flag 0.
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    EXPECT_EQ(Vardo(dir, "analyse JOB --solver sparse").code, 3);
    EXPECT_FALSE(fs::exists(dir.path / "JOB.R1"));
    EXPECT_EQ(Vardo(dir, "results JOB").code, 2);
}

INSTANTIATE_TEST_SUITE_P(Models, SparseMechanisms, ::testing::ValuesIn(Mechanisms), test::CaseName());

struct CheckCase {
    const char* name;
    std::string from, to;   // a text of the bars model and what takes its place
    std::string finding;
};

const CheckCase CheckCases[] = {
    {"UnreadableCell", R"("cells": ["4", "3"])", R"("cells": ["4", "3m"])", "Data error (2008) CO-ORDS Row 3 z"},
    {"NodeBeyondTheModel", R"("node2": 3, "property")", R"("node2": 40000, "property")", "Node out of range (2003) Element 2"},
    {"DuplicateNode", R"("node1": 2, "node2": 3)", R"("node1": 3, "node2": 3)", "Duplicate Node No (2022) Element 2"},
    {"ZeroLength", R"("cells": ["4", "3"])", R"("cells": ["4", "0"])", "Zero length Element (2000) Element 2"},
    {"ZeroProperty", R"("78.5")", R"("0")", "Zero property value (2013) Prop No 1"},
    {"LoadedNodeBeyondTheModel", R"("nodeLoads": [{"node": 3)", R"("nodeLoads": [{"node": 70000)",
     "Loaded node out of range (2024) Load Case > 2 Node 70000"},
};

class SparseCheck : public ::testing::TestWithParam<CheckCase> {};

// The programs' data check, with numbers past the 16-bit ones told whole.
TEST_P(SparseCheck, FindsWhatTheProgramsFind)
{
    const CheckCase& c = GetParam();
    std::string model = test::StandingBars();
    const size_t at = model.find(c.from);
    ASSERT_NE(at, std::string::npos);
    model.replace(at, c.from.size(), c.to);
    test::TempDirectory dir;
    WriteText(dir.path / "bars.json", model);
    const auto run = Vardo(dir, "analyse bars.json --solver sparse");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.finding), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Models, SparseCheck, ::testing::ValuesIn(CheckCases), test::CaseName());

TEST(SparseModels, ARefusedModelEndsWithItsCodeToldOnce)
{
    test::TempDirectory dir;
    for (const test::RefusedModel& r : test::WriteRefusedModels(dir)) {
        const auto run = Vardo(dir, std::string("analyse ") + r.file + " --solver sparse");
        EXPECT_EQ(run.code, r.code) << r.file << ":\n" << run.err;
        EXPECT_EQ(test::Count(run.err, r.said), 1u) << r.file << ":\n" << run.err;
    }
}

TEST(SparseModels, ANegativePivotWarnsAndTheSolutionCompletes)
{
    test::TempDirectory dir;
    WriteText(dir.path / "bars.json", test::NegativeSpringBar);
    const auto run = Vardo(dir, "analyse bars.json --solver sparse --table displacements --format csv");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Badly conditioned matrix (2038) Element   1"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\n2,2,0.0,-0.005"), std::string::npos) << run.out;
}

TEST(SparseModels, AModelTheProgramsTakeIsAnalysedByTheirSolverUnlessToldOtherwise)
{
    test::TempDirectory dir;
    CopyExample(Examples[2], dir.path);   // PORTAL
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const std::string programs = Vardo(dir, "results PORTAL --format json").out;
    WriteText(dir.path / "model.json", Vardo(dir, "export PORTAL").out);
    const auto byDefault = Vardo(dir, "analyse model.json");
    ASSERT_EQ(byDefault.code, 0) << byDefault.err;
    EXPECT_EQ(byDefault.out, programs);
    const auto sparse = Vardo(dir, "analyse model.json --solver sparse");
    ASSERT_EQ(sparse.code, 0);
    EXPECT_NE(sparse.out, programs);   // the same within 1e-6, not to the bit
    // Past the job files' counts the default is the sparse solver, with a
    // note; the frontal one refuses.
    WriteText(dir.path / "big.json", Vardo(dir, "generate truss --storeys 800 --cases 2").out);
    const auto big = Vardo(dir, "analyse big.json --table reactions --format csv");
    EXPECT_EQ(big.code, 0);
    EXPECT_NE(big.err.find("analysed on the sparse solver"), std::string::npos) << big.err;
    EXPECT_EQ(Vardo(dir, "analyse big.json --solver frontal").code, 2);
}

TEST(SparseModels, AJobOnTheSparseSolverGetsAValidResultsFileTheResultsCommandReads)
{
    test::TempDirectory dir;
    CopyExample(Examples[2], dir.path);   // PORTAL
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const std::string frontal = Vardo(dir, "results PORTAL --format csv").out;
    const auto sparse = Vardo(dir, "analyse PORTAL --solver sparse -o sparse.json");
    ASSERT_EQ(sparse.code, 0) << sparse.err;
    const auto read = Vardo(dir, "results PORTAL --format csv");
    ASSERT_EQ(read.code, 0);
    EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\n'), std::count(frontal.begin(), frontal.end(), '\n'));
}

// Reactions that balance the loads however stiff the members, and member
// loads that reach the supports by statics, on both solvers.
struct ReactionCase {
    const char* name;
    std::string model;
    struct Expected {
        size_t row;   // support row, from 0
        const char* component;
        double value;
    };
    std::vector<Expected> reactions;   // of load case 2
    double tolerance;                                        // relative to the largest reaction
    const char* warning;                                     // in what vardo says, or empty
};

std::string Model(const std::string& program, const std::string& nodes, const std::string& elements,
                  const std::string& property, const std::string& supports, const std::string& loads)
{
    return R"({"program": ")" + program + R"(", "nodes": [)" + nodes + R"(], "elements": [)" + elements +
           R"(], "properties": [{"property": 1, "cells": [)" + property + R"(]}], "supports": [)" + supports +
           R"(], "loadCases": [{"case": 2, )" + loads + "}]}";
}

std::string Node(int n, const std::string& cells) { return R"({"node": )" + std::to_string(n) + R"(, "cells": [)" + cells + "]}"; }
std::string Member(int e, int n1, int n2, bool ratios)
{
    return R"({"element": )" + std::to_string(e) + R"(, "node1": )" + std::to_string(n1) + R"(, "node2": )" +
           std::to_string(n2) + R"(, "property": 1, "family": 1)" + (ratios ? R"(, "ratios": ["", ""]})" : "}");
}

// A simply supported beam of 5 m in 200 members of 0.025 m under 2 at 1 m.
std::string ShortMemberBeam()
{
    std::string nodes, elements;
    for (int n = 0; n <= 200; ++n) {
        char x[16];
        std::snprintf(x, sizeof x, "\"%.3f\", \"0\"", 0.025 * n);
        nodes += (n ? ", " : "") + Node(n + 1, x);
        if (n > 0) elements += (n > 1 ? ", " : "") + Member(n, n, n + 1, true);
    }
    return Model("rigid2d", nodes, elements, R"("2.1E11", "1E-9", "1E-2", "6.2E-6", "", "", "")",
                 Node(1, R"("D", "D", "")") + ", " + Node(201, R"("", "D", "")"),
                 R"("nodeLoads": [{"node": 41, "cells": ["0", "-2", "0"]}])");
}

const std::string TwoNodes2d = Node(1, R"("0", "0")") + ", " + Node(2, R"("4", "0")");
const std::string TwoNodes3d = Node(1, R"("0", "0", "0")") + ", " + Node(2, R"("4", "0", "0")");

const ReactionCase ReactionCases[] = {
    {"stiff_bar",
     Model("pin2d", Node(1, R"("0", "0")") + ", " + Node(2, R"("1", "0")") + ", " + Node(3, R"("2", "0")"),
           Member(1, 1, 2, false) + ", " + Member(2, 2, 3, false), R"("2.1E11", "1E-9", "3E-2")",
           Node(1, R"("D", "D")") + ", " + Node(2, R"("", "D")") + ", " + Node(3, R"("D", "D")"),
           R"("nodeLoads": [{"node": 2, "cells": ["50", "0"]}])"),
     {{0, "Rx", -25.0}, {1, "Rx", 0.0}, {2, "Rx", -25.0}}, 1e-9, "Badly conditioned matrix (2038) Element   2"},
    {"short_member_beam", ShortMemberBeam(), {{0, "Rz", 1.6}, {1, "Rz", 0.4}}, 1e-7, "Badly conditioned matrix (2038) Element   1"},
    {"axial_point_load",
     Model("rigid2d", TwoNodes2d, Member(1, 1, 2, true), R"("1000", "1E-9", "1", "1", "", "", "")",
           Node(1, R"("D", "D", "D")") + ", " + Node(2, R"("D", "D", "D")"),
           R"("elementLoads": [{"element": 1, "cells": ["10", "1", "", "", "", "", "1.570796"]}])"),
     {{0, "Rx", 7.5}, {1, "Rx", 2.5}}, 1e-9, ""},
    {"pin3d_two_right_angles",
     Model("pin3d", TwoNodes3d, Member(1, 1, 2, false), R"("1000", "1E-9", "1")",
           Node(1, R"("D", "D", "D")") + ", " + Node(2, R"("D", "D", "D")"),
           R"("elementLoads": [{"element": 1, "cells": ["10", "0", "4", "", "", "", "1.570796", "1.570796"]}])"),
     {{0, "Rx", 20.0}, {1, "Rx", 20.0}, {0, "Ry", 0.0}, {1, "Ry", 0.0}}, 1e-6, ""},
};

struct SolverReactionCase {
    std::string name;
    const char* solver;
    ReactionCase model;
};

std::vector<SolverReactionCase> BothSolvers()
{
    std::vector<SolverReactionCase> cases;
    for (const char* solver : {"frontal", "sparse"})
        for (const ReactionCase& c : ReactionCases) cases.push_back({std::string(solver) + "_" + c.name, solver, c});
    return cases;
}

class SolverReactions : public ::testing::TestWithParam<SolverReactionCase> {};

TEST_P(SolverReactions, BalanceTheLoadsAsStaticsSays)
{
    const SolverReactionCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", c.model.model);
    const auto run = Vardo(dir, std::string("analyse model.json --format json --solver ") + c.solver);
    ASSERT_EQ(run.code, 0) << run.err;
    const Json results = Json::parse(run.out);
    const Json& reactions = results["results"][1]["reactions"];
    double largest = 0.0;
    for (const auto& expected : c.model.reactions) largest = std::max(largest, std::abs(expected.value));
    for (const auto& expected : c.model.reactions)
        EXPECT_NEAR(expected.value, reactions[expected.row][expected.component].get<double>(), c.model.tolerance * largest)
            << "support row " << expected.row + 1 << " " << expected.component;
    EXPECT_TRUE(test::InEquilibrium(run.err, std::max(c.model.tolerance, test::EquilibriumLimit)));
    if (*c.model.warning != '\0') {
        EXPECT_NE(run.err.find(c.model.warning), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SolverReactions, ::testing::ValuesIn(BothSolvers()), test::CaseName());

}  // namespace
