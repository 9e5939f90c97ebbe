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

#include "support/companion_run.h"

namespace {

using test::CopyExample;
using test::Examples;
using test::Slurp;
using test::Vardo;
using test::WriteText;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// The largest difference between two results of one case and one table,
// over that table's largest value.
double Disagreement(const Json& mine, const Json& theirs)
{
    double largest = 0.0, difference = 0.0;
    for (size_t r = 0; r < theirs.size(); ++r)
        for (const auto& [key, value] : theirs[r].items()) {
            if (key == "node" || key == "element" || key == "node1" || key == "node2") continue;
            const double a = value.get<double>(), b = mine.at(r).at(key).get<double>();
            largest = std::max(largest, std::abs(a));
            difference = std::max(difference, std::abs(a - b));
        }
    return largest > 0.0 ? difference / largest : difference;
}

class SparseExamples : public ::testing::TestWithParam<test::Example> {};

TEST_P(SparseExamples, AgreesWithTheFrontalSolutionInEveryCaseAndTable)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const std::string job = e.job;
    ASSERT_EQ(Vardo(dir, "analyse " + job).code, 0);
    const auto frontal = Vardo(dir, "results " + job + " --format json");
    ASSERT_EQ(frontal.code, 0);
    const auto exported = Vardo(dir, "export " + job);
    ASSERT_EQ(exported.code, 0);
    WriteText(dir.path / "model.json", exported.out);
    const auto sparse = Vardo(dir, "analyse model.json -o sparse.json");
    ASSERT_EQ(sparse.code, 0) << sparse.err;
    const Json theirs = Json::parse(frontal.out), mine = Json::parse(Slurp(dir.path / "sparse.json"));
    ASSERT_EQ(mine["results"].size(), theirs["results"].size());
    for (size_t c = 0; c < theirs["results"].size(); ++c)
        for (const char* table : {"displacements", "endForces", "reactions"})
            EXPECT_LT(Disagreement(mine["results"][c][table], theirs["results"][c][table]), 1e-6)
                << "case " << c + 1 << " " << table;
}

INSTANTIATE_TEST_SUITE_P(Examples, SparseExamples, ::testing::ValuesIn(Examples),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_NE(run.err.find("freedoms 43560"), std::string::npos) << run.err;
    // Every case written: a heading and 121 support rows per case.
    const std::string csv = Slurp(dir.path / "reactions.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 30 * 121);
}

// A pin2d model: nodes 1 to 3 along x, node 4 used by no element.
std::string Bars(const std::string& supports)
{
    return R"({"program": "pin2d",
      "nodes": [{"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["4", "0"]},
                {"node": 3, "cells": ["4", "3"]}, {"node": 4, "cells": ["9", "9"]}],
      "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1},
                   {"element": 2, "node1": 2, "node2": 3, "property": 1, "family": 1},
                   {"element": 3, "node1": 1, "node2": 3, "property": 1, "family": 1}],
      "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "1E-3"]}],
      "supports": [)" + supports + R"(],
      "loadCases": [{"case": 2, "nodeLoads": [{"node": 3, "cells": ["10", "-5"]}]}]})";
}

TEST(SparseModels, ANodeNoElementUsesStaysAtZeroAndItsSupportTakesNothing)
{
    test::TempDirectory dir;
    WriteText(dir.path / "bars.json", Bars(R"({"node": 1, "cells": ["D", "D"]}, {"node": 2, "cells": ["", "D"]},
                                             {"node": 4, "cells": ["D", "D"]})"));
    const auto run = Vardo(dir, "analyse bars.json -o out.json");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json out = Json::parse(Slurp(dir.path / "out.json"));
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

TEST(SparseModels, AMechanismFailsAsTheProgramsFailWithNoResults)
{
    test::TempDirectory dir;
    // Held at node 1 only: the frame is free to turn about it.
    WriteText(dir.path / "bars.json", Bars(R"({"node": 1, "cells": ["D", "D"]})"));
    const auto run = Vardo(dir, "analyse bars.json -o out.json");
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.err.find("Pivot is zero (2036) Element") != std::string::npos ||
                run.err.find("Ill conditioned matrix (2037) Element") != std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the solution failed; no results are kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path / "out.json"));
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

}  // namespace
