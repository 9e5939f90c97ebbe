// The numbers the manual quotes, taken from the programs: the cantilever of
// every component, the load directions, the tapered member, the lever rule,
// prescribed movements, mechanisms, and the textbook problems of its
// verification section beside their published answers. Each model is a JSON
// model that vardo imports into job files and analyses with the programs'
// own frontal solver, so the numbers are the programs'.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

using nlohmann::json;
using test::Outcome;
using test::PrintTo;
using test::Vardo;

// Cells as the tables hold them, padded with empty cells to the table's width.
json Cells(std::vector<std::string> cells, size_t width)
{
    cells.resize(std::max(width, cells.size()));
    return cells;
}

// The widths of a program's tables, whether its co-ordinates are x y z, and
// the property row of the manual's cantilever (E 2.1E8, G 0.8E8, A 0.01,
// Ix 1E-5, Iy 1E-4, Iz 2E-4, almost weightless).
struct Program {
    const char* name;
    size_t propertyCells, ratioCells, loadCells;
    bool space, bars;
    std::vector<std::string> cantileverSection;
};
const Program Rigid3d{"rigid3d", 13, 4, 8, true, false, {"2.1E8", "0.8E8", "1E-6", "0.01", "1E-5", "1E-4", "", "", "", "2E-4"}};
const Program Grid2d{"grid2d", 9, 2, 7, false, false, {"2.1E8", "0.8E8", "1E-6", "0.01", "1E-5", "1E-4"}};
const Program Rigid2d{"rigid2d", 7, 2, 7, false, false, {"2.1E8", "1E-6", "0.01", "1E-4"}};
const Program Pin3d{"pin3d", 3, 0, 8, true, true, {"2.1E8", "1E-6", "0.01"}};
const Program Pin2d{"pin2d", 3, 0, 7, false, true, {"2.1E8", "1E-6", "0.01"}};

// A model of one program: nodes by their co-ordinate cells, elements as node
// pairs of property 1 unless told, supports and the loads of case 2.
struct Model {
    Program program;
    std::vector<std::vector<std::string>> nodes;
    std::vector<std::vector<int>> elements;   // node1, node2[, property]
    std::vector<std::vector<std::string>> properties;
    std::vector<std::pair<int, std::vector<std::string>>> supports;
    std::vector<std::pair<int, std::vector<std::string>>> nodeLoads;
    std::vector<std::pair<int, std::vector<std::string>>> elementLoads;
    std::vector<std::vector<std::string>> ratios = {};

    json Json() const
    {
        json m{{"program", program.name}, {"header", {{"jobName", "verification"}, {"jobNumber", "V"}}}};
        for (size_t i = 0; i < nodes.size(); ++i) m["nodes"].push_back({{"node", i + 1}, {"cells", nodes[i]}});
        for (size_t i = 0; i < elements.size(); ++i) {
            const auto& e = elements[i];
            m["elements"].push_back({{"element", i + 1}, {"node1", e[0]}, {"node2", e[1]},
                                     {"property", e.size() > 2 ? e[2] : 1}, {"family", 1},
                                     {"ratios", Cells(i < ratios.size() ? ratios[i] : std::vector<std::string>{},
                                                      program.ratioCells)}});
        }
        for (size_t i = 0; i < properties.size(); ++i)
            m["properties"].push_back({{"property", i + 1}, {"cells", Cells(properties[i], program.propertyCells)}});
        for (const auto& [node, cells] : supports) m["supports"].push_back({{"node", node}, {"cells", cells}});
        json loadCase{{"case", 2}, {"nodeLoads", json::array()}, {"elementLoads", json::array()}};
        for (const auto& [node, cells] : nodeLoads) loadCase["nodeLoads"].push_back({{"node", node}, {"cells", cells}});
        for (const auto& [element, cells] : elementLoads)
            loadCase["elementLoads"].push_back({{"element", element}, {"cells", Cells(cells, program.loadCells)}});
        m["loadCases"].push_back(loadCase);
        return m;
    }
};

// One results table of case 2 (or another case) as vardo writes it in CSV:
// the values of a row by its column heading, the row by its node or element.
class Results {
public:
    explicit Results(const std::string& csv)
    {
        std::istringstream lines(csv);
        std::string line;
        std::getline(lines, line);
        headings_ = Split(line);
        while (std::getline(lines, line))
            if (!line.empty()) rows_.push_back(Split(line));
    }

    // The value of the row of a node or element in a load case or
    // combination, as the first column names it.
    double At(const std::string& loadCase, int row, const std::string& heading) const
    {
        size_t column = 0;
        while (column < headings_.size() && headings_[column] != heading) ++column;
        for (const auto& r : rows_)
            if (column < r.size() && r[0] == loadCase && std::stoi(r[1]) == row) return std::stod(r[column]);
        ADD_FAILURE() << "no " << heading << " for row " << row << " of case " << loadCase;
        return NAN;
    }

private:
    static std::vector<std::string> Split(const std::string& line)
    {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        return cells;
    }
    std::vector<std::string> headings_;
    std::vector<std::vector<std::string>> rows_;
};

struct Analysis {
    Outcome run;
    Results displacements, forces, reactions;
};

