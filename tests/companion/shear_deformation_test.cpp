// Members whose property gives shear areas (Timoshenko members), analysed
// by vardo analyse in memory, against the closed forms of a cantilever and
// a beam fixed at both ends in each bending plane of each program, and a
// portal frame worked by hand; and the models such members are refused in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/companion_run.h"

namespace {

using test::Outcome;
using test::Vardo;
using Json = nlohmann::json;

// Soft members, so that the supports' penalty stays far below 1e-9 of the
// movements.
constexpr double E = 100, G = 40;

// One bending plane of one program: a beam along X, loaded across it.
struct Plane {
    const char* name;
    const char* program;
    int coordinates, freedoms, ratios, loadCells;
    Json property;              // its cells and shear areas
    double I, As;               // of this plane
    int across;                 // the node-load cell of the force across the beam (0-based)
    const char* move;           // the movement across it
    const char* turn;           // the rotation that goes with it
    std::vector<std::string> load;   // the element-load cells of a uniform load across it, its intensity w
};

const Plane Planes[] = {
    {"rigid2d", "rigid2d", 2, 3, 2, 7,
     {{"cells", {"100", "1", "2", "3", "", "", ""}}, {"shearAreas", {{"z", 0.5}}}, {"shearModulus", G}}, 3, 0.5, 1, "dz",
     "ry", {"w"}},
    {"grid2d", "grid2d", 2, 3, 2, 7, {{"cells", {"100", "40", "1", "2", "5", "3", "", "", ""}}, {"shearAreas", {{"z", 0.5}}}},
     3, 0.5, 0, "dz", "ry", {"w"}},
    {"rigid3d_z", "rigid3d", 3, 6, 4, 8,
     {{"cells", {"100", "40", "1", "2", "5", "3", "", "", "", "7", "", "", ""}}, {"shearAreas", {{"y", 0.8}, {"z", 0.5}}}}, 3,
     0.5, 2, "dz", "ry", {"w"}},
    // A load along local y: phi of 90 degrees to the cell's digits, which
    // leaves 3E-7 of it along z.
    {"rigid3d_y", "rigid3d", 3, 6, 4, 8,
     {{"cells", {"100", "40", "1", "2", "5", "3", "", "", "", "7", "", "", ""}}, {"shearAreas", {{"y", 0.8}, {"z", 0.5}}}}, 7,
     0.8, 1, "dy", "rz", {"w", "", "", "", "", "", "", "1.570796"}},
};

std::string Text(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Nodes at the given x, members between neighbours, the property on every
// member, and the supports and load cases given.
Json Beam(const Plane& p, const std::vector<double>& xs, const Json& supports, const Json& cases)
{
    Json m = {{"program", p.program}, {"supports", supports}, {"loadCases", cases}};
    for (size_t n = 0; n < xs.size(); ++n) {
        Json cells = std::vector<std::string>(static_cast<size_t>(p.coordinates), "0");
        cells[0] = Text(xs[n]);
        m["nodes"].push_back({{"node", n + 1}, {"cells", cells}});
    }
    for (size_t e = 1; e < xs.size(); ++e)
        m["elements"].push_back({{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1},
                                 {"ratios", std::vector<std::string>(static_cast<size_t>(p.ratios), "")}});
    Json property = p.property;
    property["property"] = 1;
    m["properties"] = {property};
    return m;
}

Json Fixed(const Plane& p, int node) { return {{"node", node}, {"cells", std::vector<std::string>(static_cast<size_t>(p.freedoms), "D")}}; }

// A node load of P across the beam at node.
Json NodeLoad(const Plane& p, int node, double P)
{
    Json cells = std::vector<std::string>(static_cast<size_t>(p.freedoms), "0");
    cells[static_cast<size_t>(p.across)] = Text(P);
    return {{"node", node}, {"cells", cells}};
}

// A uniform load of w across the beam on element.
Json UniformLoad(const Plane& p, int element, double w)
{
    Json cells = std::vector<std::string>(static_cast<size_t>(p.loadCells), "");
    for (size_t k = 0; k < p.load.size(); ++k) cells[k] = p.load[k] == "w" ? Text(w) : p.load[k];
    return {{"element", element}, {"cells", cells}};
}

using Rows = std::vector<std::map<std::string, double>>;

// vardo analyse of the model, one table as CSV.
Rows Analysed(const Json& model, const std::string& table)
{
    test::TempDirectory dir;
    test::WriteText(dir.path / "m.json", model.dump());
    const Outcome run = Vardo(dir, "analyse m.json --format csv --table " + table);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("properties/0/shearAreas: shear areas, which the job files cannot hold; analysed on the sparse solver"),
              std::string::npos)
        << run.err;
    return test::CsvNumbers(run.out);
}

const std::map<std::string, double>& Row(const Rows& rows, const std::string& key, double value, double lc)
{
    for (const auto& row : rows)
        if (row.at("case") == lc && std::abs(row.at(key) - value) < 1e-12) return row;
    static const std::map<std::string, double> none;
    ADD_FAILURE() << key << " " << value << " of case " << lc << " not found";
    return none;
}

double At(const std::map<std::string, double>& row, const std::string& column)
{
    return row.count(column) ? row.at(column) : NAN;
}

class ShearDeformation : public ::testing::TestWithParam<Plane> {};

// Tip movements of a cantilever 4 long, fixed at node 1: case 2 a tip load
// P, case 3 a uniform load w. Bending alone gives PL^3/3EI and wL^4/8EI;
// the shear adds PL/GAs and wL^2/2GAs; the tip's rotation has no shear term.
TEST_P(ShearDeformation, CantileverTip)
{
    const Plane& p = GetParam();
    constexpr double L = 4, P = 10, w = 3;
    const double EI = E * p.I, GA = G * p.As;
    const Json cases = {{{"case", 2}, {"nodeLoads", Json::array({NodeLoad(p, 2, P)})}}, {{"case", 3}, {"elementLoads", Json::array({UniformLoad(p, 1, w)})}}};
    const Rows moves = Analysed(Beam(p, {0, L}, Json::array({Fixed(p, 1)}), cases), "displacements");
    const struct {
        double lc, move, turn;
    } expected[] = {
        {2, P * std::pow(L, 3) / (3 * EI) + P * L / GA, P * L * L / (2 * EI)},
        {3, w * std::pow(L, 4) / (8 * EI) + w * L * L / (2 * GA), w * std::pow(L, 3) / (6 * EI)},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.lc);
        const auto& tip = Row(moves, "node", 2, c.lc);
        EXPECT_NEAR(std::abs(At(tip, p.move)), c.move, 1e-9 * c.move);
        EXPECT_NEAR(std::abs(At(tip, p.turn)), c.turn, 1e-9 * c.turn);
    }
}

