/*
 * Builds a regular model as a JSON tree in memory. GenerateModel picks one function by kind; that
 * function fills a Builder with nodes, members, supports and loads, then Model joins these with
 * the property rows into the finished object. Members and loads refer to nodes by a formula, at,
 * bottom or top, so each function must create its nodes in exactly the order its formula counts.
 * GeneratedMembers repeats the member counts in closed form and must change together with the
 * loops.
 */
#include "companion/model/model_generator.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Six significant digits, no trailing zeros: 3.5 gives "3.5", 2.0 gives "2", and 1234567 would be
// rounded to "1.23457e+06".
std::string Cell(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

// Collects the rows of one model. Rows are numbered from 1 in the order they are added, because
// ReadModel refuses a node or element whose number is not its place in the list.
struct Builder {
    Json nodes = Json::array(), elements = Json::array(), supports = Json::array();
    std::vector<Json> elementLoads, nodeLoads;   // per user load case
    // Length of the blank "ratios" list in each element row; 0 leaves the field out.
    int ratios = 0;

    // Case 1 gets no list, so index k stands for case k + 2: three load cases give two lists, for
    // cases 2 and 3. A count of 0 or less gives none. nodeLoads takes its size from elementLoads,
    // which must therefore stay declared first.
    explicit Builder(int cases, int ratioCells) : elementLoads(static_cast<size_t>(std::max(cases - 1, 0)), Json::array()),
                                                  nodeLoads(elementLoads.size(), Json::array()), ratios(ratioCells) {}

    long long Node(std::vector<double> at)
    {
        Json cells = Json::array();
        for (const double x : at) cells.push_back(Cell(x));
        const auto n = static_cast<long long>(nodes.size()) + 1;
        nodes.push_back({{"node", n}, {"cells", cells}});
        return n;
    }
    long long Member(long long a, long long b, int property)
    {
        const auto e = static_cast<long long>(elements.size()) + 1;
        // The family repeats the property number, so members of one property share one family.
        Json row = {{"element", e}, {"node1", a}, {"node2", b}, {"property", property}, {"family", property}};
        if (ratios > 0) row["ratios"] = Json(std::vector<std::string>(static_cast<size_t>(ratios), ""));
        elements.push_back(std::move(row));
        return e;
    }
    void Support(long long n, std::vector<std::string> cells) { supports.push_back({{"node", n}, {"cells", cells}}); }

    Json Model(const char* program, Json properties) const
    {
        Json cases = Json::array();
        for (size_t k = 0; k < elementLoads.size(); ++k) {
            // The entry is written even when it has no loads, since the reader checks each "case"
            // against its place; only empty load lists are dropped.
            Json entry = {{"case", k + 2}};
            if (!elementLoads[k].empty()) entry["elementLoads"] = elementLoads[k];
            if (!nodeLoads[k].empty()) entry["nodeLoads"] = nodeLoads[k];
            cases.push_back(std::move(entry));
        }
        return {{"format", "vardo-model"}, {"version", 1}, {"program", program},
                {"header", {{"jobName", "generated"}, {"jobNumber", ""}}},
                {"nodes", nodes}, {"elements", elements}, {"properties", std::move(properties)},
                {"supports", supports}, {"loadCases", std::move(cases)}};
    }
};

constexpr double Bay = 6.0, Storey = 3.5, Panel = 4.0;

Json Row(int p, std::vector<std::string> cells) { return {{"property", p}, {"cells", std::move(cells)}}; }

Json SpaceFrame(const GeneratorRequest& r)
{
    Builder b(r.LoadCases, 4);
    const int side = r.Bays + 1;
    // With 3 bays side is 4, so at(1, 2, 1) is 16 + 4 + 2 + 1 = 23. Casting level first makes the
    // product of three factors 64-bit.
    const auto at = [&](int level, int i, int j) { return static_cast<long long>(level) * side * side + j * side + i + 1; };
    // Level outermost and i innermost, as at counts them; another nesting would join members to
    // the wrong nodes.
    for (int level = 0; level <= r.Storeys; ++level)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) b.Node({i * Bay, j * Bay, level * Storey});
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) b.Support(at(0, i, j), {"D", "D", "D", "D", "D", "D"});
    for (int level = 1; level <= r.Storeys; ++level) {
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) b.Member(at(level - 1, i, j), at(level, i, j), 1);
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                // Puts the case number as load on one member in every case from 2 up. Columns are
                // made without it and stay unloaded.
                const auto load = [&](long long e) {
                    for (size_t k = 0; k < b.elementLoads.size(); ++k)
                        b.elementLoads[k].push_back({{"element", e}, {"cells", {Cell(static_cast<double>(k + 2)), "", "", "", "", "", "", ""}}});
                };
                // The last node of a line has no neighbour further on, so 4 nodes give 3 beams.
                if (i + 1 < side) load(b.Member(at(level, i, j), at(level, i + 1, j), 2));
                if (j + 1 < side) load(b.Member(at(level, i, j), at(level, i, j + 1), 2));
            }
    }
    for (size_t k = 0; k < b.nodeLoads.size(); ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const std::string p = Cell(static_cast<double>(k + 2));
                // Cases take turns in direction: case 2 (k = 0) puts "2" in the first cell, case 3
                // (k = 1) puts "3" in the second.
                b.nodeLoads[k].push_back({{"node", at(r.Storeys, i, j)},
                                          {"cells", k % 2 == 0 ? Json{p, "", "", "", "", ""} : Json{"", p, "", "", "", ""}}});
            }
    return b.Model("rigid3d", Json::array({Row(1, {"2.1E8", "8.1E7", "78.5", "1.49E-2", "2.1E-6", "2.52E-4", "", "", "", "8.57E-5", "", "", ""}),
                                           Row(2, {"2.1E8", "8.1E7", "78.5", "8.45E-3", "5.1E-7", "2.3E-4", "", "", "", "1.04E-5", "", "", ""})}));
}