// The model analysed by the programs' frontal solver, its three tables.
Analysis Analyse(const Model& model)
{
    test::TempDirectory dir;
    test::WriteText(dir.path / "model.json", model.Json().dump());
    const auto table = [&dir](const char* name) {
        const Outcome run = Vardo(dir, std::string("analyse model.json --solver frontal --format csv --table ") + name);
        EXPECT_EQ(run.code, 0) << run.err;
        return run;
    };
    const Outcome d = table("displacements");
    return Analysis{d, Results(d.out), Results(table("forces").out), Results(table("reactions").out)};
}

// A quantity the manual quotes: its table, row, column and value.
struct Quoted {
    char table;   // d displacements, f end forces, r reactions
    int row;
    const char* heading;
    double value;
};

double Value(const Analysis& a, const Quoted& q)
{
    const Results& r = q.table == 'd' ? a.displacements : q.table == 'f' ? a.forces : a.reactions;
    return r.At("2", q.row, q.heading);
}

// The figures the manual gives: five significant ones, and nothing below
// 1E-9 where it gives a whole number.
void ExpectQuoted(const Analysis& a, const std::vector<Quoted>& quoted)
{
    for (const Quoted& q : quoted)
        EXPECT_NEAR(Value(a, q), q.value, std::max(std::abs(q.value) * 5E-5, 1E-9))
            << q.table << " row " << q.row << " " << q.heading;
}

// Section 8.3: a cantilever of 2 m along +X (or +Y), fixed at node 1, a load of
// +10 at node 2 in one component.
struct CantileverCase {
    const char* name;
    Program program;
    bool alongY;
    std::vector<std::string> load;
    std::vector<Quoted> quoted;
};

Model Cantilever(const CantileverCase& c)
{
    const Program& p = c.program;
    Model m{p, {}, {{1, 2}}, {p.cantileverSection}, {}, {{2, c.load}}, {}};
    if (p.space) m.nodes = {{"0", "0", "0"}, {"2", "0", "0"}};
    else m.nodes = {{"0", "0"}, c.alongY ? std::vector<std::string>{"0", "2"} : std::vector<std::string>{"2", "0"}};
    const size_t freedoms = c.load.size();
    m.supports = {{1, std::vector<std::string>(freedoms, "D")}};
    if (p.bars) {
        // A bar holds only along itself: node 2 is held across it.
        std::vector<std::string> across(freedoms, "D");
        across[0] = "F";
        m.supports.push_back({2, across});
    }
    return m;
}

class CantileverTable : public ::testing::TestWithParam<CantileverCase> {};

TEST_P(CantileverTable, GivesTheManualsMovementEndForcesAndReaction)
{
    ExpectQuoted(Analyse(Cantilever(GetParam())), GetParam().quoted);
}

const std::vector<Quoted> PzRow = {{'d', 2, "dz", 0.0012698},   {'d', 2, "ry", 0.00095238}, {'f', 1, "Fz1", -10},
                                   {'f', 1, "My1", -20},        {'f', 1, "Fz2", 10},        {'f', 1, "My2", 0},
                                   {'r', 1, "Rz", -10},         {'r', 1, "My", -20}};
const std::vector<Quoted> MyRow = {{'d', 2, "dz", 0.00095238}, {'d', 2, "ry", 0.00095238}, {'f', 1, "My1", -10},
                                   {'f', 1, "My2", 10},        {'r', 1, "My", -10}};
const std::vector<Quoted> MxRow = {{'d', 2, "rx", 0.025}, {'f', 1, "Mx1", -10}, {'f', 1, "Mx2", 10}, {'r', 1, "Mx", -10}};
const std::vector<Quoted> PxRow = {{'d', 2, "dx", 9.5238E-6}, {'f', 1, "Fx1", -10}, {'f', 1, "Fx2", 10}, {'r', 1, "Rx", -10}};

