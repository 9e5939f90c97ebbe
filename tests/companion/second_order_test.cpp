// vardo analyse --second-order: columns against the exact beam-column
// solutions, the benchmark columns that design codes publish for checking
// second-order software, the tables along the members, a job against its
// JSON model, and the refusals.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
    double density = 1E-9;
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
                            {"cells", space ? Json{Cell(c.e), "8.1E7", Cell(c.density), Cell(c.a), "1E-4", Cell(c.i), "", "", "", iz, "", "", ""}
                                            : Json{Cell(c.e), Cell(c.density), Cell(c.a), Cell(c.i), "", "", ""}}}};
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

// pin2d: a bar 4 m high pinned at its base, its top held across by a bar
// 3 m long to a pin; H and P at the top. k x = H + P x / L.
constexpr double LeaningE = 2.1E8, LeaningA = 1E-3, LeaningHeight = 4.0, LeaningSpan = 3.0, LeaningH = 5.0, LeaningP = 3000.0;
Json LeaningBar()
{
    Json model = {{"program", "pin2d"}};
    model["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"0", Cell(LeaningHeight)}}},
                      {{"node", 3}, {"cells", {Cell(LeaningSpan), Cell(LeaningHeight)}}}};
    model["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}},
                         {{"element", 2}, {"node1", 2}, {"node2", 3}, {"property", 1}, {"family", 1}}};
    model["properties"] = {{{"property", 1}, {"cells", {Cell(LeaningE), "1E-9", Cell(LeaningA)}}}};
    model["supports"] = {{{"node", 1}, {"cells", {"D", "D"}}}, {{"node", 3}, {"cells", {"D", "D"}}}};
    model["loadCases"] = {{{"case", 2}, {"nodeLoads", {{{"node", 2}, {"cells", {Cell(LeaningH), Cell(-LeaningP)}}}}}}};
    return model;
}

TEST(SecondOrder, ALeaningBarsSwayIsHeldByItsBraceLessWhatItsLoadTakes)
{
    const double e = LeaningE, a = LeaningA, height = LeaningHeight, span = LeaningSpan, h = LeaningH, p = LeaningP;
    const Outcome run = SecondOrder(LeaningBar());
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

// One set's along, extremes and end-force tables of a model (its results'
// entry set), by options given after the model's name.
struct AlongTables {
    Json along, extremes, forces;
    // The along row of element at x (the first of two at a point load).
    const Json& At(int element, double x) const
    {
        for (const Json& row : along)
            if (row["element"] == element && std::abs(row["x"].get<double>() - x) < 1E-9) return row;
        ADD_FAILURE() << "no row of element " << element << " at " << x;
        return along[0];
    }
    // The extreme of element's component: max, xmax, min, xmin.
    const Json& Extreme(int element, const std::string& component) const
    {
        for (const Json& row : extremes)
            if (row["element"] == element && row["component"] == component) return row;
        ADD_FAILURE() << "no extreme of " << component;
        return extremes[0];
    }
};

AlongTables Along(const Json& model, const std::string& options, size_t set = 0)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", model.dump());
    AlongTables t;
    for (const auto& [table, into] : {std::pair<const char*, Json*>{"along", &t.along}, {"extremes", &t.extremes}, {"forces", &t.forces}}) {
        const auto run = Vardo(dir, "analyse model.json " + options + " --table " + table);
        EXPECT_EQ(run.code, 0) << run.err;
        if (run.code != 0) return t;
        *into = Json::parse(run.out)["results"][set][std::string(table) == "forces" ? "endForces" : table];
    }
    return t;
}

// Every element's along values at its ends against its end forces (what
// the nodes exert: the cut at node 1 is their opposite), within 1E-9 of the
// largest end force.
void ExpectEndsAreTheEndForces(const AlongTables& t, const std::vector<std::string>& components)
{
    for (const Json& forces : t.forces) {
        const int element = forces["element"].get<int>();
        double largest = 0.0;
        for (const std::string& c : components)
            largest = std::max({largest, std::abs(forces[c + "1"].get<double>()), std::abs(forces[c + "2"].get<double>())});
        double length = 0.0;
        for (const Json& row : t.along)
            if (row["element"] == element) length = std::max(length, row["x"].get<double>());
        for (const std::string& c : components) {
            EXPECT_NEAR(t.At(element, 0.0)[c].get<double>(), -forces[c + "1"].get<double>(), 1E-9 * largest) << element << " " << c;
            EXPECT_NEAR(t.At(element, length)[c].get<double>(), forces[c + "2"].get<double>(), 1E-9 * largest) << element << " " << c;
        }
    }
}

