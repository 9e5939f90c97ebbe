// vardo buckling: Euler's loads of columns, the closed forms of a stringed
// truss and of portal frames, the same modes from a job and from its JSON
// model in the results schema, and the refusals.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/elastic_buckling.h"
#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

using test::PrintTo;
using test::Vardo;
using test::WriteText;
using Json = nlohmann::json;
using Cells = std::vector<std::string>;

constexpr double Pi = 3.14159265358979323846;
constexpr double E = 2.1E8;

std::string Cell(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", x);
    return text;
}

// The factors vardo buckling finds, its standard error on failure.
std::vector<double> Factors(const Json& model, const std::string& options)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", model.dump());
    const auto run = Vardo(dir, "buckling model.json --combination 2*1 " + options);
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<double> factors;
    if (run.code != 0) return factors;
    const Json doc = Json::parse(run.out);
    for (const Json& m : doc["modes"]) factors.push_back(m["factor"]);
    return factors;
}

// A rigid3d column of 8 elements from the origin to top (6 long), loaded
// by 100 along it at the top in load case 2; Iy 2E-5 (the weaker), Iz 3E-5.
constexpr double Length = 6.0, Iy = 2E-5, Iz = 3E-5;
Json Column(const std::array<double, 3>& top, const Cells& base, const Cells& held)
{
    Json m = {{"program", "rigid3d"}};
    for (int i = 0; i <= 8; ++i)
        m["nodes"].push_back({{"node", i + 1}, {"cells", {Cell(top[0] * i / 8), Cell(top[1] * i / 8), Cell(top[2] * i / 8)}}});
    for (int e = 1; e <= 8; ++e)
        m["elements"].push_back({{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1}, {"ratios", {"", "", "", ""}}});
    m["properties"] = {{{"property", 1}, {"cells", {Cell(E), "8.1E7", "78.5", "1E-2", "4E-5", Cell(Iy), "", "", "", Cell(Iz), "", "", ""}}}};
    m["supports"] = {{{"node", 1}, {"cells", base}}};
    if (!held.empty()) m["supports"].push_back({{"node", 9}, {"cells", held}});
    const double l = std::sqrt(top[0] * top[0] + top[1] * top[1] + top[2] * top[2]);
    const Json load = {{"node", 9}, {"cells", {Cell(-100 * top[0] / l), Cell(-100 * top[1] / l), Cell(-100 * top[2] / l), "0", "0", "0"}}};
    m["loadCases"] = Json::array({{{"case", 2}, {"nodeLoads", Json::array({load})}}});
    return m;
}

struct EulerCase {
    const char* name;
    Cells base, top;          // support cells of the foot and the head
    double effectiveLength;   // over the column's
};

class EulerLoads : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerLoads, OfAColumnOfEightElementsWithinATenthOfAPercent)
{
    const EulerCase& c = GetParam();
    const std::vector<double> factors = Factors(Column({0, 0, Length}, c.base, c.top), "--modes 2");
    ASSERT_EQ(factors.size(), 2u);
    // About y first, then about z; each a load of 100.
    const double weak = Pi * Pi * E * Iy / std::pow(c.effectiveLength * Length, 2) / 100.0;
    EXPECT_NEAR(factors[0], weak, 1E-3 * weak);
    EXPECT_NEAR(factors[1], weak * Iz / Iy, 1E-3 * weak * Iz / Iy);
}

// Torsion about the column's axis is held at the foot or at both ends.
INSTANTIATE_TEST_SUITE_P(
    EndConditions, EulerLoads,
    ::testing::Values(EulerCase{"PinnedPinned", {"D", "D", "D", "", "", "D"}, {"D", "D", "", "", "", ""}, 1.0},
                      EulerCase{"FixedPinned", {"D", "D", "D", "D", "D", "D"}, {"D", "D", "", "", "", ""}, 0.699156},
                      EulerCase{"FixedFree", {"D", "D", "D", "D", "D", "D"}, {}, 2.0},
                      EulerCase{"FixedFixed", {"D", "D", "D", "D", "D", "D"}, {"D", "D", "", "D", "D", "D"}, 0.5}),
    test::CaseName());

