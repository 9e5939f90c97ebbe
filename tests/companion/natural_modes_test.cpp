// vardo modes: the natural frequencies of beams and bars against their
// closed forms, effective masses that add up to the mass that can move,
// the same modes from a job and from its JSON model, and the refusals.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

using test::CopyExample;
using test::Examples;
using test::PrintTo;
using test::Vardo;
using test::WriteText;
using Json = nlohmann::json;

constexpr double Pi = 3.14159265358979323846;
constexpr double E = 2.1E8, Density = 78.5, A = 6.9E-3, I = 1.9E-4, Span = 10.0, G = 9.81;
constexpr int Elements = 16;

std::string Cell(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", x);
    return text;
}

// A straight member of Elements elements from the origin along X (along
// the diagonal of X and Y with diagonal), the supports at its ends.
Json Member(const std::string& program, const std::vector<std::string>& property, const std::vector<std::string>& end1,
            const std::vector<std::string>& end2, const std::vector<std::string>& others = {}, bool diagonal = false)
{
    const bool three = program == "rigid3d" || program == "pin3d" || program == "grid2d";
    const bool ratios = program != "pin3d" && program != "pin2d";
    Json model = {{"program", program}};
    for (int i = 0; i <= Elements; ++i) {
        const double s = Span * i / Elements;
        const double x = diagonal ? s / std::sqrt(2.0) : s, y = diagonal ? s / std::sqrt(2.0) : 0.0;
        Json cells = three ? Json{Cell(x), Cell(y)} : Json{Cell(x), "0"};
        if (program == "rigid3d" || program == "pin3d") cells.push_back("0");
        model["nodes"].push_back({{"node", i + 1}, {"cells", cells}});
    }
    for (int e = 1; e <= Elements; ++e) {
        Json row = {{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1}};
        if (ratios) row["ratios"] = program == "rigid3d" ? Json{"", "", "", ""} : Json{"", ""};
        model["elements"].push_back(row);
    }
    model["properties"] = Json::array({{{"property", 1}, {"cells", property}}});
    model["supports"].push_back({{"node", 1}, {"cells", end1}});
    if (!end2.empty()) model["supports"].push_back({{"node", Elements + 1}, {"cells", end2}});
    if (!others.empty())
        for (int n = 2; n <= Elements; ++n) model["supports"].push_back({{"node", n}, {"cells", others}});
    return model;
}

// The frequencies of a beam: (beta_n L)^2 sqrt(E I / m) / (2 pi L^2).
std::vector<double> BeamFrequencies(const std::vector<double>& betaL, double secondMoment)
{
    std::vector<double> f;
    for (const double b : betaL) f.push_back(b * b / (Span * Span) * std::sqrt(E * secondMoment / (Density * A / G)) / (2.0 * Pi));
    return f;
}

const std::vector<double> SimplySupported = {Pi, 2 * Pi, 3 * Pi};
const std::vector<double> Cantilever = {1.875104068711961, 4.694091132974175, 7.854757438237613};

struct ClosedFormCase {
    const char* name;
    Json model;
    std::vector<double> frequencies;   // each among the modes found
    int modes;
};

std::vector<ClosedFormCase> ClosedForms()
{
    const std::vector<std::string> frame2d = {Cell(E), Cell(Density), Cell(A), Cell(I), "", "", ""};
    // rigid3d: bending about y with I, about z with 4 I.
    const std::vector<std::string> frame3d = {Cell(E), "8.1E7", Cell(Density), Cell(A), Cell(1E-4),
                                              Cell(I), "", "", "", Cell(4 * I), "", "", ""};
    const std::vector<std::string> grid = {Cell(E), "8.1E7", Cell(Density), Cell(A), Cell(1E-4), Cell(I), "", "", ""};
    std::vector<double> both = BeamFrequencies(Cantilever, I);
    const std::vector<double> stiffer = BeamFrequencies(Cantilever, 4 * I);
    both.insert(both.end(), stiffer.begin(), stiffer.end());
    return {
        {"rigid2d_SimplySupported", Member("rigid2d", frame2d, {"D", "D", "F"}, {"D", "D", "F"}), BeamFrequencies(SimplySupported, I), 3},
        {"rigid2d_Cantilever", Member("rigid2d", frame2d, {"D", "D", "D"}, {}), BeamFrequencies(Cantilever, I), 3},
        {"rigid2d_CantileverAtAnAngle", [&] {
             Json m = Member("rigid2d", frame2d, {"D", "D", "D"}, {});
             for (auto& node : m["nodes"]) {   // along X = Z
                 const double s = std::stod(node["cells"][0].get<std::string>());
                 node["cells"] = {Cell(s / std::sqrt(2.0)), Cell(s / std::sqrt(2.0))};
             }
             return m;
         }(),
         BeamFrequencies(Cantilever, I), 3},
        {"rigid3d_CantileverBothPlanes", Member("rigid3d", frame3d, {"D", "D", "D", "D", "D", "D"}, {}, {}, true), both, 12},   // with torsion and the axial mode among them
        {"grid2d_SimplySupported", Member("grid2d", grid, {"D", "D", "F"}, {"D", "D", "F"}),
         BeamFrequencies(SimplySupported, I), 4},   // the torsion between the second and third
    };
}

class ModesClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(ModesClosedForm, ConsistentMassWithSixteenElementsIsWithinATenthOfAPercent)
{
    const ClosedFormCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "beam.json", c.model.dump());
    const auto run = Vardo(dir, "modes beam.json --modes " + std::to_string(c.modes));
    ASSERT_EQ(run.code, 0) << run.err;
    const Json modes = Json::parse(run.out)["modes"];
    ASSERT_EQ(modes.size(), static_cast<size_t>(c.modes));
    for (const double expected : c.frequencies) {
        double closest = 0.0;
        for (const Json& m : modes)
            if (std::abs(m["frequency"].get<double>() - expected) < std::abs(closest - expected)) closest = m["frequency"];
        EXPECT_NEAR(closest, expected, 1E-3 * expected) << run.out.substr(0, 400);
    }
    for (const Json& m : modes) EXPECT_NEAR(m["period"].get<double>() * m["frequency"].get<double>(), 1.0, 1E-12);
}

INSTANTIATE_TEST_SUITE_P(Beams, ModesClosedForm, ::testing::ValuesIn(ClosedForms()), test::CaseName());

TEST(Modes, AnAxialBarFixedAtOneEndConsistentAndLumped)
{
    // pin2d: a bar along X held across at every node; f1 = sqrt(E g / density) / (4 L).
    test::TempDirectory dir;
    WriteText(dir.path / "bar.json", Member("pin2d", {Cell(E), Cell(Density), Cell(A)}, {"D", "D"}, {"", "D"}, {"", "D"}).dump());
    const double first = std::sqrt(E * G / Density) / (4.0 * Span);
    double consistent = 0.0, lumped = 0.0;
    for (const bool isLumped : {false, true}) {
        const auto run = Vardo(dir, std::string("modes bar.json --modes 2") + (isLumped ? " --lumped" : ""));
        ASSERT_EQ(run.code, 0) << run.err;
        const Json doc = Json::parse(run.out);
        EXPECT_EQ(doc["mass"], isLumped ? "lumped" : "consistent");
        const Json& mode = doc["modes"][0];
        (isLumped ? lumped : consistent) = mode["frequency"];
        EXPECT_NEAR(mode["frequency"].get<double>(), first, 1E-3 * first);
        EXPECT_NEAR(doc["modes"][1]["frequency"].get<double>(), 3 * first, 5E-3 * 3 * first);
        // Along the bar only; the free end moves most.
        EXPECT_FALSE(mode["participation"].contains("Z"));
        EXPECT_DOUBLE_EQ(mode["shape"][Elements]["dx"].get<double>(), 1.0);
    }
    // The consistent mass overestimates the frequencies, the lumped under.
    EXPECT_GT(consistent, first);
    EXPECT_LT(lumped, first);
}

// A two-storey frame of one bay, its columns fixed at the base, with
// masses at its four upper nodes; lumped member masses.
Json TwoStoreys()
{
    Json model = {{"program", "rigid2d"}};
    const double xs[] = {0, 6}, zs[] = {0, 3.5, 7};
    int n = 0;
    for (const double z : zs)
        for (const double x : xs) model["nodes"].push_back({{"node", ++n}, {"cells", {Cell(x), Cell(z)}}});
    const int members[][3] = {{1, 3, 1}, {2, 4, 1}, {3, 5, 1}, {4, 6, 1}, {3, 4, 2}, {5, 6, 2}};
    int e = 0;
    for (const auto& m : members)
        model["elements"].push_back({{"element", ++e}, {"node1", m[0]}, {"node2", m[1]}, {"property", m[2]}, {"family", 1}, {"ratios", {"", ""}}});
    model["properties"] = {{{"property", 1}, {"cells", {"2.1E8", "78.5", "1.49E-2", "2.52E-4", "", "", ""}}},
                           {{"property", 2}, {"cells", {"2.1E8", "78.5", "8.45E-3", "2.3E-4", "", "", ""}}}};
    model["supports"] = {{{"node", 1}, {"cells", {"D", "D", "D"}}}, {{"node", 2}, {"cells", {"D", "D", "D"}}}};
    model["nodeMasses"] = {{{"node", 3}, {"mass", 12.0}}, {{"node", 4}, {"mass", 12.0}}, {{"node", 5}, {"mass", 8.0}}, {{"node", 6}, {"mass", 8.5}}};
    return model;
}