Json PlaneFrame(const GeneratorRequest& r)
{
    Builder b(r.LoadCases, 2);
    const int side = r.Bays + 1;
    const auto at = [&](int level, int i) { return static_cast<long long>(level) * side + i + 1; };
    for (int level = 0; level <= r.Storeys; ++level)
        for (int i = 0; i < side; ++i) b.Node({i * Bay, level * Storey});
    for (int i = 0; i < side; ++i) b.Support(at(0, i), {"D", "D", "D"});
    for (int level = 1; level <= r.Storeys; ++level) {
        for (int i = 0; i < side; ++i) b.Member(at(level - 1, i), at(level, i), 1);
        for (int i = 0; i + 1 < side; ++i) {
            // The number is kept because the load rows name the beam by it; here the load is
            // negative, "-2" in case 2.
            const long long e = b.Member(at(level, i), at(level, i + 1), 2);
            for (size_t k = 0; k < b.elementLoads.size(); ++k)
                b.elementLoads[k].push_back({{"element", e}, {"cells", {Cell(-static_cast<double>(k + 2)), "", "", "", "", "", ""}}});
        }
    }
    // Only the first node of the top level is loaded, one row per case.
    for (size_t k = 0; k < b.nodeLoads.size(); ++k)
        b.nodeLoads[k].push_back({{"node", at(r.Storeys, 0)}, {"cells", {Cell(static_cast<double>(k + 2)), "", ""}}});
    return b.Model("rigid2d", Json::array({Row(1, {"2.1E8", "78.5", "1.49E-2", "2.52E-4", "", "", ""}),
                                           Row(2, {"2.1E8", "78.5", "8.45E-3", "2.3E-4", "", "", ""})}));
}

Json Grid(const GeneratorRequest& r)
{
    Builder b(r.LoadCases, 2);
    const int side = r.Bays + 1;
    const auto at = [&](int row, int i) { return static_cast<long long>(row) * side + i + 1; };
    for (int row = 0; row <= r.Storeys; ++row)
        for (int i = 0; i < side; ++i) {
            const long long node = b.Node({i * Bay, row * Bay});
            // One test joined by "or", so a corner node, which lies on two edges, still gets a
            // single support row.
            if (row == 0 || row == r.Storeys || i == 0 || i == r.Bays) b.Support(node, {"D", "", ""});
        }
    const auto load = [&](long long e) {
        for (size_t k = 0; k < b.elementLoads.size(); ++k)
            b.elementLoads[k].push_back({{"element", e}, {"cells", {Cell(static_cast<double>(k + 2)), "", "", "", "", "", ""}}});
    };
    // There is one more line of nodes than rows of bays; the last line has members along it but
    // none leading onward.
    for (int row = 0; row <= r.Storeys; ++row) {
        for (int i = 0; i + 1 < side; ++i) load(b.Member(at(row, i), at(row, i + 1), 1));
        if (row < r.Storeys)
            for (int i = 0; i < side; ++i) load(b.Member(at(row, i), at(row + 1, i), 1));
    }
    return b.Model("grid2d", Json::array({Row(1, {"2.1E8", "8.1E7", "78.5", "8.45E-3", "5.1E-7", "2.3E-4", "", "", ""})}));
}