INSTANTIATE_TEST_SUITE_P(
    Manual, CantileverTable,
    ::testing::Values(
        CantileverCase{"rigid3d_Px", Rigid3d, false, {"10", "0", "0", "0", "0", "0"}, PxRow},
        CantileverCase{"rigid3d_Py", Rigid3d, false, {"0", "10", "0", "0", "0", "0"},
                       {{'d', 2, "dy", 0.00063492}, {'d', 2, "rz", -0.00047619}, {'f', 1, "Fy1", -10},
                        {'f', 1, "Mz1", 20}, {'f', 1, "Fy2", 10}, {'f', 1, "Mz2", 0}, {'r', 1, "Ry", -10},
                        {'r', 1, "Mz", 20}}},
        CantileverCase{"rigid3d_Pz", Rigid3d, false, {"0", "0", "10", "0", "0", "0"}, PzRow},
        CantileverCase{"rigid3d_Mx", Rigid3d, false, {"0", "0", "0", "10", "0", "0"}, MxRow},
        CantileverCase{"rigid3d_My", Rigid3d, false, {"0", "0", "0", "0", "10", "0"}, MyRow},
        CantileverCase{"rigid3d_Mz", Rigid3d, false, {"0", "0", "0", "0", "0", "10"},
                       {{'d', 2, "dy", -0.00047619}, {'d', 2, "rz", 0.00047619}, {'f', 1, "Mz1", -10},
                        {'f', 1, "Mz2", 10}, {'r', 1, "Mz", -10}}},
        CantileverCase{"rigid2d_Px", Rigid2d, false, {"10", "0", "0"}, PxRow},
        CantileverCase{"rigid2d_Pz", Rigid2d, false, {"0", "10", "0"}, PzRow},
        CantileverCase{"rigid2d_My", Rigid2d, false, {"0", "0", "10"}, MyRow},
        CantileverCase{"grid2d_Pz", Grid2d, false, {"10", "0", "0"}, PzRow},
        CantileverCase{"grid2d_Mx", Grid2d, false, {"0", "10", "0"}, MxRow},
        CantileverCase{"grid2d_My", Grid2d, false, {"0", "0", "10"}, MyRow},
        CantileverCase{"grid2d_alongY_Pz", Grid2d, true, {"10", "0", "0"},
                       {{'d', 2, "dz", 0.0012698}, {'d', 2, "rx", -0.00095238}, {'f', 1, "Fz1", -10},
                        {'f', 1, "My1", -20}, {'f', 1, "Fz2", 10}, {'r', 1, "Rz", -10}, {'r', 1, "Mx", 20}}},
        CantileverCase{"pin3d_Px", Pin3d, false, {"10", "0", "0"}, PxRow},
        CantileverCase{"pin2d_Px", Pin2d, false, {"10", "0"}, PxRow}),
    test::CaseName());

// Section 7.2: a positive q on a 4 m member fixed at both ends pushes it
// down (the reaction at node 1 is +20 up), up (-20), or along X.
struct DirectionCase {
    const char* name;
    Program program;
    std::vector<std::vector<std::string>> nodes;
    const char* reaction;
    double value;
};

class LoadDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(LoadDirection, APositiveQPushesTheMemberAsTheManualSays)
{
    const DirectionCase& c = GetParam();
    const size_t freedoms = c.program.space ? (c.program.bars ? 3 : 6) : (c.program.bars ? 2 : 3);
    const std::vector<std::string> fixed(freedoms, "D");
    const Model m{c.program, c.nodes, {{1, 2}}, {c.program.cantileverSection}, {{1, fixed}, {2, fixed}}, {}, {{1, {"10"}}}};
    ExpectQuoted(Analyse(m), {{'r', 1, c.reaction, c.value}});
}

const std::vector<std::vector<std::string>> Rightwards2d{{"0", "0"}, {"4", "0"}}, Leftwards2d{{"4", "0"}, {"0", "0"}},
    Upwards2d{{"0", "0"}, {"0", "4"}}, Rightwards3d{{"0", "0", "0"}, {"4", "0", "0"}},
    Leftwards3d{{"4", "0", "0"}, {"0", "0", "0"}}, Upwards3d{{"0", "0", "0"}, {"0", "0", "4"}};

INSTANTIATE_TEST_SUITE_P(Manual, LoadDirection,
                         ::testing::Values(DirectionCase{"rigid3d_right", Rigid3d, Rightwards3d, "Rz", 20},
                                           DirectionCase{"rigid3d_left", Rigid3d, Leftwards3d, "Rz", 20},
                                           DirectionCase{"rigid3d_up", Rigid3d, Upwards3d, "Rx", -20},
                                           DirectionCase{"pin3d_right", Pin3d, Rightwards3d, "Rz", 20},
                                           DirectionCase{"pin3d_left", Pin3d, Leftwards3d, "Rz", 20},
                                           DirectionCase{"pin3d_up", Pin3d, Upwards3d, "Rx", -20},
                                           DirectionCase{"grid2d_right", Grid2d, Rightwards2d, "Rz", -20},
                                           DirectionCase{"grid2d_left", Grid2d, Leftwards2d, "Rz", -20},
                                           DirectionCase{"rigid2d_right", Rigid2d, Rightwards2d, "Rz", -20},
                                           DirectionCase{"rigid2d_left", Rigid2d, Leftwards2d, "Rz", 20},
                                           DirectionCase{"rigid2d_up", Rigid2d, Upwards2d, "Rx", 20},
                                           DirectionCase{"pin2d_right", Pin2d, Rightwards2d, "Rz", 20},
                                           DirectionCase{"pin2d_left", Pin2d, Leftwards2d, "Rz", -20},
                                           DirectionCase{"pin2d_up", Pin2d, Upwards2d, "Rx", -20}),
                         test::CaseName());

// Section 7.2: in rigid3d the angle ß alone changes nothing.
TEST(ManualNumbers, Rigid3dBetaAloneLeavesTheLoadAsItIs)
{
    const std::vector<std::string> fixed(6, "D");
    const Model m{Rigid3d, Rightwards3d, {{1, 2}}, {Rigid3d.cantileverSection}, {{1, fixed}, {2, fixed}}, {},
                  {{1, {"10", "", "", "", "", "", "0.5"}}}};
    ExpectQuoted(Analyse(m), {{'r', 1, "Rz", 20}, {'r', 1, "Rx", 0}, {'r', 1, "Ry", 0}, {'r', 1, "My", 40.0 / 3}});
}

