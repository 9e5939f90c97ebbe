// What vardo tells of a structure that can move without straining a member:
// the programs' message for the pivot, then the node and the freedom it
// failed at and what to do, on both solvers; and the check's warning of an
// axis along which no support holds the structure.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

using test::Outcome;
using test::PrintTo;
using test::Vardo;
using test::WriteText;
using Json = nlohmann::ordered_json;

// One property per type: steel in kN and m.
Json PropertyCells(const std::string& program)
{
    if (program == "rigid3d") return {"2.1E8", "0.8E8", "78.5", "1E-2", "1E-5", "1E-4", "", "", "", "2E-4", "", "", ""};
    if (program == "grid2d") return {"2.1E8", "0.8E8", "78.5", "1E-2", "1E-5", "1E-4", "", "", ""};
    if (program == "rigid2d") return {"2.1E8", "78.5", "9.3E-03", "1.1E-04", "", "", ""};
    return {"2.1E8", "78.5", "4.0E-3"};
}

int Ratios(const std::string& program)
{
    return program == "rigid3d" ? 4 : program == "grid2d" || program == "rigid2d" ? 2 : 0;
}

// Members from node k to node k + 1 along x, 4 m each; supports as
// {node, cells}; one load case with a node load at the last node.
Json LineModel(const std::string& program, int nodes, const Json& supports, const Json& load)
{
    const int coordinates = program == "rigid3d" || program == "pin3d" ? 3 : 2;
    Json model = {{"program", program}};
    for (int n = 1; n <= nodes; ++n) {
        Json cells = Json::array({std::to_string(4 * (n - 1))});
        for (int c = 1; c < coordinates; ++c) cells.push_back("0");
        model["nodes"].push_back({{"node", n}, {"cells", cells}});
    }
    for (int e = 1; e < nodes; ++e) {
        Json element = {{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1}};
        if (Ratios(program) > 0) element["ratios"] = Json(std::vector<std::string>(static_cast<size_t>(Ratios(program)), ""));
        model["elements"].push_back(element);
    }
    model["properties"] = Json::array({{{"property", 1}, {"cells", PropertyCells(program)}}});
    for (const auto& support : supports) model["supports"].push_back({{"node", support[0]}, {"cells", support[1]}});
    model["loadCases"] = Json::array({{{"case", 2}, {"nodeLoads", Json::array({{{"node", nodes}, {"cells", load}}})}}});
    return model;
}

struct MechanismCase {
    const char* name;
    Json model;
    const char* said;   // after "vardo: MODEL: "
};

const std::string Advice = ": free to move; add a support or a member that holds it";

const MechanismCase MechanismCases[] = {
    // Held at one pin only: the beam turns about it.
    {"rigid2d_OnePin", LineModel("rigid2d", 2, {{1, {"D", "D", ""}}}, {"", "-10", ""}),
     "Ill conditioned matrix (2037) Element   1: node 2, \xCE\x98y"},
    {"rigid2d_TwoRollers", LineModel("rigid2d", 2, {{1, {"", "D", ""}}, {2, {"", "D", ""}}}, {"", "-10", ""}),
     "Pivot is zero (2036) Element   1: node 2, \xCE\xB4x"},
    // Two bars in line, both ends held: the middle node is free across them.
    {"pin2d_BarsInLine", LineModel("pin2d", 3, {{1, {"D", "D"}}, {3, {"D", "D"}}}, {"", ""}),
     "Pivot is zero (2036) Element   2: node 2, \xCE\xB4z"},
    {"pin3d_OneBar", LineModel("pin3d", 2, {{1, {"D", "D", "D"}}}, {"10", "", ""}),
     "Pivot is zero (2036) Element   1: node 2, \xCE\xB4y"},
    // Nothing holds the twist of a cantilever.
    {"rigid3d_Twist", LineModel("rigid3d", 2, {{1, {"D", "D", "D", "", "D", "D"}}}, {"", "", "-10", "", "", ""}),
     "Pivot is zero (2036) Element   1: node 2, \xCE\x98x"},
    {"grid2d_Twist", LineModel("grid2d", 2, {{1, {"D", "", "D"}}}, {"-10", "", ""}),
     "Pivot is zero (2036) Element   1: node 2, \xCE\x98x"},
};

class CompanionMechanisms : public ::testing::TestWithParam<MechanismCase> {};