// A beam 4 long fixed at both ends, of two members: case 2 a load P at
// mid-span, which sags by PL^3/192EI + PL/4GAs with end moments PL/8; case
// 3 a uniform load w, whose end moments wL^2/12 shear deformation leaves
// as they are, sagging by wx^2(L-x)^2/24EI + wx(L-x)/2GAs along the beam.
TEST_P(ShearDeformation, FixedFixedBeam)
{
    const Plane& p = GetParam();
    constexpr double L = 4, P = 10, w = 3;
    const double EI = E * p.I, GA = G * p.As;
    const Json cases = {{{"case", 2}, {"nodeLoads", Json::array({NodeLoad(p, 2, P)})}},
                        {{"case", 3}, {"elementLoads", {UniformLoad(p, 1, w), UniformLoad(p, 2, w)}}}};
    const Json model = Beam(p, {0, L / 2, L}, Json::array({Fixed(p, 1), Fixed(p, 3)}), cases);

    const Rows moves = Analysed(model, "displacements");
    const auto& mid = Row(moves, "node", 2, 2);
    const double sag = P * std::pow(L, 3) / (192 * EI) + P * L / (4 * GA);
    EXPECT_NEAR(std::abs(At(mid, p.move)), sag, 1e-9 * sag);

    const Rows forces = Analysed(model, "forces");
    const std::string moment = std::string("M") + (p.turn[1] == 'z' ? "z" : "y");
    EXPECT_NEAR(std::abs(At(Row(forces, "element", 1, 2), moment + "1")), P * L / 8, 1e-9 * P * L);
    EXPECT_NEAR(std::abs(At(Row(forces, "element", 1, 3), moment + "1")), w * L * L / 12, 1e-9 * w * L * L);

    const Rows along = Analysed(model, "along");
    const auto sagAt = [&](double x) { return w * x * x * (L - x) * (L - x) / (24 * EI) + w * x * (L - x) / (2 * GA); };
    for (const double x : {0.4, 1.0, 2.0}) {
        SCOPED_TRACE(x);
        double found = NAN;
        for (const auto& row : along)
            if (row.at("case") == 3 && row.at("element") == 1 && std::abs(row.at("x") - x) < 1e-12) found = At(row, p.move);
        EXPECT_NEAR(std::abs(found), sagAt(x), 1e-9 * sagAt(L / 2));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlane, ShearDeformation, ::testing::ValuesIn(Planes),
                         [](const ::testing::TestParamInfo<Plane>& named) { return std::string(named.param.name); });

// A rigid2d portal frame, pinned at node 1 and on a roller at node 4, so
// that it is statically determinate: columns 1-2 and 4-3 of height h = 3,
// the beam 2-3 of span b = 4, a load H = 10 along +X at node 2.
//
// Reactions: node 1 -H along X and -Hh/b along Z, node 4 +Hh/b along Z.
// Internal forces per unit H (the unit load at node 2 gives the same):
//   left column, y up from node 1: M = y, V = 1, N = +h/b (tension);
//   beam, x from node 2: M = h(b - x)/b, V = h/b, N = 0 (nothing holds the
//   part right of a cut sideways);
//   right column: M = 0, V = 0, N = -h/b.
// The unit-load method, sway of node 2 along X:
//   d/H = int M^2/EI + int V^2/GAs + int N^2/EA
//       = h^3/3EIc + h^2 b/3EIb + h/GAsc + h^2/(b GAsb) + 2 h^3/(b^2 EAc)
// with the columns' Ic = 3, Asc = 0.5, the beam's Ib = 5, Asb = 0.8, A = 2,
// E = 100, G = 40: 0.03 + 0.024 + 0.15 + 0.0703125 + 0.016875 = 0.2911875.
TEST(ShearDeformation, PortalFrameByTheUnitLoadMethod)
{
    const Json model = {
        {"program", "rigid2d"},
        {"nodes", {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"0", "3"}}},
                   {{"node", 3}, {"cells", {"4", "3"}}}, {{"node", 4}, {"cells", {"4", "0"}}}}},
        {"elements", {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}},
                      {{"element", 2}, {"node1", 2}, {"node2", 3}, {"property", 2}, {"family", 1}, {"ratios", {"", ""}}},
                      {{"element", 3}, {"node1", 4}, {"node2", 3}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}}},
        {"properties",
         {{{"property", 1}, {"cells", {"100", "1", "2", "3", "", "", ""}}, {"shearAreas", {{"z", 0.5}}}, {"shearModulus", G}},
          {{"property", 2}, {"cells", {"100", "1", "2", "5", "", "", ""}}, {"shearAreas", {{"z", 0.8}}}, {"shearModulus", G}}}},
        {"supports", {{{"node", 1}, {"cells", {"D", "D", ""}}}, {{"node", 4}, {"cells", {"", "D", ""}}}}},
        {"loadCases", {{{"case", 2}, {"nodeLoads", {{{"node", 2}, {"cells", {"10", "0", "0"}}}}}}}},
    };
    constexpr double h = 3, b = 4, H = 10;
    const double sway = H * (std::pow(h, 3) / (3 * E * 3) + h * h * b / (3 * E * 5) + h / (G * 0.5) +
                             h * h / (b * G * 0.8) + 2 * std::pow(h, 3) / (b * b * E * 2));
    EXPECT_NEAR(sway, 2.911875, 1e-12);
    const Rows moves = Analysed(model, "displacements");
    EXPECT_NEAR(At(Row(moves, "node", 2, 2), "dx"), sway, 1e-9 * sway);
    EXPECT_NEAR(At(Row(moves, "node", 3, 2), "dx"), sway, 1e-9 * sway);
}