TEST(Buckling, ASkewCantileverBucklesAboutEachLocalAxisAndItsShapeLeansMostAtTheTop)
{
    const double s = Length / std::sqrt(3.0);
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", Column({s, s, s}, {"D", "D", "D", "D", "D", "D"}, {}).dump());
    const auto run = Vardo(dir, "buckling model.json --combination 2*1.5 --modes 2");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json modes = Json::parse(run.out)["modes"];
    ASSERT_EQ(modes.size(), 2u);
    const double weak = Pi * Pi * E * Iy / std::pow(2 * Length, 2) / 150.0;
    EXPECT_NEAR(modes[0]["factor"].get<double>(), weak, 1E-3 * weak);
    EXPECT_NEAR(modes[1]["factor"].get<double>(), weak * Iz / Iy, 1E-3 * weak * Iz / Iy);
    // Across the member, its largest translation +1 at the top.
    const Json& top = modes[0]["shape"][8];
    const double dx = top["dx"], dy = top["dy"], dz = top["dz"];
    EXPECT_NEAR(std::max({std::abs(dx), std::abs(dy), std::abs(dz)}), 1.0, 1E-12);
    EXPECT_NEAR(dx + dy + dz, 0.0, 1E-6);
    EXPECT_NE(run.err.find("vardo: Lanczos iterations for 2 buckling modes"), std::string::npos) << run.err;
    // The first-order analysis' factor serves the eigenproblem: the
    // stiffness is factorised once.
    const size_t factorised = run.err.find("vardo: factorising\n");
    ASSERT_NE(factorised, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("vardo: factorising\n", factorised + 1), std::string::npos) << run.err;
}

// A bar column of two bars, each a long, on a spring k across at its middle
// node: the strings' -2P/a across the middle against k, Pcr = k a / 2.
Json StringedColumn(const std::string& program, const std::vector<double>& springs)
{
    const bool three = program == "pin3d";
    Json m = {{"program", program}};
    for (int i = 0; i <= 2; ++i)
        m["nodes"].push_back({{"node", i + 1}, {"cells", three ? Json{"0", "0", Cell(2.5 * i)} : Json{"0", Cell(2.5 * i)}}});
    for (int e = 1; e <= 2; ++e) m["elements"].push_back({{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1}});
    m["properties"] = {{{"property", 1}, {"cells", {Cell(E), "78.5", "1E-3"}}}};
    Cells middle, top;
    for (const double k : springs) {
        middle.push_back("S" + Cell(k));
        top.push_back("D");
    }
    middle.push_back("");
    top.push_back("");
    m["supports"] = {{{"node", 1}, {"cells", Cells(three ? 3 : 2, "D")}}, {{"node", 2}, {"cells", middle}}, {{"node", 3}, {"cells", top}}};
    const Json load = {{"node", 3}, {"cells", three ? Json{"0", "0", "-10"} : Json{"0", "-10"}}};
    m["loadCases"] = Json::array({{{"case", 2}, {"nodeLoads", Json::array({load})}}});
    return m;
}

TEST(Buckling, AStringedBarColumnBucklesAtTheSpringTimesHalfABar)
{
    const std::vector<double> plane = Factors(StringedColumn("pin2d", {400}), "--modes 1");
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_NEAR(plane[0] * 10, 400 * 2.5 / 2, 1E-9 * 500);
    // In space, a spring each way: one mode each.
    const std::vector<double> space = Factors(StringedColumn("pin3d", {400, 900}), "--modes 2");
    ASSERT_EQ(space.size(), 2u);
    EXPECT_NEAR(space[0] * 10, 400 * 2.5 / 2, 1E-9 * 500);
    EXPECT_NEAR(space[1] * 10, 900 * 2.5 / 2, 1E-9 * 1125);
}

TEST(Buckling, TheLowestFactorOfACombinationForTheSecondOrderAnalysis)
{
    JobModel read;
    std::string refusal;
    ASSERT_TRUE(ReadModel(StringedColumn("pin2d", {400}).dump(), read, refusal, true)) << refusal;
    const LargeModel model = LargeModelOf(read);
    EXPECT_NEAR(LowestBucklingFactor(model, {{2, 2.0}}, {}), 25.0, 1E-9 * 25);
    EXPECT_EQ(LowestBucklingFactor(model, {{2, -1.0}}, {}), 0.0);   // in tension: none
}