// Section 6.3: a member of E = L = 1 whose Iy runs 1, 2, 3, 4, its end 1
// turned by a moment of 1 with end 2 fixed, and the other way round. The
// exact coefficients integrate 1 / I along the member finely.
TEST(ManualNumbers, TaperedCoefficientsAgainstTheExactOnes)
{
    const std::vector<std::string> held{"D", "D", "F"}, fixed{"D", "D", "D"};
    const std::vector<std::vector<std::string>> section{{"1", "1E-6", "1", "1", "2", "3", "4"}};
    const Analysis turnedAt1 = Analyse({Rigid2d, {{"0", "0"}, {"1", "0"}}, {{1, 2}}, section, {{1, held}, {2, fixed}},
                                        {{1, {"0", "0", "1"}}}, {}});
    const Analysis turnedAt2 = Analyse({Rigid2d, {{"0", "0"}, {"1", "0"}}, {{1, 2}}, section, {{1, fixed}, {2, held}},
                                        {{2, {"0", "0", "1"}}}, {}});
    const double theta1 = turnedAt1.displacements.At("2", 1, "ry"), theta2 = turnedAt2.displacements.At("2", 2, "ry");
    const double end1 = 1 / theta1, end2 = 1 / theta2, carryOver = turnedAt1.forces.At("2", 1, "My2") / theta1;
    EXPECT_NEAR(end1, 6.1539, 5E-5);
    EXPECT_NEAR(end2, 12.1539, 5E-5);
    EXPECT_NEAR(carryOver, 4.1539, 5E-5);

    // Flexibilities of the member: the integrals of (1 - s)^2 / I, s^2 / I
    // and s (1 - s) / I over its length, by Simpson's rule on 2000 steps.
    double aa = 0, bb = 0, ab = 0;
    const int steps = 2000;
    for (int k = 0; k <= steps; ++k) {
        const double s = static_cast<double>(k) / steps;
        const double w = (k == 0 || k == steps ? 1.0 : k % 2 ? 4.0 : 2.0) / (3.0 * steps) / (1 + 3 * s);
        aa += w * (1 - s) * (1 - s);
        bb += w * s * s;
        ab += w * s * (1 - s);
    }
    const double d = aa * bb - ab * ab;
    const double exact1 = bb / d, exact2 = aa / d, exactCarryOver = ab / d;
    EXPECT_NEAR(exact1, 6.1973, 5E-5);
    EXPECT_NEAR(exact2, 12.1973, 5E-5);
    EXPECT_NEAR(exactCarryOver, 4.1973, 5E-5);
    EXPECT_NEAR(1 - end1 / exact1, 0.007, 5E-4);
    EXPECT_NEAR(1 - end2 / exact2, 0.004, 5E-4);
    EXPECT_NEAR(1 - carryOver / exactCarryOver, 0.010, 5E-4);
}

// Section 9: a point load of 10 at 2 m on a fixed-ended 6 m member; its end
// forces are the fixed-end forces turned round, beside the closed forms.
TEST(ManualNumbers, PointLoadFixedEndForcesBesideTheExactOnes)
{
    const std::vector<std::string> fixed{"D", "D", "D"};
    const Analysis a = Analyse({Rigid2d, {{"0", "0"}, {"6", "0"}}, {{1, 2}}, {Rigid2d.cantileverSection},
                                {{1, fixed}, {2, fixed}}, {}, {{1, {"10", "2"}}}});
    ExpectQuoted(a, {{'f', 1, "Fz1", -7.4537}, {'f', 1, "My1", -9.1667}, {'f', 1, "Fz2", -2.5463}, {'f', 1, "My2", 4.4444}});
    const double p = 10, near = 2, far = 4, span = 6;
    EXPECT_NEAR(p * far * far * (3 * near + far) / (span * span * span), 7.4074, 5E-5);
    EXPECT_NEAR(p * near * far * far / (span * span), 8.8889, 5E-5);
    EXPECT_NEAR(p * near * near * (near + 3 * far) / (span * span * span), 2.5926, 5E-5);
    EXPECT_NEAR(p * near * near * far / (span * span), 4.4444, 5E-5);
}

// Section 10: a 2 m cantilever (EI = 21000) whose tip is held at D0.01: the
// movement and its reaction in every case, scaled by each factor.
TEST(ManualNumbers, PrescribedMovementIsScaledByEveryFactor)
{
    test::TempDirectory dir;
    const Model m{Rigid2d, {{"0", "0"}, {"2", "0"}}, {{1, 2}}, {{"2.1E8", "1E-6", "0.01", "1E-4"}},
                  {{1, {"D", "D", "D"}}, {2, {"F", "D0.01", "F"}}}, {}, {}};
    test::WriteText(dir.path / "model.json", m.Json().dump());
    ASSERT_EQ(Vardo(dir, "import model.json TIP").code, 0);
    ASSERT_EQ(Vardo(dir, "analyse TIP").code, 0);
    for (const auto& [combination, factor] : {std::pair{"1*1", 1.0}, {"2*1", 1.0}, {"1*1.35+2*1.5", 2.85}}) {
        const std::string results = std::string("results TIP --format csv --combination '") + combination + "'";
        const Results movements(Vardo(dir, results).out), reactions(Vardo(dir, results + " --table reactions").out);
        EXPECT_NEAR(movements.At(combination, 2, "dz"), 0.01 * factor, 1E-9) << combination;
        EXPECT_NEAR(reactions.At(combination, 2, "Rz"), 78.75 * factor, 78.75 * factor * 5E-5) << combination;
    }
}