// What a model with shear areas is refused for, and where.
TEST(ShearDeformation, RefusedModels)
{
    const Plane& rigid2d = Planes[0];
    const Json beam = Beam(rigid2d, {0, 4}, Json::array({Fixed(rigid2d, 1)}), Json::array());
    const auto with = [&](const std::string& pointer, const Json& value) {
        Json m = beam;
        m[Json::json_pointer(pointer)] = value;
        return m;
    };
    Json unshearedModulus = beam;
    unshearedModulus["properties"][0].erase("shearModulus");
    Json pinned = beam;
    pinned["program"] = "pin2d";
    pinned["elements"][0].erase("ratios");
    pinned["properties"][0]["cells"] = {"100", "1", "2"};
    pinned["properties"][0].erase("shearModulus");
    pinned["supports"][0]["cells"] = {"D", "D"};
    Json grid = Beam(Planes[1], {0, 4}, Json::array({Fixed(Planes[1], 1)}), Json::array());
    Json space = Beam(Planes[2], {0, 4}, Json::array({Fixed(Planes[2], 1)}), Json::array());
    space["properties"][0]["shearAreas"].erase("y");

    const struct {
        const char* what;
        Json model;
        const char* arguments;
        int code;
        const char* told;
    } refused[] = {
        {"pin", pinned, "check m.json", 2, "properties/0/shearAreas: a pin-jointed member has no shear to deform it"},
        {"no modulus", unshearedModulus, "check m.json", 2, "properties/0/shearModulus: not a number above 0"},
        {"modulus beside G", [&] { Json m = grid; m["properties"][0]["shearModulus"] = G; return m; }(), "check m.json", 2,
         "properties/0/shearModulus: the property's G cell gives it"},
        {"one area of two", space, "check m.json", 2, "properties/0/shearAreas/y: not a number above 0"},
        {"area of no plane", with("/properties/0/shearAreas/y", 1), "check m.json", 2,
         "properties/0/shearAreas/y: not a field of the shear areas of a plane member"},
        {"tapered", with("/properties/0/cells", {"100", "1", "2", "3", "4", "5", "6"}), "analyse m.json", 2,
         "Data error (2008) Element 1 Prop No 1: a member with shear areas must be prismatic, and this one is tapered"},
        {"released", with("/elements/0/ratios", {"0", ""}), "check m.json", 2,
         "Data error (2008) Element 1 Prop No 1: a member with shear areas must be rigidly connected at both ends, and this "
         "one has an end fixity ratio of 0"},
        {"import", beam, "import m.json M", 2,
         "properties/0/shearAreas: the job files cannot hold shear areas; vardo analyse reads the JSON model itself"},
        {"frontal", beam, "analyse m.json --solver frontal", 1,
         "properties/0/shearAreas: shear areas, which the job files cannot hold: beyond the programs' frontal solver"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        test::TempDirectory dir;
        test::WriteText(dir.path / "m.json", r.model.dump());
        const Outcome run = Vardo(dir, r.arguments);
        EXPECT_EQ(run.code, r.code) << run.err;
        EXPECT_NE(run.err.find(r.told), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path / "M.G1"));
    }
}

}  // namespace