TEST(Buckling, FewerPositiveFactorsThanAskedForAreToldOf)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", StringedColumn("pin2d", {400}).dump());
    const auto run = Vardo(dir, "buckling model.json --combination 2*1");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out)["modes"].size(), 1u);
    EXPECT_NE(run.err.find("only 1 of the 3 buckling modes"), std::string::npos) << run.err;
}

// A portal frame of columns h = 4 (Ic) and a beam b = 6 (Ib = 2 Ic), each
// member of 8 elements, loaded by P at the head of each column. Its sway
// buckling, by slope-deflection with the stability functions of the
// columns (Timoshenko and Gere, Theory of Elastic Stability, 2nd ed., 1961,
// section 2.8, the portal frame that sways; the same equations as the
// alignment chart of a sway frame with G = (Ic / h) / (Ib / b) = 0.75 at the
// head): with bases fixed, kh / tan(kh) = -6 Ib h / (Ic b) = -8, kh =
// 2.8044251; with bases pinned, kh tan(kh) = 8, kh = 1.3978156. P = (kh)² E Ic / h².
struct PortalCase {
    const char* name;
    Cells base;
    double kh;
};

class PortalSway : public ::testing::TestWithParam<PortalCase> {};

TEST_P(PortalSway, BucklesAtTheStabilityFunctionsLoadWithinATenthOfAPercent)
{
    const PortalCase& c = GetParam();
    constexpr double H = 4.0, B = 6.0, Ic = 2E-5, P = 100.0;
    Json m = {{"program", "rigid2d"}};
    int node = 0;
    const auto add = [&](double x, double z) { m["nodes"].push_back({{"node", ++node}, {"cells", {Cell(x), Cell(z)}}}); return node; };
    std::vector<int> left, right, beam;
    for (int i = 0; i <= 8; ++i) left.push_back(add(0, H * i / 8));
    for (int i = 0; i <= 8; ++i) right.push_back(add(B, H * i / 8));
    beam.push_back(left.back());
    for (int i = 1; i < 8; ++i) beam.push_back(add(B * i / 8, H));
    beam.push_back(right.back());
    int element = 0;
    for (const auto* member : {&left, &right, &beam})
        for (size_t i = 0; i + 1 < member->size(); ++i)
            m["elements"].push_back({{"element", ++element}, {"node1", (*member)[i]}, {"node2", (*member)[i + 1]},
                                     {"property", member == &beam ? 2 : 1}, {"family", 1}, {"ratios", {"", ""}}});
    m["properties"] = {{{"property", 1}, {"cells", {Cell(E), "78.5", "1E-2", Cell(Ic), "", "", ""}}},
                       {{"property", 2}, {"cells", {Cell(E), "78.5", "1E-2", Cell(2 * Ic), "", "", ""}}}};
    m["supports"] = {{{"node", left.front()}, {"cells", c.base}}, {{"node", right.front()}, {"cells", c.base}}};
    const Json loads = Json::array({{{"node", left.back()}, {"cells", {"0", Cell(-P), "0"}}},
                                    {{"node", right.back()}, {"cells", {"0", Cell(-P), "0"}}}});
    m["loadCases"] = Json::array({{{"case", 2}, {"nodeLoads", loads}}});
    const std::vector<double> factors = Factors(m, "--modes 1");
    ASSERT_EQ(factors.size(), 1u);
    const double critical = c.kh * c.kh * E * Ic / (H * H);
    EXPECT_NEAR(factors[0] * P, critical, 1E-3 * critical);
}

INSTANTIATE_TEST_SUITE_P(Bases, PortalSway,
                         ::testing::Values(PortalCase{"Fixed", {"D", "D", "D"}, 2.8044251}, PortalCase{"Pinned", {"D", "D", ""}, 1.3978156}),
                         test::CaseName());