class SecondOrderAlong : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(SecondOrderAlong, OneMembersMidHeightIsTheExactBeamColumnsAndItsEndsItsEndForces)
{
    Column c = GetParam().column;
    c.members = 1;
    const double ei = Held(c.e) * Held(c.i), l = c.length;
    const double euler = Pi * Pi * ei / (c.pinned ? l * l : 4 * l * l);
    c.axial = Held(GetParam().ratio * euler);
    c.lateral = c.pinned ? 1.0 : 2.0;
    const AlongTables t = Along(ColumnModel(c), "--second-order --combination 2*1 --stations 9");
    ASSERT_FALSE(t.along.empty());
    const bool space = c.program == "rigid3d";
    ExpectEndsAreTheEndForces(t, space ? std::vector<std::string>{"Fx", "Fy", "Fz", "Mx", "My", "Mz"}
                                       : std::vector<std::string>{"Fx", "Fz", "My"});
    const Json& middle = t.At(1, l / 2);
    if (c.pinned) {
        const Exact exact = PinnedColumn(c.lateral, c.axial, ei, l);
        EXPECT_NEAR(std::abs(middle["My"].get<double>()), exact.moment, 5E-4 * exact.moment);
        EXPECT_NEAR(std::abs(middle["dz"].get<double>()), exact.deflection, 5E-4 * exact.deflection);
        // The largest moment is found where it is, and is the table's.
        const Json& extreme = t.Extreme(1, "My");
        const bool below = std::abs(extreme["min"].get<double>()) > std::abs(extreme["max"].get<double>());
        EXPECT_NEAR(extreme[below ? "xmin" : "xmax"].get<double>(), l / 2, 1E-6);
        EXPECT_NEAR(extreme[below ? "min" : "max"].get<double>(), middle["My"].get<double>(), 1E-9 * exact.moment);
        return;
    }
    // The cantilever under H and P at its top: at x from its fixed base
    // M = H / k (tan kL cos kx - sin kx) and v = H / (P k) (tan kL (1 - cos kx) + sin kx - k x), k² = P / EI;
    // about local z (I twice, half of H) as well in the space frame.
    const auto expect = [&](double h, double flexural, const char* moment, const char* move) {
        const double k = std::sqrt(c.axial / flexural), x = l / 2, tan = std::tan(k * l);
        const double m = h / k * (tan * std::cos(k * x) - std::sin(k * x));
        const double v = h / (c.axial * k) * (tan * (1 - std::cos(k * x)) + std::sin(k * x) - k * x);
        EXPECT_NEAR(std::abs(middle[moment].get<double>()), m, 5E-4 * m) << moment;
        EXPECT_NEAR(std::abs(middle[move].get<double>()), v, 5E-4 * v) << move;
    };
    expect(c.lateral, ei, "My", "dz");
    if (space) expect(c.lateral / 2, 2 * ei, "Mz", "dy");
}

INSTANTIATE_TEST_SUITE_P(Columns, SecondOrderAlong, ::testing::ValuesIn([] {
                             std::vector<ClosedFormCase> cases;
                             for (const ClosedFormCase& c : ClosedForms())
                                 if (std::string(c.name) != "PinnedOneMember_EightTenths" && std::string(c.name) != "Cantilever_Half")
                                     cases.push_back(c);
                             return cases;
                         }()),
                         test::CaseName());