TEST_P(CompanionMechanisms, TheFailedPivotNamesItsNodeAndFreedomOnBothSolvers)
{
    const MechanismCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", c.model.dump());
    for (const char* solver : {"frontal", "sparse"}) {
        const Outcome run = Vardo(dir, std::string("analyse model.json --solver ") + solver);
        EXPECT_EQ(run.code, 3) << solver << ": " << run.err;
        EXPECT_NE(run.err.find("vardo: model.json: " + std::string(c.said) + Advice + "\n"), std::string::npos)
            << solver << ": " << run.err;
    }
    // A job analysed in place says the same.
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    const Outcome job = Vardo(dir, "analyse JOB");
    EXPECT_EQ(job.code, 3);
    EXPECT_NE(job.err.find("/JOB: " + std::string(c.said) + Advice + "\n"), std::string::npos) << job.err;
}

INSTANTIATE_TEST_SUITE_P(Types, CompanionMechanisms, ::testing::ValuesIn(MechanismCases), test::CaseName());

struct HoldCase {
    const char* name;
    Json model;
    const char* warned;   // empty: no warning
};

const std::string Unheld = "BOUN CONDS: no support holds ";

const HoldCase HoldCases[] = {
    {"rigid2d_TwoRollers", LineModel("rigid2d", 2, {{1, {"", "D", ""}}, {2, {"", "D", ""}}}, {"", "-10", ""}),
     "\xCE\xB4x; the whole structure is free to move along x"},
    // Two pins hold the beam's rotation between them: not the check's to say.
    {"rigid2d_OnePin", LineModel("rigid2d", 2, {{1, {"D", "D", ""}}}, {"", "-10", ""}), ""},
    {"rigid2d_PrescribedMovement", LineModel("rigid2d", 2, {{1, {"D0.01", "", ""}}, {2, {"", "D", ""}}}, {"", "-10", ""}), ""},
    {"grid2d_OnASpring", LineModel("grid2d", 2, {{1, {"S1000", "D", "D"}}}, {"-10", "", ""}), ""},
    {"grid2d_OnASpringOfNoStiffness", LineModel("grid2d", 2, {{1, {"S", "D", "D"}}}, {"-10", "", ""}),
     "\xCE\xB4z; the whole structure is free to move along z"},
    {"rigid3d_FreeAlongX", LineModel("rigid3d", 2, {{1, {"", "D", "D", "D", "D", "D"}}}, {"", "", "-10", "", "", ""}),
     "\xCE\xB4x; the whole structure is free to move along x"},
    {"pin3d_FreeAlongY", LineModel("pin3d", 3, {{1, {"D", "", "D"}}, {3, {"", "", "D"}}}, {"10", "", ""}),
     "\xCE\xB4y; the whole structure is free to move along y"},
    {"pin2d_HeldEachWay", LineModel("pin2d", 2, {{1, {"D", ""}}, {2, {"", "D"}}}, {"10", ""}), ""},
};

class CompanionHeldAxes : public ::testing::TestWithParam<HoldCase> {};

TEST_P(CompanionHeldAxes, CheckWarnsOfAnAxisNoSupportHoldsAndPasses)
{
    const HoldCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", c.model.dump());
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    const Outcome run = Vardo(dir, "check JOB");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Data checked without errors"), std::string::npos) << run.out;
    if (*c.warned == '\0') {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.err, "vardo: warning: " + dir.File("JOB") + ": " + Unheld + c.warned + " - going on\n");
    }
    // The check of the model, and its sparse analysis before it fails, warn the same.
    const Outcome model = Vardo(dir, "check model.json");
    EXPECT_EQ(model.code, 0) << model.err;
    EXPECT_EQ(model.out, "model.json: Data checked without errors\n");
    const Outcome sparse = Vardo(dir, "analyse model.json --solver sparse");
    const std::string warning = "vardo: warning: model.json: " + Unheld + c.warned + " - going on\n";
    EXPECT_EQ(model.err, *c.warned == '\0' ? "" : warning);
    EXPECT_EQ(sparse.err.find(warning) != std::string::npos, *c.warned != '\0') << sparse.err;
}

INSTANTIATE_TEST_SUITE_P(Types, CompanionHeldAxes, ::testing::ValuesIn(HoldCases), test::CaseName());

}  // namespace