Json Tower(const GeneratorRequest& r)
{
    Builder b(r.LoadCases, 0);
    const auto at = [](int level, int corner) { return static_cast<long long>(level) * 4 + corner + 1; };
    // Corners run round the square, so c and (c + 1) % 4 are neighbours while 0 and 2 are
    // opposite.
    constexpr double x[] = {0.0, Panel, Panel, 0.0}, y[] = {0.0, 0.0, Panel, Panel};
    for (int level = 0; level <= r.Storeys; ++level)
        for (int c = 0; c < 4; ++c) {
            const long long node = b.Node({x[c], y[c], level * Panel});
            if (level == 0) b.Support(node, {"D", "D", "D"});
        }
    for (int level = 1; level <= r.Storeys; ++level) {
        for (int c = 0; c < 4; ++c) {
            b.Member(at(level - 1, c), at(level, c), 1);                // leg
            // The remainder closes the ring: on level 1, corner 3 (node 8) joins corner 0 (node
            // 5).
            b.Member(at(level, c), at(level, (c + 1) % 4), 2);          // ring
            b.Member(at(level - 1, c), at(level, (c + 1) % 4), 2);      // face diagonal
        }
        // Pin joints give the ring no stiffness against skewing in its own plane; this member
        // does. It is the thirteenth of each storey, after three at each of four corners.
        b.Member(at(level, 0), at(level, 2), 2);                        // plan diagonal
    }
    for (size_t k = 0; k < b.nodeLoads.size(); ++k)
        for (int c = 0; c < 4; ++c)
            b.nodeLoads[k].push_back({{"node", at(r.Storeys, c)}, {"cells", {Cell(static_cast<double>(k + 2)), "", ""}}});
    return b.Model("pin3d", Json::array({Row(1, {"2.1E8", "78.5", "4.0E-3"}), Row(2, {"2.1E8", "78.5", "2.0E-3"})}));
}

Json Truss(const GeneratorRequest& r)
{
    Builder b(r.LoadCases, 0);
    const int panels = r.Storeys;
    // Bottom and top nodes of a panel point numbered in turn, which keeps
    // the programs' front narrow.
    for (int i = 0; i <= panels; ++i) {
        b.Node({i * Panel, 0.0});
        b.Node({i * Panel, Panel});
    }
    // Bottom nodes are odd and top nodes even: at panel point 3 they are 7 and 8.
    const auto bottom = [](int i) { return 2 * static_cast<long long>(i) + 1; };
    const auto top = [](int i) { return 2 * static_cast<long long>(i) + 2; };
    // Four members a panel. The diagonal changes direction at half the length; with 5 panels the
    // middle one, i = 2, still has the first direction as 4 < 5.
    for (int i = 0; i < panels; ++i) {
        b.Member(bottom(i), bottom(i + 1), 1);
        b.Member(top(i), top(i + 1), 1);
        b.Member(bottom(i), top(i), 2);
        // Pratt diagonals run down towards the middle.
        if (2 * i < panels) b.Member(top(i), bottom(i + 1), 2);
        else b.Member(bottom(i), top(i + 1), 2);
    }
    // The loop places a vertical only at the left of each panel, so the last one is added here.
    b.Member(bottom(panels), top(panels), 2);
    b.Support(bottom(0), {"D", "D"});
    b.Support(bottom(panels), {"", "D"});
    // The two supported ends carry no load. Case 2 puts "-20" at each bottom node between them; a
    // single panel has none, and Model then omits "nodeLoads".
    for (size_t k = 0; k < b.nodeLoads.size(); ++k)
        for (int i = 1; i < panels; ++i)
            b.nodeLoads[k].push_back({{"node", bottom(i)}, {"cells", {"", Cell(-10.0 * static_cast<double>(k + 2))}}});
    return b.Model("pin2d", Json::array({Row(1, {"2.1E8", "78.5", "4.0E-3"}), Row(2, {"2.1E8", "78.5", "2.0E-3"})}));
}

}  // namespace

long long GeneratedMembers(const GeneratorRequest& r)
{
    // Widened before multiplying, so the products are formed in 64 bits.
    const long long s = r.Storeys, bays = r.Bays;
    switch (r.Kind) {
        // Columns plus beams in both directions: 10 storeys and 3 bays give 10 * (16 + 24) = 400.
        case GeneratedKind::SpaceFrame: return s * ((bays + 1) * (bays + 1) + 2 * bays * (bays + 1));
        case GeneratedKind::Grid: return (s + 1) * bays + s * (bays + 1);
        case GeneratedKind::PlaneFrame: return s * (2 * bays + 1);
        case GeneratedKind::Tower: return 13 * s;
        case GeneratedKind::Truss: break;
    }
    // The truss, with the closing vertical as the extra one: 10 panels give 41.
    return 4 * s + 1;
}

nlohmann::ordered_json GenerateModel(const GeneratorRequest& request)
{
    switch (request.Kind) {
        case GeneratedKind::SpaceFrame: return SpaceFrame(request);
        case GeneratedKind::Grid: return Grid(request);
        case GeneratedKind::PlaneFrame: return PlaneFrame(request);
        case GeneratedKind::Tower: return Tower(request);
        case GeneratedKind::Truss: break;
    }
    return Truss(request);
}