// Section 9: the part of a load along the member goes to its ends by the
// lever rule: 10 along a 4 m bar fixed at both ends, 1 m from node 1, is
// held 7.5 at node 1 and 2.5 at node 2 (ß of a quarter turn).
struct LeverCase {
    const char* name;
    Program program;
    std::vector<std::string> fixed;
};

class LeverRule : public ::testing::TestWithParam<LeverCase> {};

TEST_P(LeverRule, SharesAnAxialPointLoadByStatics)
{
    const LeverCase& c = GetParam();
    const Analysis a = Analyse({c.program, Rightwards2d, {{1, 2}}, {c.program.cantileverSection},
                                {{1, c.fixed}, {2, c.fixed}}, {}, {{1, {"10", "1", "", "", "", "", "1.570796"}}}});
    EXPECT_NEAR(a.reactions.At("2", 1, "Rx"), 7.5, 1E-4);
    EXPECT_NEAR(a.reactions.At("2", 2, "Rx"), 2.5, 1E-4);
}

INSTANTIATE_TEST_SUITE_P(Manual, LeverRule,
                         ::testing::Values(LeverCase{"rigid2d", Rigid2d, {"D", "D", "D"}},
                                           LeverCase{"pin2d", Pin2d, {"D", "D"}}),
                         test::CaseName());

// Section 13: a steel column in N and m is stiffer than 1E8 at its fixed
// foot and warns; the same column in kN and m does not. Either way the
// reaction balances the load.
TEST(ManualNumbers, AColumnInNewtonsWarnsThatTheMatrixIsBadlyConditioned)
{
    for (const auto& [modulus, warns] : {std::pair{"2.1E11", true}, {"2.1E8", false}}) {
        test::TempDirectory dir;
        const Model m{Rigid2d, {{"0", "0"}, {"0", "3"}}, {{1, 2}}, {{modulus, "1E-6", "1E-2", "1E-4"}},
                      {{1, {"D", "D", "D"}}}, {{2, {"0", "-10", "0"}}}, {}};
        test::WriteText(dir.path / "model.json", m.Json().dump());
        const Outcome run = Vardo(dir, "analyse model.json --solver frontal --format csv --table reactions");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err.find("Badly conditioned matrix (2038)") != std::string::npos, warns) << modulus << run.err;
        EXPECT_NEAR(Results(run.out).At("2", 1, "Rz"), 10, 1E-8) << modulus;
    }
}

// Section 20: the bundled examples, the numbers the manual gives for them
// to the figures it gives.
struct ExampleQuote {
    const char* job;
    const char* loadCase;   // a case number, or a combination
    Quoted quoted;
    double halfUnit;        // of the last figure the manual gives
};

// A load case alone, as vardo results names it, or a combination as typed.
std::string CombinationOf(const std::string& loadCase)
{
    return loadCase.find('*') == std::string::npos ? loadCase + "*1" : loadCase;
}

