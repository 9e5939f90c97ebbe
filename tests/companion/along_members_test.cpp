// vardo results --table along and extremes against the closed forms of
// beams of one member, in every program, and their ends against the end
// forces of the results file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

using test::Outcome;
using test::Vardo;
using Json = nlohmann::json;

// These must agree with the text cells in Programs: E with the first property cell "2.1E8", L with
// the "6" of node 2. The closed forms are worked from these numbers, while the analysis reads the
// cells.
constexpr double L = 6.0, W = 10.0, E = 2.1E8;

// One program's beam along X from the origin, 6 long.
struct Program {
    // Written as the model's "program" entry, so it selects the program that analyses the case.
    const char* name;
    Json end;             // node 2's co-ordinate cells
    Json property;        // I of the bending plane at cell Icell (0-based), taper after it
    int iCell;
    // Zero for the pin programs; Model then leaves the "ratios" entry out of the element
    // altogether.
    int ratios;           // ratio cells of an element
    Json pinned, roller;  // supports of a simply supported beam at node 1 and node 2
    // The length LoadCells pads a load to: 7 cells in the plane programs, 8 in the space ones.
    int loadCells;
    // Tests that need the load towards -z multiply W by -toward. For rigid3d that is +10, for
    // rigid2d -10.
    double toward;        // the local z of a positive intensity, +1 or -1
    // False for pin members, which skip the moment and bending deflection checks and are held to a
    // straight chord instead.
    bool beam;            // has moments
    const char* moment;   // the bending moment's column
};

const Json Blank = "";
const Program Programs[] = {
    {"rigid2d", {"6", "0"}, {"2.1E8", "78.5", "9.3E-03", "1.1E-04", "", "", ""}, 3, 2, {"D", "D", ""}, {"", "D", ""}, 7,
     1.0, true, "My"},
    {"grid2d", {"6", "0"}, {"2.1E8", "0.8E8", "78.5", "1E-2", "1E-5", "1.1E-4", "", "", ""}, 5, 2, {"D", "D", ""},
     {"D", "", ""}, 7, 1.0, true, "My"},
    {"rigid3d", {"6", "0", "0"}, {"2.1E8", "0.8E8", "78.5", "1E-2", "1E-5", "1.1E-4", "", "", "", "2E-4", "", "", ""}, 5,
     4, {"D", "D", "D", "D", "", ""}, {"", "D", "D", "", "", ""}, 8, -1.0, true, "My"},
    {"pin2d", {"6", "0"}, {"2.1E8", "78.5", "4.0E-3"}, -1, 0, {"D", "D"}, {"", "D"}, 7, -1.0, false, ""},
    {"pin3d", {"6", "0", "0"}, {"2.1E8", "78.5", "4.0E-3"}, -1, 0, {"D", "D", "D"}, {"", "D", "D"}, 8, -1.0, false, ""},
};

// The same value as the "1.1E-4" or "1.1E-04" cell of the beam programs; change both together, or
// the expected deflections no longer fit the model.
const double I = 1.1E-4;