TEST(Modes, EffectiveMassesOfALumpedFrameSumToTheMassOnItsFreeFreedoms)
{
    test::TempDirectory dir;
    WriteText(dir.path / "frame.json", TwoStoreys().dump());
    // Free: nodes 3 to 6 carry their masses, half of each member touching
    // them (columns 3.5 m, A 1.49E-2; beams 6 m, A 8.45E-3) and the whole of
    // the upper columns.
    const double column = 78.5 * 1.49E-2 * 3.5 / G, beam = 78.5 * 8.45E-3 * 6.0 / G;
    const double free = 12 + 12 + 8 + 8.5 + 2 * column / 2 + 2 * column + 2 * beam;
    double before = 0.0;
    for (const int count : {1, 2, 4, 8}) {
        const auto run = Vardo(dir, "modes frame.json --lumped --modes " + std::to_string(count));
        ASSERT_EQ(run.code, 0) << run.err;
        const Json doc = Json::parse(run.out);
        for (const char* axis : {"X", "Z"}) EXPECT_NEAR(doc["freeMass"][axis].get<double>(), free, 1E-9 * free);
        double sumX = 0.0, sumZ = 0.0;
        for (const Json& m : doc["modes"]) {
            sumX += m["effectiveMass"]["X"].get<double>();
            sumZ += m["effectiveMass"]["Z"].get<double>();
        }
        EXPECT_GT(sumX + sumZ, before);
        before = sumX + sumZ;
        if (count == 1) {   // the first sway mode carries most of it
            EXPECT_GT(sumX, 0.8 * free);
        } else if (count == 8) {   // every freedom that carries mass
            EXPECT_NEAR(sumX, free, 1E-6 * free);
            EXPECT_NEAR(sumZ, free, 1E-6 * free);
        }
    }
    // Eight freedoms carry mass: no more modes than that.
    const auto more = Vardo(dir, "modes frame.json --lumped --modes 10");
    ASSERT_EQ(more.code, 0) << more.err;
    EXPECT_EQ(Json::parse(more.out)["modes"].size(), 8u);
    EXPECT_NE(more.err.find("only 8 modes"), std::string::npos) << more.err;
}

class ModesOfExamples : public ::testing::TestWithParam<test::Example> {};

TEST_P(ModesOfExamples, AJobAndItsJsonModelGiveTheSameModes)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const auto job = Vardo(dir, std::string("modes ") + e.job + " --modes 3");
    ASSERT_EQ(job.code, 0) << job.err;
    EXPECT_NE(job.err.find("vardo: Lanczos iterations for 3 modes"), std::string::npos) << job.err;
    WriteText(dir.path / "model.json", Vardo(dir, std::string("export ") + e.job).out);
    const auto model = Vardo(dir, "modes model.json --modes 3");
    ASSERT_EQ(model.code, 0) << model.err;
    EXPECT_EQ(job.out, model.out);
    const Json doc = Json::parse(job.out);
    EXPECT_EQ(doc["program"], e.program);
    double last = 0.0;
    for (const Json& m : doc["modes"]) {
        EXPECT_GT(m["frequency"].get<double>(), last);
        last = m["frequency"];
        double largest = 0.0;
        for (const Json& row : m["shape"])
            for (const char* name : {"dx", "dy", "dz"})
                if (row.contains(name)) largest = std::max(largest, std::abs(row[name].get<double>()));
        EXPECT_DOUBLE_EQ(largest, 1.0);
    }
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    WriteText(dir.path / "modes.json", job.out);
    const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                              "json.load(open(sys.argv[2])))' '" + dir.File("modes.json") + "' '" VARDO_SOURCE_DIR
                              "/schemas/results.schema.json'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, ModesOfExamples, ::testing::ValuesIn(Examples), test::CaseName());