TEST(SecondOrder, AMemberWithoutAxialForceGivesTheFirstOrderAlongValues)
{
    // A beam along X on a pin and a roller: a part-length load, a
    // triangular one and a point load, none along it.
    Json model = {{"program", "rigid2d"}};
    model["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"6", "0"}}}};
    model["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}};
    model["properties"] = {{{"property", 1}, {"cells", {"2.1E8", "78.5", "9.3E-3", "1.1E-4", "", "", ""}}}};
    model["supports"] = {{{"node", 1}, {"cells", {"D", "D", ""}}}, {{"node", 2}, {"cells", {"", "D", ""}}}};
    model["loadCases"] = {{{"case", 2},
                           {"elementLoads",
                            {{{"element", 1}, {"cells", {"10", "1", "3", "", "", "", ""}}},
                             {{"element", 1}, {"cells", {"0", "10", "0", "6", "", "", ""}}},
                             {{"element", 1}, {"cells", {"10", "2", "", "", "", "", ""}}}}}}};
    const AlongTables first = Along(model, "--stations 5", 1);   // load case 2, after the weight's
    const AlongTables second = Along(model, "--second-order --combination 2*1 --stations 5");
    ASSERT_FALSE(second.along.empty());
    const std::vector<std::string> columns = {"Fx", "Fz", "My", "dx", "dz"};
    std::map<std::string, double> largest;
    for (const Json& row : second.along)
        for (const std::string& c : columns) largest[c] = std::max(largest[c], std::abs(row[c].get<double>()));
    for (const double x : {0.0, 1.5, 3.0, 4.5, 6.0})
        for (const std::string& c : columns)
            EXPECT_NEAR(second.At(1, x)[c].get<double>(), first.At(1, x)[c].get<double>(), 1E-9 * largest[c]) << c << " at " << x;
    for (const std::string& c : columns)
        for (const char* value : {"max", "min"}) {
            EXPECT_NEAR(second.Extreme(1, c)[value].get<double>(), first.Extreme(1, c)[value].get<double>(), 1E-9 * largest[c]) << c;
        }
}

TEST(SecondOrder, ATrussesBarsCarryTheirAxialForceAlongThemWithoutBending)
{
    const AlongTables t = Along(LeaningBar(), "--second-order --combination 2*1 --stations 5");
    ASSERT_FALSE(t.along.empty());
    ExpectEndsAreTheEndForces(t, {"Fx", "Fz"});
    for (const Json& row : t.along) {
        const Json& forces = t.forces[row["element"].get<size_t>() - 1];
        EXPECT_DOUBLE_EQ(row["Fx"].get<double>(), forces["Fx2"].get<double>());
        EXPECT_DOUBLE_EQ(row["Fz"].get<double>(), forces["Fz2"].get<double>());
    }
}

TEST(SecondOrder, TheWeightOnTheMembersBendsThemAndReachesTheSupports)
{
    // A beam on a pin and a roller under its weight along it and half its
    // Euler load along it: the exact beam-column at mid-span, its weight's
    // P-δ in the analysis and along the member both.
    Column beam;
    beam.members = 1;
    beam.density = 78.5;
    const double ei = Held(beam.e) * Held(beam.i), l = beam.length;
    const double thrust = Held(0.5 * Pi * Pi * ei / (l * l));
    Json model = ColumnModel(beam);
    model["nodes"][1]["cells"] = {Cell(l), "0"};   // lying along X
    model["supports"][1]["cells"] = {"", "D", ""};
    model["loadCases"] = {{{"case", 2}, {"nodeLoads", {{{"node", 2}, {"cells", {Cell(-thrust), "", ""}}}}}}};
    const AlongTables t = Along(model, "--self-weight members --second-order --combination 1*1+2*1 --stations 3");
    ASSERT_FALSE(t.along.empty());
    ExpectEndsAreTheEndForces(t, {"Fx", "Fz", "My"});
    const Exact exact = PinnedColumn(Held(beam.density) * Held(beam.a), thrust, ei, l);
    EXPECT_NEAR(std::abs(t.At(1, l / 2)["My"].get<double>()), exact.moment, 5E-4 * exact.moment);
    EXPECT_NEAR(std::abs(t.At(1, l / 2)["dz"].get<double>()), exact.deflection, 5E-4 * exact.deflection);

    // A cantilever column's weight along it: the base carries it and the
    // top's load, once, and its P-δ sways it more than the first order.
    Column column;
    column.pinned = false;
    column.members = 1;
    column.density = 78.5;
    column.axial = 2000.0;
    column.lateral = 2.0;
    test::TempDirectory dir;
    WriteText(dir.path / "column.json", ColumnModel(column).dump());
    const auto run = Vardo(dir, "analyse column.json --self-weight members --second-order --combination 1*1+2*1");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json results = Json::parse(run.out);
    EXPECT_EQ(results["selfWeight"], "members");
    const Json& set = results["results"][0];
    const double weight = Held(column.density) * Held(column.a) * column.length;
    EXPECT_NEAR(set["reactions"][0]["Rz"].get<double>(), column.axial + weight, 1E-9 * column.axial);
    EXPECT_GT(set["swayAmplification"].get<double>(), 1.0);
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
    // The tables along the members too, one entry per combination.
    std::vector<std::string> written = {fromJob.out};
    for (const char* table : {"along", "extremes"}) {
        const std::string asked = " --second-order --combination 2*1 --combination 2*1.5 --table " + std::string(table);
        const auto alongJob = Vardo(dir, "analyse COLUMN" + asked), alongModel = Vardo(dir, "analyse column.json" + asked);
        ASSERT_EQ(alongJob.code, 0) << alongJob.err;
        const Json sets = Json::parse(alongJob.out)["results"];
        EXPECT_EQ(sets, Json::parse(alongModel.out)["results"]) << table;
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(sets[1]["case"], "2*1.5");
        EXPECT_FALSE(sets[1][table].empty()) << table;
        written.push_back(alongJob.out);
    }
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    for (const std::string& text : written) {
        WriteText(dir.path / "second.json", text);
        const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                                  "json.load(open(sys.argv[2])))' '" + dir.File("second.json") + "' '" VARDO_SOURCE_DIR
                                  "/schemas/results.schema.json'";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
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

// The README's examples on the pitched portal, as it prints them.
TEST(SecondOrder, TheReadmeExamplesOnThePortalGiveWhatItShows)
{
    test::TempDirectory dir;
    test::CopyExample(test::Examples[2], dir.path);   // PORTAL
    const auto run = Vardo(dir, "analyse PORTAL --second-order --combination 1*1.2+2*1.5+3*1.5 -o portal.json");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("vardo: PORTAL: combination 1*1.2+2*1.5+3*1.5: 3 iterations, largest sway 2.9021E-03 "
                           "(first order 2.8947E-03), amplified 1.0025"),
              std::string::npos)
        << run.err;
    const auto extremes = Vardo(dir, "analyse PORTAL --second-order --combination 1*1.2+2*1.5+3*1.5 --table extremes --format csv");
    ASSERT_EQ(extremes.code, 0) << extremes.err;
    EXPECT_EQ(extremes.out.rfind("case,element,component,max,xmax,min,xmin\n1*1.2+2*1.5+3*1.5,1,Fx,", 0), 0u) << extremes.out;
}

}  // namespace