// A number as a table cell.
std::string Cell(double value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Places the values of q from the first cell on and leaves the rest blank. For rigid2d {10, 1, 3}
// becomes "10", "1", "3" and four blanks. Values past loadCells are dropped.
Json LoadCells(const Program& p, std::vector<double> q)
{
    Json cells = Json::array();
    for (int k = 0; k < p.loadCells; ++k) {
        // A zero is written as a blank too, so {0, W, 0, 6} fills just the second and fourth
        // cells. Callers use zeros to skip to a later cell.
        const bool given = static_cast<size_t>(k) < q.size() && q[static_cast<size_t>(k)] != 0.0;
        cells.push_back(given ? Json(Cell(q[static_cast<size_t>(k)], "%.6g")) : Blank);
    }
    return cells;
}

// A model of members between nodes spaced along X; supports and the element
// loads of load cases 2, 3, ... given.
Json Model(const Program& p, int members, const Json& property, const Json& ratios, const Json& first,
           const Json& last, const std::vector<Json>& cases)
{
    // The nested braces make a JSON object with one entry, not an array of two strings; the other
    // entries are added by key below.
    Json m = {{"program", p.name}};
    for (int n = 0; n <= members; ++n) {
        Json cells = p.end;
        // The first cell is X, the others keep the end node's zeros. With 60 members node 31 gets
        // 6 * 30 / 60 = 3.
        cells[0] = Cell(L * n / members, "%.6g");
        m["nodes"].push_back({{"node", n + 1}, {"cells", cells}});
    }
    // Each element joins nodes e and e + 1 and has a property of its own number, so that members
    // can differ in section.
    for (int e = 1; e <= members; ++e) {
        Json element = {{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", e}, {"family", 1}};
        // A null ratios argument gives blank cells, as many as the program has; otherwise the one
        // row given serves all the elements.
        if (p.ratios > 0) element["ratios"] = ratios.is_null() ? Json(std::vector<std::string>(static_cast<size_t>(p.ratios), "")) : ratios;
        m["elements"].push_back(element);
        // property is either one row of cells shared by all members or an array of rows, one for
        // each member. Whether its first item is itself an array tells the two apart.
        m["properties"].push_back({{"property", e}, {"cells", property.is_array() && property[0].is_array() ? property[e - 1] : property}});
    }
    // The two end nodes alone are supported; nodes between them are left free.
    m["supports"] = {{{"node", 1}, {"cells", first}}, {{"node", members + 1}, {"cells", last}}};
    // cases[0] becomes load case 2, which is why the tests look up "2" for their first load.
    for (size_t c = 0; c < cases.size(); ++c) m["loadCases"].push_back({{"case", c + 2}, {"elementLoads", cases[c]}});
    return m;
}

using Rows = std::vector<std::map<std::string, std::string>>;

// Takes the first line as column names and returns each later line as a map from column to text.
// Keeping text lets callers compare cells digit for digit. Cells are split at every comma, with no
// handling of quotes.
Rows Csv(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> names;
    Rows rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        std::string cell;
        while (std::getline(cellsIn, cell, ',')) cells.push_back(cell);
        if (names.empty()) {
            names = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        // A line shorter than the header leaves its last columns out of the map, so at() on one of
        // them throws rather than giving an empty value.
        for (size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

// The model analysed; its tables as CSV.
struct Analysed {
    Rows along, extremes, forces;
    // Looks up a column at a position along one element, x being measured from that element's node
    // 1. Where a point load gives two rows at one x, the first is the value before the jump and
    // last = true asks for the one after it.
    double At(const std::string& lc, int element, double x, const std::string& column, bool last = false) const
    {
        // Stays NaN when no row matches, and every comparison with NaN fails, so a missing row
        // fails the caller's check.
        double found = NAN;
        for (const auto& row : along)
            if (row.at("case") == lc && std::stoi(row.at("element")) == element && std::abs(std::stod(row.at("x")) - x) < 1e-9) {
                found = std::stod(row.at(column));
                if (!last) break;
            }
        return found;
    }
    // The largest value of a component and the position where it occurs; a pair of NaN when the
    // table has no such row.
    std::pair<double, double> Max(const std::string& lc, const std::string& component, int element = 1) const
    {
        for (const auto& row : extremes)
            if (row.at("case") == lc && row.at("component") == component && std::stoi(row.at("element")) == element)
                return {std::stod(row.at("max")), std::stod(row.at("xmax"))};
        return {NAN, NAN};
    }
    // As Max, for the smallest value and its position.
    std::pair<double, double> Min(const std::string& lc, const std::string& component, int element = 1) const
    {
        for (const auto& row : extremes)
            if (row.at("case") == lc && row.at("component") == component && std::stoi(row.at("element")) == element)
                return {std::stod(row.at("min")), std::stod(row.at("xmin"))};
        return {NAN, NAN};
    }
};

// Runs the whole chain through the command line: the model is written as JSON, imported as job M,
// analysed, and three tables are read back. The folder lasts for this call alone, so everything a
// test needs is copied into the rows. Failures are EXPECTs because an ASSERT cannot be used in a
// function that returns a value.
Analysed Analyse(const Json& model)
{
    test::TempDirectory dir;
    test::WriteText(dir.path / "m.json", model.dump());
    Analysed a;
    const Outcome made = Vardo(dir, "import m.json M");
    EXPECT_EQ(made.code, 0) << made.err;
    const Outcome run = Vardo(dir, "analyse M");
    EXPECT_EQ(run.code, 0) << run.err;
    const Outcome along = Vardo(dir, "results M --table along --format csv");
    EXPECT_EQ(along.code, 0) << along.err;
    const Outcome extremes = Vardo(dir, "results M --table extremes --format csv");
    EXPECT_EQ(extremes.code, 0) << extremes.err;
    const Outcome forces = Vardo(dir, "results M --table forces --format csv");
    a.along = Csv(along.out);
    a.extremes = Csv(extremes.out);
    a.forces = Csv(forces.out);
    return a;
}

class AlongMembers : public ::testing::TestWithParam<Program> {};

// Cases 2 to 5 are, in order, a uniform load on the whole span, a uniform load of length 3
// starting at x = 1, a load rising linearly from zero at node 1 to W at node 2, and a point load
// at x = 2. Extremes, their positions and the midspan deflections are compared with hand formulas.
TEST_P(AlongMembers, SimplySupportedBeamsMeetTheirClosedForms)
{
    const Program& p = GetParam();
    // With toward = 1 the cell holds -10, with toward = -1 it holds 10; both push the beam the
    // same way, so one set of expected signs serves all programs.
    const double s = -p.toward;   // the intensity giving W towards -z
    const std::vector<Json> cases = {
        {{{"element", 1}, {"cells", LoadCells(p, {s * W})}}},
        {{{"element", 1}, {"cells", LoadCells(p, {s * W, 1, 3})}}},
        {{{"element", 1}, {"cells", LoadCells(p, {0, s * W, 0, 6})}}},
        {{{"element", 1}, {"cells", LoadCells(p, {s * W, 2})}}},
    };
    const Analysed a = Analyse(Model(p, 1, p.property, nullptr, p.pinned, p.roller, cases));
    ASSERT_FALSE(a.along.empty());

    // Shear at node 1: the reaction, by statics in every program.
    EXPECT_NEAR(a.At("2", 1, 0.0, "Fz"), -W * L / 2 * 1.0, 1e-9);
    // The reaction at node 1 is 10 * 4 / 6 = 6.667, so Fz steps from -6.667 to 3.333 at the load,
    // a jump of W.
    EXPECT_NEAR(a.At("5", 1, 2.0, "Fz", true) - a.At("5", 1, 2.0, "Fz"), W, 1e-9) << "two rows at a point load";
    const double EI = E * I;
    if (p.beam) {
        // For case 3 the reaction is 30 * 3.5 / 6 = 17.5, shear vanishes at 1 + 17.5 / 10 = 2.75,
        // and the moment there is 17.5 * 2.75 - 10 * 1.75² / 2 = 32.8125. Case 4 has half the
        // midspan deflection of case 2, since the triangle and its mirror image add up to the
        // uniform load.
        const struct {
            const char* lc;
            double moment, at, midDeflection;
        } expected[] = {
            {"2", W * L * L / 8, L / 2, -5 * W * std::pow(L, 4) / (384 * EI)},
            {"3", 32.8125, 2.75, NAN},
            {"4", W * L * L / (9 * std::sqrt(3.0)), L / std::sqrt(3.0), -5 * W * std::pow(L, 4) / (768 * EI)},
            {"5", W * 2 * 4 / L, 2.0, -W * 2 * 3 * (2 * L * 3 - 9 - 4) / (6 * L * EI)},
        };
        for (const auto& c : expected) {
            SCOPED_TRACE(c.lc);
            const auto [moment, at] = a.Max(c.lc, p.moment);
            EXPECT_NEAR(moment, c.moment, 1e-9 * c.moment);
            EXPECT_NEAR(at, c.at, 1e-6);
            // NaN in the table marks a case whose midspan deflection is not checked.
            if (!std::isnan(c.midDeflection)) {
                EXPECT_NEAR(a.At(c.lc, 1, L / 2, "dz"), c.midDeflection, 1e-6 * std::abs(c.midDeflection));
            }
        }
    } else {
        // A pin member: its movements are the chord, its supports hold it.
        EXPECT_NEAR(a.At("2", 1, L / 2, "dz"), 0.0, 1e-9);
    }
}

// Compares two tables of one analysis with each other, so no closed form is needed and the
// direction of W does not matter. Case 2 puts two loads on the same element, so their effects must
// be summed in both tables.
TEST_P(AlongMembers, EveryEndIsTheEndForceOfTheResultsFile)
{
    const Program& p = GetParam();
    const std::vector<Json> cases = {
        {{{"element", 1}, {"cells", LoadCells(p, {W, 1, 2, 0.5, 1, 1})}}, {{"element", 1}, {"cells", LoadCells(p, {W, 1.5})}}},
        {{{"element", 1}, {"cells", LoadCells(p, {W, 2, 0, 6})}}},
    };
    // One "D" for each support cell the program has, three for rigid2d and two for pin2d, so node
    // 1 is held in every direction.
    const Json fixed = Json(std::vector<std::string>(p.pinned.size(), "D"));
    const Analysed a = Analyse(Model(p, 1, p.property, nullptr, fixed, p.roller, cases));
    ASSERT_FALSE(a.forces.empty());
    for (const auto& end : a.forces) {
        const int element = std::stoi(end.at("element"));
        for (const auto& [name, value] : end) {
            // Picks the columns named by a letter, an axis and an end: "Fz2" is Fz at node 2.
            // Names such as "case" and "element" fall out by their length.
            if (name.size() != 3 || (name[0] != 'F' && name[0] != 'M')) continue;
            const std::string column = name.substr(0, 2);
            const bool second = name[2] == '2';
            // Node 1 is read from the first row at x = 0 and node 2 from the last at x = L, the
            // outermost rows if a position occurs twice.
            const double along = a.At(end.at("case"), element, second ? L : 0.0, column, second);
            // The force inside the member at node 1 is the end force with its sign turned, while
            // at node 2 the signs agree. Under a uniform load on simple supports Fz runs from -30
            // to 30, with an end force of 30 at both nodes. The match is exact, not within a
            // tolerance.
            EXPECT_EQ(along, second ? std::stod(value) : -std::stod(value)) << "case " << end.at("case") << " element "
                                                                             << element << " " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AlongMembers, ::testing::ValuesIn(Programs), test::CaseName());

const Program& Rigid2d() { return Programs[0]; }

// Works on rigid2d alone, whose toward is 1, so a load of -W is already towards -z and needs no
// sign factor.
TEST(AlongMember, FixedBeamEndFixityTaperAndAxialLoad)
{
    const Program& p = Rigid2d();
    const double EI = E * I;
    // Fixed at both ends; the second case has the member hinged at node 1
    // by its ratio.
    {
        const Json fixed = {"D", "D", "D"};
        const Analysed a = Analyse(Model(p, 1, p.property, nullptr, fixed, fixed,
                                         {{{{"element", 1}, {"cells", LoadCells(p, {-W})}}}}));
        // The supports' penalty lets the ends turn by a few parts in 1E9.
        EXPECT_NEAR(a.Max("2", "My").first, W * L * L / 24, 1e-7 * W * L * L);
        // The end moments are -10 * 36 / 12 = -30 and the midspan moment 15, so Max finds the span
        // and Min the supports.
        EXPECT_NEAR(a.Min("2", "My").first, -W * L * L / 12, 1e-7 * W * L * L);
        EXPECT_NEAR(a.At("2", 1, L / 2, "dz"), -W * std::pow(L, 4) / (384 * EI), 1e-6 * W * std::pow(L, 4) / (384 * EI));
        // A ratio of "0" at node 1 and a blank at node 2 make a propped cantilever. Its largest
        // moment is 9 * 360 / 128 = 25.3125 at x = 2.25 from the hinge, and the fixed end carries
        // -45.
        const Analysed hinged = Analyse(Model(p, 1, p.property, Json{"0", ""}, fixed, fixed,
                                              {{{{"element", 1}, {"cells", LoadCells(p, {-W})}}}}));
        EXPECT_NEAR(hinged.Max("2", "My").first, 9 * W * L * L / 128, 1e-7 * W * L * L);
        EXPECT_NEAR(hinged.Max("2", "My").second, 3 * L / 8, 1e-6);
        EXPECT_NEAR(hinged.Min("2", "My").first, -W * L * L / 8, 1e-7 * W * L * L);
        EXPECT_NEAR(hinged.At("2", 1, L / 2, "dz"), -W * std::pow(L, 4) / (192 * EI), 1e-6 * W * std::pow(L, 4) / (192 * EI));
    }
    // A tapered member, I from 110 at node 1 to 440 at node 2 through the
    // third points (in units that give the cells their digits), against
    // sixty prismatic pieces of it.
    {
        const std::array<double, 4> given = {110, 200, 300, 440};
        Json tapered = p.property;
        for (size_t k = 0; k < 4; ++k) tapered[3 + k] = Cell(given[k], "%.4f");
        const auto taperI = [&](double x) {
            const double t = x / (L / 3);
            // The limit of 2 keeps x = L, where t is 3, in the last interval; without it given[k +
            // 1] would be read past the end.
            const size_t k = std::min<size_t>(2, static_cast<size_t>(t));
            return given[k] + (given[k + 1] - given[k]) * (t - static_cast<double>(k));
        };
        const std::vector<Json> load = {{{{"element", 1}, {"cells", LoadCells(p, {-W})}}}};
        const Analysed one = Analyse(Model(p, 1, tapered, nullptr, p.pinned, p.roller, load));
        const int pieces = 60;
        Json properties = Json::array();
        // One load case, to which the loop adds a load for each piece; the uniform load must cover
        // all sixty to equal that of the single member.
        std::vector<Json> loads(1, Json::array());
        for (int e = 1; e <= pieces; ++e) {
            Json cells = p.property;
            cells[3] = Cell(taperI((e - 0.5) * L / pieces), "%.4f");
            properties.push_back(cells);
            loads[0].push_back({{"element", e}, {"cells", LoadCells(p, {-W})}});
        }
        const Analysed divided = Analyse(Model(p, pieces, properties, nullptr, p.pinned, p.roller, loads));
        // Each model's supports give way by their own penalty: the
        // deflections are taken from the chord.
        const double mid = divided.At("2", pieces / 2, L / pieces, "dz") -
                           (divided.At("2", 1, 0.0, "dz") + divided.At("2", pieces, L / pieces, "dz")) / 2;
        const double along = one.At("2", 1, L / 2, "dz") - (one.At("2", 1, 0.0, "dz") + one.At("2", 1, L, "dz")) / 2;
        // Half a percent allows for replacing the smooth taper by steps.
        EXPECT_NEAR(along, mid, 0.005 * std::abs(mid));
        // The beam is statically determinate, so the moment stays 10 * 36 / 8 = 45 whatever the
        // taper.
        EXPECT_NEAR(one.Max("2", "My").first, W * L * L / 8, 1e-9);
    }
    // A load along the member: the axial force falls linearly to the free end.
    {
        // Node 2 is held across the member but free along it, so node 1 alone takes the axial
        // load.
        const Json holds = {"D", "D", "D"}, free = {"", "D", ""};
        // The area is the third property cell of rigid2d, "9.3E-03"; the two must stay equal.
        const double EA = E * 9.3E-03;
        const Analysed a = Analyse(Model(p, 1, p.property, nullptr, holds, free,
                                         {{{{"element", 1}, {"cells", LoadCells(p, {W, 0, L, 0, 0, 0, M_PI / 2})}}}}));
        EXPECT_NEAR(a.At("2", 1, 0.0, "Fx"), -W * L, 1e-9);
        EXPECT_NEAR(a.At("2", 1, L / 2, "Fx"), -W * L / 2, 1e-9);
        EXPECT_NEAR(a.At("2", 1, L, "Fx"), 0.0, 1e-9);
        // The load acts towards node 1, hence the negative sign. The shortening up to midspan is
        // the integral of W * (L - x) / EA from 0 to 3, which is 135 / EA.
        EXPECT_NEAR(a.At("2", 1, L / 2, "dx"), -W * (L * L / 2 - L * L / 8) / EA, 1e-6 * W * L * L / EA);
    }
}

}  // namespace

namespace {

// Of the PORTAL example: its combinations' tables, the envelope over them,
// and the JSON and HDF5 of both tables.
TEST(AlongMembers, CombinationsEnvelopesAndEveryFormat)
{
    test::TempDirectory dir;
    // Examples[2] has to be the PORTAL job, since the commands below call it by that name.
    test::CopyExample(test::Examples[2], dir.path);
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const Outcome first = Vardo(dir, "results PORTAL --table along --stations 5 --combination 1*1.5+2*1.5");
    const Outcome second = Vardo(dir, "results PORTAL --table along --stations 5 --combination '2*-1'");
    const Outcome envelope = Vardo(dir, "results PORTAL --table along --stations 5 --envelope 1*1.5+2*1.5 '2*-1'");
    ASSERT_EQ(envelope.code, 0) << envelope.err;
    const Rows a = Csv(first.out), b = Csv(second.out), both = Csv(envelope.out);
    // The envelope's rows hold the positions of both; where a position is
    // in each combination's own table, max and min are theirs.
    const auto keyed = [](const Rows& rows, size_t begin, size_t end) {
        std::map<std::string, std::map<std::string, std::string>> byKey;
        for (size_t r = begin; r < end; ++r) {
            std::string key = rows[r].at("element") + "@" + rows[r].at("x");
            while (byKey.count(key)) key += "'";
            byKey[key] = rows[r];
        }
        return byKey;
    };
    // The first half of the envelope's rows holds the maxima and the second half the minima, so
    // the count must be even for the split below to be right.
    ASSERT_EQ(both.size() % 2, 0u);
    const auto ka = keyed(a, 0, a.size()), kb = keyed(b, 0, b.size());
    const auto kmax = keyed(both, 0, both.size() / 2), kmin = keyed(both, both.size() / 2, both.size());
    size_t compared = 0;
    for (const auto& [key, row] : ka) {
        // A position found in one combination's table alone has no partner to take a maximum with,
        // so it is passed over.
        if (!kb.count(key)) continue;
        ++compared;
        for (const auto& [name, value] : row) {
            if (name == "case" || name == "element" || name == "x") continue;
            const double x = std::stod(value), y = std::stod(kb.at(key).at(name));
            EXPECT_EQ(std::stod(kmax.at(key).at(name)), std::max(x, y)) << key << " " << name;
            EXPECT_EQ(std::stod(kmin.at(key).at(name)), std::min(x, y)) << key << " " << name;
        }
    }
    // Guards against the loop passing because hardly any keys matched: four members at five
    // stations give at least 20.
    EXPECT_GE(compared, 4 * 5u) << "every member's five stations";
    // The extremes of one combination lie in its along table.
    const Rows extremes = Csv(Vardo(dir, "results PORTAL --table extremes --combination '2*-1'").out);
    ASSERT_FALSE(extremes.empty());
    // Compares the text of the cells, so position and value must be printed alike in both tables.
    // The along table was asked for five stations and the extremes for none, so the along table
    // must carry the extreme positions besides its stations.
    for (const auto& e : extremes) {
        bool found = false;
        for (const auto& row : b)
            found = found || (row.at("element") == e.at("element") && row.at("x") == e.at("xmax") &&
                              row.at(e.at("component")) == e.at("max"));
        EXPECT_TRUE(found) << e.at("element") << " " << e.at("component");
    }

    // A single station cannot span a member; the command is expected to refuse it with exit code
    // 1.
    EXPECT_EQ(Vardo(dir, "results PORTAL --table along --stations 1").code, 1);
    ASSERT_EQ(Vardo(dir, "results PORTAL --table along --format hdf5 -o along.h5").code, 0);
    ASSERT_EQ(Vardo(dir, "results PORTAL --table extremes --format hdf5 -o extremes.h5").code, 0);
    // Placed after the envelope, extremes and HDF5 checks, so those still run where the Python
    // module is absent.
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    for (const char* table : {"along", "extremes"}) {
        const Outcome json = Vardo(dir, std::string("results PORTAL --format json --table ") + table);
        ASSERT_EQ(json.code, 0);
        test::WriteText(dir.path / "results.json", json.out);
        // An invalid document makes validate raise, Python then exits with a nonzero status, and
        // that status is the check.
        const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                                  "json.load(open(sys.argv[2])))' '" + dir.File("results.json") + "' '" VARDO_SOURCE_DIR
                                  "/schemas/results.schema.json'";
        EXPECT_EQ(std::system(check.c_str()), 0) << table;
    }
}

}  // namespace

namespace {

// vardo analyse MODEL.json writes the tables too: on the programs' solver
// the same as vardo results of the job, in memory from its own end forces.
TEST(AlongMembers, AnalyseWritesThemOnEitherSolver)
{
    const Program& p = Programs[0];
    // Two members of length 3, a point load at x = 1 on the first and a uniform load on the
    // second, so the middle node joins two differently loaded elements.
    const Json model = Model(p, 2, p.property, nullptr, p.pinned, p.roller,
                             {{{{"element", 1}, {"cells", LoadCells(p, {-W, 1})}}, {{"element", 2}, {"cells", LoadCells(p, {-W})}}}});
    test::TempDirectory dir;
    test::WriteText(dir.path / "m.json", model.dump());
    ASSERT_EQ(Vardo(dir, "import m.json M").code, 0);
    ASSERT_EQ(Vardo(dir, "analyse M").code, 0);
    // Compares the whole output as text, so column order, row order and digits must agree as well
    // as the values.
    EXPECT_EQ(Vardo(dir, "analyse m.json --table along --format csv --stations 7").out,
              Vardo(dir, "results M --table along --format csv --stations 7").out);
    const Outcome along = Vardo(dir, "analyse m.json --solver sparse --table along --format csv");
    ASSERT_EQ(along.code, 0) << along.err;
    const Rows rows = Csv(along.out), forces = Csv(Vardo(dir, "analyse m.json --solver sparse --table forces --format csv").out);
    // Makes sure the loop below has rows to check.
    ASSERT_EQ(forces.size(), 4u);
    for (const auto& end : forces) {
        const std::string lc = end.at("case"), element = end.at("element");
        // The first and last matching rows are taken as the two ends of the member, which relies
        // on the table listing positions from node 1 to node 2. The pointers stay valid because
        // rows is const.
        const Rows::value_type* first = nullptr;
        const Rows::value_type* last = nullptr;
        for (const auto& row : rows)
            if (row.at("case") == lc && row.at("element") == element) {
                if (first == nullptr) first = &row;
                last = &row;
            }
        ASSERT_NE(first, nullptr);
        for (const char* name : {"Fx", "Fz", "My"}) {
            // The sign turns at node 1 and not at node 2, the same convention as in the test of
            // every end above.
            EXPECT_EQ(std::stod(first->at(name)), -std::stod(end.at(name + std::string("1")))) << lc << " " << element << name;
            EXPECT_EQ(std::stod(last->at(name)), std::stod(end.at(name + std::string("2")))) << lc << " " << element << name;
        }
    }
}

}  // namespace
