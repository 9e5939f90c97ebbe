// vardo analyse --second-order: columns against the exact beam-column
// solutions, the benchmark columns that design codes publish for checking
// second-order software, a job against its JSON model, and the refusals.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/second_order.h"
#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

using test::Vardo;
using test::WriteText;
using Json = nlohmann::json;

constexpr double Pi = 3.14159265358979323846;

std::string Cell(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", x);
    return text;
}

// The number a cell of that text holds, as the model reads it.
double Held(double x) { return std::stod(Cell(x)); }

struct Column {
    std::string program = "rigid2d";
    double length = 5.0, e = 2.1E8, a = 1.49E-2, i = 2.52E-4;
    double iz = 0.0;             // rigid3d: about local z; 0 the same as i
    int members = 2;             // the column divided at equal nodes
    bool pinned = true;          // pinned at both ends, else fixed at the base and free at the top
    bool baseRatio = false;      // pinned: the base held fixed, the member's end ratio 0 instead
    double axial = 0.0;          // at the top, compression
    double lateral = 0.0;        // along each member, across it (pinned), or at the top (cantilever)
};

// A vertical column from the origin, node 1 at the base; load case 2
// carries everything.
Json ColumnModel(const Column& c)
{
    const bool space = c.program == "rigid3d";
    Json model = {{"program", c.program}};
    for (int k = 0; k <= c.members; ++k) {
        const std::string z = Cell(c.length * k / c.members);
        model["nodes"].push_back({{"node", k + 1}, {"cells", space ? Json{"0", "0", z} : Json{"0", z}}});
    }
    for (int k = 1; k <= c.members; ++k) {
        Json ratios = space ? Json{"", "", "", ""} : Json{"", ""};
        if (c.baseRatio && k == 1) ratios[0] = "0";
        if (c.baseRatio && k == 1 && space) ratios[2] = "0";
        model["elements"].push_back({{"element", k}, {"node1", k}, {"node2", k + 1}, {"property", 1}, {"family", 1}, {"ratios", ratios}});
    }
    const std::string iz = Cell(c.iz > 0.0 ? c.iz : c.i);
    model["properties"] = {{{"property", 1},
                            {"cells", space ? Json{Cell(c.e), "8.1E7", "1E-9", Cell(c.a), "1E-4", Cell(c.i), "", "", "", iz, "", "", ""}
                                            : Json{Cell(c.e), "1E-9", Cell(c.a), Cell(c.i), "", "", ""}}}};
    const int top = c.members + 1;
    if (space) {
        model["supports"] = {{{"node", 1}, {"cells", c.pinned && !c.baseRatio ? Json{"D", "D", "D", "D", "", ""} : Json{"D", "D", "D", "D", "D", "D"}}}};
        if (c.pinned) model["supports"].push_back({{"node", top}, {"cells", {"D", "D", "", "D", "", ""}}});
    } else {
        model["supports"] = {{{"node", 1}, {"cells", c.pinned && !c.baseRatio ? Json{"D", "D", ""} : Json{"D", "D", "D"}}}};
        if (c.pinned) model["supports"].push_back({{"node", top}, {"cells", {"D", "", ""}}});
    }
    Json lc = {{"case", 2}};
    const std::string down = Cell(-c.axial), across = Cell(c.lateral);
    if (c.pinned) {
        for (int k = 1; k <= c.members; ++k)
            lc["elementLoads"].push_back({{"element", k}, {"cells", {across, "", "", "", "", "", ""}}});
        lc["nodeLoads"] = {{{"node", top}, {"cells", space ? Json{"", "", down, "", "", ""} : Json{"", down, ""}}}};
    } else {
        lc["nodeLoads"] = {{{"node", top}, {"cells", space ? Json{across, Cell(c.lateral / 2), down, "", "", ""} : Json{across, down, ""}}}};
    }
    model["loadCases"] = {lc};
    return model;
}

struct Outcome {
    int code = -1;
    Json set;   // the combination's results
    std::string err;
};

Outcome SecondOrder(const Json& model, const std::string& combination = "2*1")
{
    test::TempDirectory dir;
    WriteText(dir.path / "column.json", model.dump());
    const auto run = Vardo(dir, "analyse column.json --second-order --combination " + combination);
    Outcome out{run.code, {}, run.err};
    if (run.code == 0) out.set = Json::parse(run.out)["results"][0];
    return out;
}

// The largest of a component over the nodes, and the end moment at the
// column's middle node (pinned) or base (cantilever).
double Largest(const Json& set, const char* component)
{
    double largest = 0.0;
    for (const Json& row : set["displacements"]) largest = std::max(largest, std::abs(row[component].get<double>()));
    return largest;
}