TEST(ManualNumbers, WorkedExamplesGiveTheNumbersTheManualQuotes)
{
    const std::vector<ExampleQuote> quotes = {
        {"PORTAL", "2", {'d', 3, "dz", -0.00091}, 5e-06},
        {"PORTAL", "2", {'r', 1, "Rz", 15.0}, 0.05},
        {"PORTAL", "2", {'r', 5, "Rz", 15.0}, 0.05},
        {"PORTAL", "2", {'r', 1, "Rx", 3.86}, 0.005},
        {"PORTAL", "2", {'r', 5, "Rx", -3.86}, 0.005},
        {"PORTAL", "2", {'r', 1, "My", -5.96}, 0.005},
        {"PORTAL", "2", {'r', 5, "My", 5.96}, 0.005},
        {"PORTAL", "3", {'d', 2, "dx", 0.00177}, 5e-06},
        {"PORTAL", "3", {'r', 1, "Rx", -5.72}, 0.005},
        {"PORTAL", "3", {'r', 5, "Rx", -4.28}, 0.005},
        {"PORTAL", "1*1.35+2*1.5", {'d', 3, "dz", -0.0015}, 5e-05},
        {"BEAM", "2", {'r', 1, "Rz", 21.57}, 0.005},
        {"BEAM", "2", {'r', 2, "Rz", 78.43}, 0.005},
        {"BEAM", "2", {'r', 3, "Rz", 78.43}, 0.005},
        {"BEAM", "2", {'r', 4, "Rz", 21.57}, 0.005},
        {"BEAM", "2", {'f', 1, "My2", -50.56}, 0.005},
        {"BEAM", "3", {'r', 1, "Rz", -5.66}, 0.005},
        {"BEAM", "3", {'r', 2, "Rz", 30.66}, 0.005},
        {"BEAM", "3", {'r', 3, "Rz", 30.66}, 0.005},
        {"BEAM", "3", {'r', 4, "Rz", -5.66}, 0.005},
        {"BEAM", "4", {'r', 1, "Rz", 27.5}, 0.05},
        {"BEAM", "4", {'r', 2, "Rz", 32.5}, 0.05},
        {"BEAM", "4", {'r', 3, "Rz", 32.5}, 0.05},
        {"BEAM", "4", {'r', 4, "Rz", 27.5}, 0.05},
        {"FRAME", "2", {'d', 9, "dz", -0.00054}, 5e-06},
        {"FRAME", "2", {'r', 1, "Rz", 200}, 0.5},
        {"FRAME", "2", {'f', 1, "Fx1", 200}, 0.5},
        {"FRAME", "3", {'d', 9, "dx", 0.00713}, 5e-06},
        {"FRAME", "3", {'d', 5, "dx", 0.00366}, 5e-06},
        {"FRAME", "3", {'r', 1, "Rx", -13.84}, 0.005},
        {"FRAME", "3", {'r', 2, "Rx", -13.7}, 0.005},
        {"FRAME", "3", {'r', 3, "Rx", -1.23}, 0.005},
        {"FRAME", "3", {'r', 4, "Rx", -1.23}, 0.005},
        {"GRID", "2", {'d', 5, "dz", -0.01358}, 5e-06},
        {"GRID", "2", {'r', 1, "Rz", 40}, 0.5},
        {"GRID", "2", {'r', 2, "Rz", 40}, 0.5},
        {"GRID", "2", {'f', 3, "My2", 80}, 0.5},
        {"GRID", "3", {'d', 5, "dz", -0.00689}, 5e-06},
        {"GRID", "3", {'r', 1, "Rz", 6.15}, 0.005},
        {"GRID", "3", {'r', 2, "Rz", 12.7}, 0.005},
        {"TRUSS", "2", {'r', 1, "Rz", 50}, 0.5},
        {"TRUSS", "2", {'r', 7, "Rz", 50}, 0.5},
        {"TRUSS", "2", {'d', 4, "dz", -0.00578}, 5e-06},
        {"TRUSS", "2", {'d', 7, "dx", 0.00171}, 5e-06},
        {"TRUSS", "2", {'f', 3, "Fx2", 80}, 0.5},
        {"TRUSS", "2", {'f', 4, "Fx2", 80}, 0.5},
        {"TRUSS", "2", {'f', 8, "Fx2", -90}, 0.5},
        {"TRUSS", "3", {'r', 1, "Rx", -10}, 0.5},
        {"TRUSS", "3", {'r', 1, "Rz", -1.67}, 0.005},
        {"TRUSS", "3", {'r', 7, "Rz", 1.67}, 0.005},
        {"TOWER", "2", {'r', 1, "Rz", 10.06}, 0.005},
        {"TOWER", "2", {'r', 2, "Rz", 9.94}, 0.005},
        {"TOWER", "2", {'r', 3, "Rz", 10.06}, 0.005},
        {"TOWER", "2", {'r', 4, "Rz", 9.94}, 0.005},
        {"TOWER", "2", {'f', 1, "Fx1", 10.12}, 0.005},
        {"TOWER", "2", {'f', 2, "Fx1", 10.02}, 0.005},
        {"TOWER", "2", {'d', 13, "dz", -0.00018}, 5e-06},
        {"TOWER", "3", {'d', 13, "dx", 0.00243}, 5e-06},
        {"TOWER", "3", {'r', 1, "Rz", -25.29}, 0.005},
        {"TOWER", "3", {'r', 2, "Rz", 25.29}, 0.005},
        {"TOWER", "3", {'r', 3, "Rz", 20.71}, 0.005},
        {"TOWER", "3", {'r', 4, "Rz", -20.71}, 0.005},
    };
    std::map<std::string, std::unique_ptr<test::TempDirectory>> jobs;
    for (const ExampleQuote& q : quotes) {
        auto& dir = jobs[q.job];
        if (!dir) {
            dir = std::make_unique<test::TempDirectory>();
            for (const test::Example& e : test::Examples)
                if (std::string(e.job) == q.job) test::CopyExample(e, dir->path);
            ASSERT_EQ(Vardo(*dir, std::string("analyse ") + q.job).code, 0) << q.job;
        }
        const char* table = q.quoted.table == 'd' ? "displacements" : q.quoted.table == 'f' ? "forces" : "reactions";
        const Results results(Vardo(*dir, std::string("results ") + q.job + " --format csv --table " + table +
                                              " --combination '" + CombinationOf(q.loadCase) + "'")
                                  .out);
        EXPECT_NEAR(results.At(CombinationOf(q.loadCase), q.quoted.row, q.quoted.heading), q.quoted.value, q.halfUnit)
            << q.job << " case " << q.loadCase << " " << q.quoted.heading << " row " << q.quoted.row;
    }
}