TEST(Modes, GravityNodeMassesAndTheFormats)
{
    test::TempDirectory dir;
    Json model = TwoStoreys();
    WriteText(dir.path / "frame.json", model.dump());
    const auto base = Vardo(dir, "modes frame.json --modes 2");
    ASSERT_EQ(base.code, 0) << base.err;
    const double f = Json::parse(base.out)["modes"][0]["frequency"];
    // Four times the gravity, a quarter of the members' mass; --gravity
    // wins over the model's.
    model["gravity"] = 4 * G;
    model["nodeMasses"] = Json::array();
    WriteText(dir.path / "light.json", model.dump());
    model.erase("gravity");
    WriteText(dir.path / "plain.json", model.dump());
    const double light = Json::parse(Vardo(dir, "modes light.json").out)["modes"][0]["frequency"];
    const double plain = Json::parse(Vardo(dir, "modes plain.json").out)["modes"][0]["frequency"];
    const double told = Json::parse(Vardo(dir, "modes plain.json --gravity 39.24").out)["modes"][0]["frequency"];
    EXPECT_NEAR(light, 2 * plain, 1E-9 * plain);
    EXPECT_NEAR(told, light, 1E-9 * light);
    EXPECT_LT(f, plain);   // the node masses slow it

    const auto csv = Vardo(dir, "modes frame.json --modes 2 --format csv");
    ASSERT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "mode,frequency,period,participationX,participationZ,effectiveMassX,effectiveMassZ");
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3);
    const auto shapes = Vardo(dir, "modes frame.json --modes 2 --format csv --table shapes");
    EXPECT_EQ(shapes.out.substr(0, shapes.out.find('\n')), "mode,node,dx,dz,ry");
    EXPECT_EQ(std::count(shapes.out.begin(), shapes.out.end(), '\n'), 1 + 2 * 6);
    const auto text = Vardo(dir, "modes frame.json --modes 2 --format text -o modes.txt");
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_TRUE(text.out.empty());
    EXPECT_NE(test::FileText(dir.path / "modes.txt").find("X: effective mass of these modes"), std::string::npos);
}

TEST(Modes, Refusals)
{
    test::TempDirectory dir;
    Json model = TwoStoreys();
    WriteText(dir.path / "frame.json", model.dump());
    // The job files hold neither the node masses nor the gravity.
    auto import = Vardo(dir, "import frame.json FRAME");
    EXPECT_EQ(import.code, 2);
    EXPECT_NE(import.err.find("nodeMasses: the job files cannot hold it"), std::string::npos) << import.err;
    model.erase("nodeMasses");
    model["gravity"] = 9.80665;
    WriteText(dir.path / "gravity.json", model.dump());
    import = Vardo(dir, "import gravity.json FRAME");
    EXPECT_EQ(import.code, 2);
    EXPECT_NE(import.err.find("gravity: the job files cannot hold it"), std::string::npos) << import.err;
    // analyse takes them and leaves them aside.
    EXPECT_EQ(Vardo(dir, "analyse frame.json").code, 0);

    struct Bad {
        const char* field;
        Json value;
        const char* said;
    };
    const Bad bad[] = {
        {"gravity", 0, "gravity: not a number above 0"},
        {"gravity", "9.81", "gravity: not a number above 0"},
        {"nodeMasses", {{{"node", 3}, {"mass", -1}}}, "nodeMasses/0/mass: not a number of at least 0"},
        {"nodeMasses", {{{"node", 3}, {"mas", 1}}}, "nodeMasses/0/mas: not a field of a node mass"},
        {"nodeMasses", {{{"node", 0}, {"mass", 1}}}, "nodeMasses/0/node: not a node number"},
        {"nodeMasses", {{{"node", 7}, {"mass", 1}}}, "nodeMasses/0/node: no node 7"},
    };
    for (const Bad& b : bad) {
        Json m = TwoStoreys();
        m[b.field] = b.value;
        WriteText(dir.path / "bad.json", m.dump());
        const auto run = Vardo(dir, "modes bad.json");
        EXPECT_EQ(run.code, 2) << b.said;
        EXPECT_NE(run.err.find(b.said), std::string::npos) << run.err;
    }
    // Nothing free to move; a mechanism.
    Json massless = TwoStoreys();
    massless.erase("nodeMasses");
    for (int n = 3; n <= 6; ++n) massless["supports"].push_back({{"node", n}, {"cells", {"D", "D", "D"}}});
    WriteText(dir.path / "massless.json", massless.dump());
    const auto none = Vardo(dir, "modes massless.json");
    EXPECT_EQ(none.code, 3);
    EXPECT_NE(none.err.find("no free freedom carries mass"), std::string::npos) << none.err;
    Json loose = TwoStoreys();
    loose["supports"] = {{{"node", 1}, {"cells", {"", "D", ""}}}};
    WriteText(dir.path / "loose.json", loose.dump());
    const auto mechanism = Vardo(dir, "modes loose.json");
    EXPECT_EQ(mechanism.code, 3);
    EXPECT_NE(mechanism.err.find("no modes are found"), std::string::npos) << mechanism.err;
}

}  // namespace