struct RefusalCase {
    const char* name;
    Json model;
    std::string combination;
    int code;
    std::string says;
};

std::vector<RefusalCase> Refusals()
{
    Json grid = {{"program", "grid2d"}};
    grid["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"4", "0"}}}};
    grid["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}};
    grid["properties"] = {{{"property", 1}, {"cells", {Cell(E), "8.1E7", "78.5", "1E-2", "1E-5", "2E-5", "", "", ""}}}};
    grid["supports"] = {{{"node", 1}, {"cells", {"D", "D", "D"}}}};
    Json pulled = StringedColumn("pin2d", {400});
    Json held = pulled;   // the middle node held across: the bars cannot move across themselves
    held["supports"][1]["cells"][0] = "D";
    return {
        {"AGrid", grid, "1*1", 2, "a grid has no freedom in its own plane"},
        {"NoCompression", pulled, "2*-1", 2, "combination 2*-1 puts no member in compression: it has no buckling load"},
        {"ACaseTheModelHasNot", pulled, "3*1", 2, "combination \"3*1\""},
        {"CompressedButHeldAcross", held, "2*1", 2, "combination 2*1 has no positive buckling factor: its 2 compressed members"},
    };
}

class BucklingRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BucklingRefusal, SaysWhyAndWritesNothing)
{
    const RefusalCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", c.model.dump());
    const auto run = Vardo(dir, "buckling model.json --combination " + c.combination);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BucklingRefusal, ::testing::ValuesIn(Refusals()), test::CaseName());

TEST(Buckling, AJobAndItsJsonModelGiveTheSameModesInTheResultsSchema)
{
    const test::Example& e = test::Examples[0];   // rigid3d FRAME
    test::TempDirectory dir;
    test::CopyExample(e, dir.path);
    const auto job = Vardo(dir, std::string("buckling ") + e.job + " --combination 1*1.4+2*1.6 --modes 2");
    ASSERT_EQ(job.code, 0) << job.err;
    WriteText(dir.path / "model.json", Vardo(dir, std::string("export ") + e.job).out);
    const auto model = Vardo(dir, "buckling model.json --combination 1*1.4+2*1.6 --modes 2");
    ASSERT_EQ(model.code, 0) << model.err;
    EXPECT_EQ(job.out, model.out);
    const Json doc = Json::parse(job.out);
    EXPECT_EQ(doc["format"], "vardo-buckling");
    EXPECT_EQ(doc["combination"], "1*1.4+2*1.6");
    ASSERT_EQ(doc["modes"].size(), 2u);
    EXPECT_LE(doc["modes"][0]["factor"].get<double>(), doc["modes"][1]["factor"].get<double>());
    // The text and CSV tables give the same factors.
    const auto csv = Vardo(dir, std::string("buckling ") + e.job + " --combination 1*1.4+2*1.6 --modes 2 --format csv");
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, 12), "mode,factor\n");
    EXPECT_NEAR(std::stod(csv.out.substr(csv.out.find("\n1,") + 3)), doc["modes"][0]["factor"].get<double>(),
                1E-9 * doc["modes"][0]["factor"].get<double>());
    const auto text = Vardo(dir, std::string("buckling ") + e.job + " --combination 1*1.4+2*1.6 --format text --table shapes -o out.txt");
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(test::FileText(dir.path / "out.txt").find("Mode 3 shape"), std::string::npos);
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    WriteText(dir.path / "buckling.json", job.out);
    const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                              "json.load(open(sys.argv[2])))' '" + dir.File("buckling.json") + "' '" VARDO_SOURCE_DIR
                              "/schemas/results.schema.json'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// The README's example on the pitched portal, as it prints it.
TEST(Buckling, TheReadmeExampleOnThePortalGivesWhatItShows)
{
    test::TempDirectory dir;
    test::CopyExample(test::Examples[2], dir.path);   // PORTAL
    const auto run = Vardo(dir, "buckling PORTAL --combination 1*1.35+2*1.5 --format text");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Mode  Load factor\n   1      377.663\n   2      1098.29\n   3      2178.77\n"), std::string::npos)
        << run.out;
}

}  // namespace