// Section 20: BEAM's case 3 exactly, a node under the point load of 50 at
// mid-span of the 8 m span.
TEST(ManualNumbers, BeamsPointLoadOverANodeGivesTheExactReactions)
{
    const std::vector<std::string> roller{"F", "D", "F"};
    const Analysis a = Analyse({Rigid2d, {{"0", "0"}, {"6", "0"}, {"10", "0"}, {"14", "0"}, {"20", "0"}},
                                {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, {{"2.1E8", "1E-6", "6.9E-03", "1.9E-04"}},
                                {{1, {"D", "D", "F"}}, {2, roller}, {4, roller}, {5, roller}}, {{3, {"0", "-50", "0"}}}, {}});
    ExpectQuoted(a, {{'r', 1, "Rz", -50.0 / 9}, {'r', 2, "Rz", 30 + 5.0 / 9}});
    EXPECT_NEAR(a.reactions.At("2", 1, "Rz"), -5.56, 0.005);
    EXPECT_NEAR(a.reactions.At("2", 2, "Rz"), 30.56, 0.005);
}

// Section 10: a fixed support moves by about 1E-12 of its reaction,
// against it: the cantilever's Rz of +10 under Pz = -10 at its tip.
TEST(ManualNumbers, AFixedSupportMovesByItsReactionOverThePenalty)
{
    const Analysis a = Analyse(Cantilever({"rigid2d_Pz_down", Rigid2d, false, {"0", "-10", "0"}, {}}));
    EXPECT_NEAR(a.reactions.At("2", 1, "Rz"), 10, 1E-9);
    EXPECT_NEAR(a.displacements.At("2", 1, "dz"), -1E-11, 1E-13);
}

// Sections 11 and 13: a cell with a trailing blank is a data error, not 0;
// a beam held at one pin, or on two rollers, is a mechanism the solver
// names with one of its two messages, keeping no results.
struct RefusedCase {
    const char* name;
    Model model;
    const char* command;
    int code;
    const char* message;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithTheManualsMessage)
{
    const RefusedCase& c = GetParam();
    test::TempDirectory dir;
    test::WriteText(dir.path / "model.json", c.model.Json().dump());
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    const Outcome run = Vardo(dir, std::string(c.command) + " JOB");
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

const std::vector<std::vector<std::string>> Beam4{{"0", "0"}, {"4", "0"}};
const std::vector<std::vector<std::string>> BeamSection{{"2.1E8", "78.5", "1E-3", "1E-4"}};
const std::vector<std::pair<int, std::vector<std::string>>> DownAt2{{2, {"0", "-10", "0"}}};

INSTANTIATE_TEST_SUITE_P(
    Manual, Refused,
    ::testing::Values(
        RefusedCase{"trailing_blank",
                    {Rigid2d, {{"0", "0"}, {"4 ", "0"}}, {{1, 2}}, BeamSection, {{1, {"D", "D", "D"}}}, DownAt2, {}},
                    "check", 2, "Data error (2008) CO-ORDS Row 2 x"},
        RefusedCase{"ratio_above_one",
                    {Rigid2d, Beam4, {{1, 2}}, BeamSection, {{1, {"D", "D", "D"}}}, DownAt2, {}, {{"1.5", ""}}},
                    "check", 2, "Data error (2008) Element 1"},
        RefusedCase{"one_pin", {Rigid2d, Beam4, {{1, 2}}, BeamSection, {{1, {"D", "D", "F"}}}, DownAt2, {}},
                    "analyse", 3, "Ill conditioned matrix (2037) Element   1: node 2, \xCE\x98y: free to move; add a support or a member that holds it"},
        RefusedCase{"two_rollers",
                    {Rigid2d, Beam4, {{1, 2}}, BeamSection, {{1, {"F", "D", "F"}}, {2, {"F", "D", "F"}}}, DownAt2, {}},
                    "analyse", 3, "Pivot is zero (2036)"},
        RefusedCase{"two_rollers_checked",
                    {Rigid2d, Beam4, {{1, 2}}, BeamSection, {{1, {"F", "D", "F"}}, {2, {"F", "D", "F"}}}, DownAt2, {}},
                    "check", 0, "no support holds \xCE\xB4x"}),
    test::CaseName());

// Section 7 and help topic 12: ESC at "Case to be deleted > " after a
// number deletes that case all the same.
TEST(ManualNumbers, EscapeAfterANumberStillDeletesTheCase)
{
    test::TempDirectory dir;
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = dir.path.string();
    const std::string before = dir.File("before.txt"), after = dir.File("after.txt");
    options.keys = "<Esc>FOJOB<Enter>x<Enter>y<Enter>IC0<Enter>0<Enter>3<Enter>0<Enter><Esc>LNN{screen " + before +
                   "}T3<Esc>{screen " + after + "}<Esc><Esc><Esc>";
    const auto run = headless::RunHeadless(options, [] { return MainProgram(Rigid2dProfile); });
    ResetProgramState();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(test::FileText(before).find("No of Cases= 4"), std::string::npos);
    EXPECT_NE(test::FileText(after).find("No of Cases= 3"), std::string::npos);
}

// Section 21: textbook problems, the book's answer beside the program's.
// The book's answer holds to the figures the book prints; the program's to
// the figures the manual quotes.
struct Answer {
    Quoted program;
    double book, bookTolerance;
};

struct TextbookCase {
    const char* name;
    Model model;
    std::vector<Answer> answers;
};

class Textbook : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(Textbook, TheProgramGivesTheBooksAnswer)
{
    const Analysis a = Analyse(GetParam().model);
    for (const Answer& answer : GetParam().answers) {
        const Quoted& q = answer.program;
        EXPECT_NEAR(Value(a, q), answer.book, answer.bookTolerance) << "book: " << q.heading << " row " << q.row;
    }
    std::vector<Quoted> quoted;
    for (const Answer& answer : GetParam().answers) quoted.push_back(answer.program);
    ExpectQuoted(a, quoted);
}

// The dome of Levy and Spillers: a crown, a ring of six nodes and six
// supports, in their units.
Model Dome()
{
    Model m{Pin3d,
            {{"0", "0", "3.2346"},       {"4.92125", "8.5239", "2.4472"}, {"-4.92125", "8.5239", "2.4472"},
             {"-9.8425", "0", "2.4472"}, {"-4.92125", "-8.5239", "2.4472"}, {"4.92125", "-8.5239", "2.4472"},
             {"9.8425", "0", "2.4472"},  {"0", "19.685", "0"},            {"-17.0472", "9.8425", "0"},
             {"-17.0472", "-9.8425", "0"}, {"0", "-19.685", "0"},         {"17.0472", "-9.8425", "0"},
             {"17.0472", "9.8425", "0"}},
            {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {6, 12}, {7, 12}, {7, 13}, {2, 13}, {2, 8}, {3, 8},
             {3, 9}, {4, 9}, {4, 10}, {5, 10}, {5, 11}, {6, 11}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 2}},
            {{"3E7", "1E-6", "0.0155"}},
            {},
            {{1, {"0", "0", "-220.46"}}},
            {}};
    for (int node = 8; node <= 13; ++node) m.supports.push_back({node, {"D", "D", "D"}});
    return m;
}

const std::vector<std::pair<int, std::vector<std::string>>> FixedFarEnds{
    {2, {"D", "D", "D", "D", "D", "D"}}, {3, {"D", "D", "D", "D", "D", "D"}}, {4, {"D", "D", "D", "D", "D", "D"}}};

INSTANTIATE_TEST_SUITE_P(
    Manual, Textbook,
    ::testing::Values(
        // Hibbeler, Structural Analysis, Example 14.3 (AE = 1).
        TextbookCase{"Hibbeler_14_3",
                     {Pin2d, {{"3", "4"}, {"0", "0"}, {"3", "0"}}, {{2, 3}, {2, 1}}, {{"1", "1E-6", "1"}},
                      {{1, {"D", "D"}}, {3, {"D", "D"}}}, {{2, {"0", "-2"}}}, {}},
                     {{{'d', 2, "dx", 4.5}, 4.5, 0.05},
                      {{'d', 2, "dz", -19.0}, -19, 0.5},
                      {{'r', 1, "Rx", 1.5}, 1.5, 0.05},
                      {{'r', 1, "Rz", 2.0}, 2.0, 0.05},
                      {{'r', 3, "Rx", -1.5}, -1.5, 0.05}}},
        // Hibbeler, Structural Analysis, Example 16.1 (kip and inch).
        TextbookCase{"Hibbeler_16_1",
                     {Rigid2d, {{"0", "0"}, {"240", "0"}, {"240", "-240"}}, {{1, 2}, {2, 3}},
                      {{"29000", "1E-6", "10", "500"}}, {{1, {"F", "D", "F"}}, {3, {"D", "D", "D"}}},
                      {{2, {"5", "0", "0"}}}, {}},
                     {{{'d', 2, "dx", 0.69575}, 0.696, 0.0005},
                      {{'d', 2, "ry", -2.4876E-3}, -2.488E-3, 0.0005E-3},
                      {{'r', 1, "Rz", -1.8738}, -1.87, 0.005},
                      {{'r', 3, "My", 750.29}, 750, 0.5}}},
        // Logan, A First Course in the Finite Element Method, 4th edition,
        // Example 5.8 (kip and inch); the book's rotations, by the
        // right-hand rule, turned to the programs' left-hand one.
        TextbookCase{"Logan_5_8",
                     {Rigid3d, {{"0", "0", "0"}, {"-100", "0", "0"}, {"0", "0", "-100"}, {"0", "-100", "0"}},
                      {{1, 2}, {1, 3}, {1, 4}}, {{"30000", "10000", "1E-6", "10", "50", "100", "", "", "", "100"}},
                      FixedFarEnds, {{1, {"0", "-50", "0", "1000", "0", "0"}}}, {}},
                     {{{'d', 1, "dx", 7.0983E-5}, 7.098E-5, 0.0005E-5},
                      {{'d', 1, "dy", -0.013995}, -0.014, 0.0005},
                      {{'d', 1, "dz", -2.3519E-3}, -2.352E-3, 0.0005E-3},
                      {{'d', 1, "rx", 3.9961E-3}, 3.996E-3, 0.0005E-3},
                      {{'d', 1, "ry", -1.7801E-5}, -1.78E-5, 0.005E-5},
                      {{'d', 1, "rz", 1.0334E-4}, 1.033E-4, 0.0005E-4}}},
        // Levy and Spillers, Analysis of Geometrically Nonlinear
        // Structures, 2nd edition, the dome of section 2.4.2, linear.
        TextbookCase{"Levy_Spillers_dome", Dome(), {{{'d', 1, "dz", -0.20641184}, -0.20641184, 0.000000005}}}),
    test::CaseName());

}  // namespace