// The exact pinned beam-column under uniform lateral load w and axial P:
// mid-height deflection and moment (Timoshenko and Gere, Theory of Elastic
// Stability, art. 1.11), u = (L / 2) sqrt(P / EI).
struct Exact {
    double deflection, moment;
};
Exact PinnedColumn(double w, double p, double ei, double l)
{
    const double u = l / 2 * std::sqrt(p / ei);
    const double d0 = 5 * w * std::pow(l, 4) / (384 * ei), m0 = w * l * l / 8;
    if (u == 0.0) return {d0, m0};
    return {d0 * 12 * (2 / std::cos(u) - 2 - u * u) / (5 * std::pow(u, 4)), m0 * 2 * (1 / std::cos(u) - 1) / (u * u)};
}
// A cantilever column with H and P at its top: tip sway and base moment.
Exact Cantilever(double h, double p, double ei, double l)
{
    if (p == 0.0) return {h * l * l * l / (3 * ei), h * l};
    const double k = std::sqrt(p / ei);
    return {h * (std::tan(k * l) - k * l) / (p * k), h * std::tan(k * l) / k};
}

struct ClosedFormCase {
    const char* name;
    Column column;
    double ratio;   // P over the column's Euler load
};

std::vector<ClosedFormCase> ClosedForms()
{
    Column cantilever;
    cantilever.pinned = false;
    cantilever.members = 1;
    Column space = cantilever;
    space.program = "rigid3d";
    space.iz = 2 * space.i;
    Column byRatio;
    byRatio.baseRatio = true;
    return {
        {"Pinned_Tenth", {}, 0.1},          {"Pinned_Half", {}, 0.5},
        {"Pinned_EightTenths", {}, 0.8},    {"PinnedOneMember_EightTenths", [] { Column c; c.members = 1; return c; }(), 0.8},
        {"PinnedByEndRatio_EightTenths", byRatio, 0.8},
        {"CantileverSpaceFrame_EightTenths", space, 0.8},
        {"Cantilever_Half", cantilever, 0.5}, {"Cantilever_EightTenths", cantilever, 0.8},
    };
}

class SecondOrderClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(SecondOrderClosedForm, DeflectionAndMomentAreTheExactBeamColumnsWithinAFiftiethOfAPercent)
{
    Column c = GetParam().column;
    const double ei = Held(c.e) * Held(c.i), l = c.length;
    const double euler = Pi * Pi * ei / (c.pinned ? l * l : 4 * l * l);
    c.axial = Held(GetParam().ratio * euler);
    c.lateral = c.pinned ? 1.0 : 2.0;
    const Outcome run = SecondOrder(ColumnModel(c));
    ASSERT_EQ(run.code, 0) << run.err;
    if (c.pinned) {
        const Exact exact = PinnedColumn(c.lateral, c.axial, ei, l);
        if (c.members == 2) {
            EXPECT_NEAR(std::abs(run.set["endForces"][1]["My1"].get<double>()), exact.moment, 5E-4 * exact.moment);
            EXPECT_NEAR(Largest(run.set, "dx"), exact.deflection, 5E-4 * exact.deflection);
        } else {
            // The end rotation of the exact solution: w L^3 / (24 EI) x 3 (tan u - u) / u^3.
            const double u = l / 2 * std::sqrt(c.axial / ei);
            const double rotation = c.lateral * l * l * l / (24 * ei) * 3 * (std::tan(u) - u) / (u * u * u);
            EXPECT_NEAR(Largest(run.set, "ry"), rotation, 5E-4 * rotation);
        }
    } else {
        const Exact exact = Cantilever(c.lateral, c.axial, ei, l);
        EXPECT_NEAR(Largest(run.set, "dx"), exact.deflection, 5E-4 * exact.deflection);
        EXPECT_NEAR(std::abs(run.set["endForces"][0]["My1"].get<double>()), exact.moment, 5E-4 * exact.moment);
        // The sway amplified as the first-order sway becomes the second-order.
        EXPECT_NEAR(run.set["swayAmplification"].get<double>(), exact.deflection / (c.lateral * l * l * l / (3 * ei)), 1E-4);
        if (c.program == "rigid3d") {
            // Half the load along Y, bending about local z with 2 I.
            const Exact other = Cantilever(c.lateral / 2, c.axial, 2 * ei, l);
            EXPECT_NEAR(Largest(run.set, "dy"), other.deflection, 5E-4 * other.deflection);
            EXPECT_NEAR(std::abs(run.set["endForces"][0]["Mz1"].get<double>()), other.moment, 5E-4 * other.moment);
        }
    }
    EXPECT_GE(run.set["iterations"].get<double>(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Columns, SecondOrderClosedForm, ::testing::ValuesIn(ClosedForms()), test::CaseName());

// The benchmark problems of ANSI/AISC 360-16 (structural steel
// buildings), Commentary to Chapter C, Table C-C2.1, in
// its SI units: a W14x48 (A 9.10E-3 m2, I 2.01E-4 m4 about its strong axis,
// E 200 GPa) 8.53 m long. Case 1: pinned at both ends under 2.92 kN/m
// across it; the mid-height moment and deflection. Case 2: a cantilever
// with 4.45 kN across its top; the base moment and the top's sway. The
// table gives three figures; both are held within 1%.
struct BenchmarkCase {
    const char* name;
    bool pinned;
    double axial;
    double moment;       // kN m
    double deflection;   // mm
};

class SecondOrderBenchmark : public ::testing::TestWithParam<BenchmarkCase> {};

TEST_P(SecondOrderBenchmark, AgreesWithThePublishedMomentAndDeflection)
{
    const BenchmarkCase& b = GetParam();
    Column c;
    c.length = 8.53;
    c.e = 2.0E8;
    c.a = 9.10E-3;
    c.i = 2.01E-4;
    c.pinned = b.pinned;
    c.members = b.pinned ? 2 : 1;
    c.axial = b.axial;
    c.lateral = b.pinned ? 2.92 : 4.45;
    const Outcome run = SecondOrder(ColumnModel(c));
    ASSERT_EQ(run.code, 0) << run.err;
    const double moment = std::abs(run.set["endForces"][b.pinned ? 1 : 0]["My1"].get<double>());
    EXPECT_NEAR(moment, b.moment, 0.01 * b.moment);
    EXPECT_NEAR(1000 * Largest(run.set, "dx"), b.deflection, 0.01 * b.deflection);
}

INSTANTIATE_TEST_SUITE_P(Columns, SecondOrderBenchmark,
                         ::testing::Values(BenchmarkCase{"Case1_P0", true, 0, 26.6, 5.02}, BenchmarkCase{"Case1_P667", true, 667, 30.4, 5.71},
                                           BenchmarkCase{"Case1_P1334", true, 1334, 35.4, 6.63},
                                           BenchmarkCase{"Case1_P2001", true, 2001, 42.4, 7.91},
                                           BenchmarkCase{"Case2_P0", false, 0, 38.0, 22.9}, BenchmarkCase{"Case2_P445", false, 445, 53.1, 33.9},
                                           BenchmarkCase{"Case2_P667", false, 667, 67.7, 44.6},
                                           BenchmarkCase{"Case2_P890", false, 890, 96.2, 65.4}),
                         test::CaseName());

TEST(SecondOrder, ALeaningBarsSwayIsHeldByItsBraceLessWhatItsLoadTakes)
{
    // pin2d: a bar 4 m high pinned at its base, its top held across by a
    // bar 3 m long to a pin; H and P at the top. k x = H + P x / L.
    const double e = 2.1E8, a = 1E-3, height = 4.0, span = 3.0, h = 5.0, p = 3000.0;
    Json model = {{"program", "pin2d"}};
    model["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"0", Cell(height)}}},
                      {{"node", 3}, {"cells", {Cell(span), Cell(height)}}}};
    model["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}},
                         {{"element", 2}, {"node1", 2}, {"node2", 3}, {"property", 1}, {"family", 1}}};
    model["properties"] = {{{"property", 1}, {"cells", {Cell(e), "1E-9", Cell(a)}}}};
    model["supports"] = {{{"node", 1}, {"cells", {"D", "D"}}}, {{"node", 3}, {"cells", {"D", "D"}}}};
    model["loadCases"] = {{{"case", 2}, {"nodeLoads", {{{"node", 2}, {"cells", {Cell(h), Cell(-p)}}}}}}};
    const Outcome run = SecondOrder(model);
    ASSERT_EQ(run.code, 0) << run.err;
    const double k = e * a / span, sway = h / (k - p / height);
    EXPECT_NEAR(run.set["displacements"][1]["dx"].get<double>(), sway, 1E-6 * sway);
    // The reactions still carry the loads.
    double rx = 0.0, rz = 0.0;
    for (const Json& r : run.set["reactions"]) {
        rx += r["Rx"].get<double>();
        rz += r["Rz"].get<double>();
    }
    EXPECT_NEAR(rx, -h, 1E-6 * h);
    EXPECT_NEAR(rz, p, 1E-6 * p);
}

TEST(SecondOrder, AJobGivesWhatItsModelGivesAndKeepsItsOwnResults)
{
    Column c;
    c.axial = 10000.0;
    c.lateral = 1.0;
    test::TempDirectory dir;
    WriteText(dir.path / "column.json", ColumnModel(c).dump());
    ASSERT_EQ(Vardo(dir, "import column.json COLUMN").code, 0);
    ASSERT_EQ(Vardo(dir, "analyse COLUMN").code, 0);
    const std::string before = test::FileText(dir.File("COLUMN.R1"));
    const auto fromJob = Vardo(dir, "analyse COLUMN --second-order --combination 2*1 --combination 2*1.5");
    const auto fromModel = Vardo(dir, "analyse column.json --second-order --combination 2*1 --combination 2*1.5");
    ASSERT_EQ(fromJob.code, 0) << fromJob.err;
    ASSERT_EQ(fromModel.code, 0) << fromModel.err;
    const Json job = Json::parse(fromJob.out), model = Json::parse(fromModel.out);
    EXPECT_EQ(job["results"], model["results"]);
    ASSERT_EQ(job["results"].size(), 2u);
    EXPECT_EQ(job["results"][1]["case"], "2*1.5");
    // More load, more than proportionally more sway.
    EXPECT_GT(Largest(job["results"][1], "dx"), 1.5 * Largest(job["results"][0], "dx"));
    EXPECT_EQ(test::FileText(dir.File("COLUMN.R1")), before);
    EXPECT_NE(fromJob.err.find("iteration 1: largest change"), std::string::npos) << fromJob.err;
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    WriteText(dir.path / "second.json", fromJob.out);
    const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                              "json.load(open(sys.argv[2])))' '" + dir.File("second.json") + "' '" VARDO_SOURCE_DIR
                              "/schemas/results.schema.json'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST(SecondOrder, RefusesWhatItCannotAnalyse)
{
    Column above;
    above.members = 8;   // the buckling factor's own elements: one cubic per member
    const double euler = Pi * Pi * Held(above.e) * Held(above.i) / (above.length * above.length);
    above.axial = Held(1.2 * euler);
    above.lateral = 1.0;
    Json grid = {{"program", "grid2d"}};
    grid["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"4", "0"}}}};
    grid["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}};
    grid["properties"] = {{{"property", 1}, {"cells", {"2.1E8", "8.1E7", "78.5", "1E-2", "1E-4", "2E-4", "", "", ""}}}};
    grid["supports"] = {{{"node", 1}, {"cells", {"D", "D", "D"}}}};
    struct Refusal {
        Json model;
        std::string combination;
        int code;
        std::string said;
    };
    for (const Refusal& r : std::vector<Refusal>{
             {ColumnModel(above), "2*1", 3, "combination 2*1: above the elastic buckling load: factor 0.83"},
             {grid, "1*1", 2, "second-order effect is zero"},
             {ColumnModel(above), "3*1", 2, "combination \"3*1\" is not one the results menu takes"},
             {ColumnModel(above), "2*1 --solver frontal", 1, "not on --solver frontal"},
         }) {
        test::TempDirectory dir;
        WriteText(dir.path / "model.json", r.model.dump());
        const auto run = Vardo(dir, "analyse model.json --second-order --combination " + r.combination + " -o out.json");
        EXPECT_EQ(run.code, r.code) << r.said;
        EXPECT_NE(run.err.find(r.said), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path / "out.json"));
    }
}

TEST(SecondOrder, TheIterationBoundEndsTheAnalysisWithItsLastChange)
{
    Column c;
    c.program = "rigid2d";
    c.pinned = false;
    c.members = 1;
    c.axial = 5000.0;
    c.lateral = 2.0;
    Json model = ColumnModel(c);
    model["format"] = "vardo-model";
    model["version"] = 1;
    JobModel read;
    std::string refusal;
    ASSERT_TRUE(ReadModel(model.dump(), read, refusal, true)) << refusal;
    const LargeModel large = LargeModelOf(read);
    const std::vector<std::vector<CombinationTerm>> combinations = {{{2, 1.0}}};
    ModelFindings findings;
    const SecondOrderResults bounded = AnalyseSecondOrder(large, combinations, findings, nullptr, 1);
    EXPECT_EQ(bounded.End, SecondOrderEnd::NotConverged);
    EXPECT_FALSE(bounded.Results.Solved);
    ASSERT_EQ(bounded.Figures.size(), 1u);
    EXPECT_GT(bounded.Figures[0].Change, SecondOrderTolerance);
    const SecondOrderResults free = AnalyseSecondOrder(large, combinations, findings);
    EXPECT_EQ(free.End, SecondOrderEnd::Converged);
    EXPECT_GT(free.Figures[0].Iterations, 1);
    EXPECT_LE(free.Figures[0].Change, SecondOrderTolerance);
}

}  // namespace
