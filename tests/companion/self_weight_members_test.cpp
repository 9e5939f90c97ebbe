// vardo analyse --self-weight members: each member's weight along it with
// its fixed-end forces, against the closed forms of a member fixed at both
// ends, in every program; and a job analysed so keeps its results file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/file_contents.h"

namespace {

using test::Outcome;
using test::Vardo;
using Json = nlohmann::json;

// A member from the origin to (3, 4) in the program's vertical plane (X-Y
// in grid2d, where the weight is across it whole), 5 long, fixed at both
// ends. Soft, so that the penalty of the supports stays far below 1e-9.
struct Program {
    const char* name;
    Json end;             // node 2's co-ordinate cells
    Json property;        // E ... with Density 78.5 and A 0.01
    int freedoms, ratios;
    double across;        // the part of the weight across the member
    const char* moment;   // the bending moment's column; empty for a bar
};

const Program Programs[] = {
    {"rigid2d", {"3", "4"}, {"1000", "78.5", "0.01", "0.02", "", "", ""}, 3, 2, 0.6, "My"},
    {"grid2d", {"3", "4"}, {"1000", "400", "78.5", "0.01", "0.03", "0.02", "", "", ""}, 3, 2, 1.0, "My"},
    {"rigid3d", {"3", "0", "4"}, {"1000", "400", "78.5", "0.01", "0.03", "0.02", "", "", "", "0.05", "", "", ""}, 6, 4,
     0.6, "My"},
    {"pin2d", {"3", "4"}, {"1000", "78.5", "0.01"}, 2, 0, 0.6, ""},
    {"pin3d", {"3", "0", "4"}, {"1000", "78.5", "0.01"}, 3, 0, 0.6, ""},
};

constexpr double L = 5.0, Weight = 78.5 * 0.01, EI = 1000 * 0.02;

Json Model(const Program& p)
{
    Json origin = Json::array();
    for (size_t k = 0; k < p.end.size(); ++k) origin.push_back("0");
    Json element = {{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}};
    if (p.ratios > 0) element["ratios"] = std::vector<std::string>(static_cast<size_t>(p.ratios), "");
    const Json fixed = std::vector<std::string>(static_cast<size_t>(p.freedoms), "D");
    return {{"program", p.name},
            {"nodes", {{{"node", 1}, {"cells", origin}}, {{"node", 2}, {"cells", p.end}}}},
            {"elements", {element}},
            {"properties", {{{"property", 1}, {"cells", p.property}}}},
            {"supports", {{{"node", 1}, {"cells", fixed}}, {{"node", 2}, {"cells", fixed}}}}};
}

using Rows = std::vector<std::map<std::string, double>>;

class SelfWeightOnMembers : public ::testing::TestWithParam<Program> {};

TEST_P(SelfWeightOnMembers, FixedMemberTakesWL2Over12AndItsWeight)
{
    const Program& p = GetParam();
    test::TempDirectory dir;
    test::WriteText(dir.path / "m.json", Model(p).dump());
    const auto table = [&](const std::string& name) {
        const Outcome run = Vardo(dir, "analyse m.json --self-weight members --format csv --table " + name);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find("--self-weight members, beyond the programs' rules; analysed on the sparse solver"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(test::InEquilibrium(run.err));
        return test::CsvNumbers(run.out);
    };
    const double w = Weight, across = Weight * p.across;

    // Each end holds half the weight, upwards; nothing sideways.
    const Rows reactions = table("reactions");
    ASSERT_EQ(reactions.size(), 2u);
    for (const auto& r : reactions) {
        EXPECT_NEAR(r.at("Rz"), w * L / 2, 1e-9 * w * L);
        if (r.count("Rx")) {
            EXPECT_NEAR(r.at("Rx"), 0.0, 1e-9 * w * L);
        }
    }
    const Rows forces = table("forces");
    ASSERT_EQ(forces.size(), 1u);
    const auto& f = forces[0];
    if (*p.moment == '\0') {
        // A bar: its transverse end forces are the shares of the weight across it.
        EXPECT_NEAR(std::abs(f.at("Fz1")), across * L / 2, 1e-9 * w * L);
        return;
    }
    const std::string m = p.moment;
    EXPECT_NEAR(std::abs(f.at(m + "1")), across * L * L / 12, 1e-9 * across * L * L);
    EXPECT_NEAR(f.at(m + "2"), -f.at(m + "1"), 1e-9 * across * L * L);
    EXPECT_NEAR(std::abs(f.at("Fz1")), across * L / 2, 1e-9 * w * L);

    // Along the member: the cut's moment at mid-span is half that at node 1
    // (minus the end moment), of the other sign, and the member sags by
    // wL^4/384EI there.
    const Rows along = table("along");
    bool seen = false;
    for (const auto& r : along)
        if (std::abs(r.at("x") - L / 2) < 1e-12) {
            seen = true;
            EXPECT_NEAR(r.at(m), f.at(m + "1") / 2, 1e-9 * across * L * L);
            EXPECT_NEAR(std::abs(r.at("dz")), across * std::pow(L, 4) / (384 * EI), 1e-6 * across * std::pow(L, 4) / EI);
        }
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, SelfWeightOnMembers, ::testing::ValuesIn(Programs),
                         [](const ::testing::TestParamInfo<Program>& named) { return std::string(named.param.name); });

// A job analysed with the weight on its members is analysed in memory: its
// results file, which the programs read as theirs, stays as it was, and the
// results written say which rule they were found by.
TEST(SelfWeightOnMembers, JobKeepsItsResultsFile)
{
    test::TempDirectory dir;
    test::CopyExample({"rigid2d_BEAM", "rigid2d", "BEAM", 2}, dir.path);
    ASSERT_EQ(Vardo(dir, "analyse BEAM").code, 0);
    const std::string before = test::FileText(dir.File("BEAM.R1"));
    const std::string header = test::FileText(dir.File("BEAM.G1"));

    const Outcome run = Vardo(dir, "analyse BEAM --self-weight members");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("its results file is left as it was"), std::string::npos) << run.err;
    const Json written = Json::parse(run.out);
    EXPECT_EQ(written["selfWeight"], "members");
    EXPECT_EQ(test::FileText(dir.File("BEAM.R1")), before);
    EXPECT_EQ(test::FileText(dir.File("BEAM.G1")), header);
    EXPECT_EQ(Json::parse(Vardo(dir, "results BEAM --format json").out)["selfWeight"], "nodes");

    const Outcome frontal = Vardo(dir, "analyse BEAM --self-weight members --solver frontal");
    EXPECT_EQ(frontal.code, 1);
    EXPECT_NE(frontal.err.find("beyond the programs' frontal solver"), std::string::npos) << frontal.err;
}

}  // namespace
