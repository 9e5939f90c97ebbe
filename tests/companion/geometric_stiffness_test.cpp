// The geometric stiffness of members under axial force: no work in a rigid
// movement but the string's in a rigid turn, whatever the end stiffness
// ratios, and Euler's loads from it and the elastic stiffness of a column.
#include <cmath>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/geometric_stiffness.h"
#include "companion/solve/large_analysis.h"
#include "support/named_cases.h"

namespace {

using Json = nlohmann::json;
using test::PrintTo;

constexpr double Pi = 3.14159265358979323846;

LargeModel ModelOf(const Json& json)
{
    JobModel read;
    std::string refusal;
    EXPECT_TRUE(ReadModel(json.dump(), read, refusal, true)) << refusal;
    LargeModel model = LargeModelOf(read);
    ModelFindings findings;
    EXPECT_TRUE(CheckLargeModel(read, model, findings)) << (findings.Reports.empty() ? "" : findings.Reports[0].Detail);
    return model;
}

Eigen::MatrixXd Dense(const SparseMatrix& a)
{
    Eigen::MatrixXd d = Eigen::MatrixXd::Zero(a.Order, a.Order);
    for (int j = 0; j < a.Order; ++j)
        for (int k = a.ColumnStart[static_cast<size_t>(j)]; k < a.ColumnStart[static_cast<size_t>(j) + 1]; ++k) {
            const int i = a.Rows[static_cast<size_t>(k)];
            d(i, j) = d(j, i) = a.Values[static_cast<size_t>(k)];
        }
    return d;
}

struct RigidCase {
    const char* name;
    const char* program;
    std::vector<std::string> end2;       // co-ordinate cells of node 2, node 1 at the origin
    std::vector<std::string> property;
    std::vector<std::string> ratios;
    std::array<double, 3> turn;          // right-handed, about the origin
};

class RigidMovement : public ::testing::TestWithParam<RigidCase> {};

TEST_P(RigidMovement, DoesNoWorkButTheStringsInATurn)
{
    const RigidCase& c = GetParam();
    Json json = {{"program", c.program}};
    json["nodes"] = {{{"node", 1}, {"cells", std::vector<std::string>(c.end2.size(), "0")}}, {{"node", 2}, {"cells", c.end2}}};
    json["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}}};
    if (!c.ratios.empty()) json["elements"][0]["ratios"] = c.ratios;
    json["properties"] = {{{"property", 1}, {"cells", c.property}}};
    json["supports"] = {{{"node", 1}, {"cells", std::vector<std::string>(c.end2.size() == 3 && c.ratios.size() != 4 ? 3 : c.ratios.empty() ? 2 : c.ratios.size() == 4 ? 6 : 3, "D")}}};
    const LargeModel model = ModelOf(json);
    ModelFindings findings;
    const LargeLayout layout = AssembleLargeModel(model, findings).Layout;
    const double n = -7.0;
    const Eigen::MatrixXd kg = Dense(AssembleGeometricStiffness(model, layout, {n}));

    const TypeAxes& axes = AxesOf(model.Profile->Element);
    const int perNode = layout.PerNode;
    std::array<std::array<double, 3>, 2> point{ModelPoint(*model.Profile, {0, 0, 0}), {}};
    std::array<double, 3> cells{};
    for (size_t i = 0; i < c.end2.size(); ++i) cells[i] = std::stod(c.end2[i]);
    point[1] = ModelPoint(*model.Profile, cells);
    // A node's components (the type's order and signs) of a right-handed movement and rotation.
    const auto components = [&](const std::array<double, 6>& rh, Eigen::VectorXd& u, int node) {
        for (int j = 0; j < perNode; ++j)
            u(layout.Freedom[static_cast<size_t>(node)] + j) = axes.Sign[static_cast<size_t>(j)] * rh[static_cast<size_t>(axes.Component[static_cast<size_t>(j)])];
    };
    Eigen::VectorXd shift(layout.Freedoms), turn(layout.Freedoms);
    for (int node = 1; node <= 2; ++node) {
        components({0.3, -0.2, 0.5, 0, 0, 0}, shift, node);
        const auto& p = point[static_cast<size_t>(node - 1)];
        const auto& w = c.turn;
        components({w[1] * p[2] - w[2] * p[1], w[2] * p[0] - w[0] * p[2], w[0] * p[1] - w[1] * p[0], w[0], w[1], w[2]}, turn, node);
    }
    EXPECT_LT((kg * shift).norm(), 1E-12 * kg.norm());
    // The string: n L |w x unit|^2 = n |w x (p2 - p1)|^2 / L.
    const auto& d = point[1];
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const auto& w = c.turn;
    const std::array<double, 3> across{w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2], w[0] * d[1] - w[1] * d[0]};
    const double expected = n * (across[0] * across[0] + across[1] * across[1] + across[2] * across[2]) / length;
    EXPECT_NEAR(turn.dot(kg * turn), expected, 1E-12 * std::abs(expected));
}

const std::vector<std::string> Frame3d = {"2.1E8", "8.1E7", "78.5", "1E-2", "1E-5", "2E-5", "", "", "", "3E-5", "", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Types, RigidMovement,
    ::testing::Values(
        RigidCase{"rigid3d_Skew", "rigid3d", {"3", "-2", "1.5"}, Frame3d, {"", "", "", ""}, {0.3, -0.1, 0.2}},
        RigidCase{"rigid3d_SkewWithRatios", "rigid3d", {"3", "-2", "1.5"}, Frame3d, {"0.5", "0", "1", "0.25"}, {0.3, -0.1, 0.2}},
        RigidCase{"rigid3d_Vertical", "rigid3d", {"0", "0", "-4"}, Frame3d, {"0", "", "0.7", ""}, {0.3, -0.1, 0.2}},
        RigidCase{"rigid2d_WithRatios", "rigid2d", {"4", "-3"}, {"2.1E8", "78.5", "1E-2", "2E-5", "", "", ""}, {"0.6", ""}, {0, 0.4, 0}},
        RigidCase{"pin3d", "pin3d", {"3", "-2", "1.5"}, {"2.1E8", "78.5", "1E-2"}, {}, {0.3, -0.1, 0.2}},
        RigidCase{"pin2d", "pin2d", {"4", "-3"}, {"2.1E8", "78.5", "1E-2"}, {}, {0, 0.4, 0}}),
    test::CaseName());

// A rigid2d member along X with one end released: the geometric stiffness
// of the cubic that is straight at the pin, n / L [6/5 L/5 -6/5; L/5 L²/5
// -L/5; -6/5 -L/5 6/5] on (δz, Θy) of the held end and δz of the pinned one
// (Θy is the slope along X), and nothing along X or on the pinned end's Θy.
TEST(GeometricStiffness, OfAMemberWithAReleasedEndIsTheProppedCubics)
{
    constexpr double L = 4.0, N = -3.0;
    for (const bool pinAtEnd2 : {true, false}) {
        Json json = {{"program", "rigid2d"}};
        json["nodes"] = {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"4", "0"}}}};
        json["elements"] = {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1},
                             {"ratios", pinAtEnd2 ? Json{"", "0"} : Json{"0", ""}}}};
        json["properties"] = {{{"property", 1}, {"cells", {"2.1E8", "78.5", "1E-2", "2E-5", "", "", ""}}}};
        json["supports"] = {{{"node", 1}, {"cells", {"D", "D", "D"}}}};
        const LargeModel model = ModelOf(json);
        ModelFindings findings;
        const LargeLayout layout = AssembleLargeModel(model, findings).Layout;
        const Eigen::MatrixXd kg = Dense(AssembleGeometricStiffness(model, layout, {N}));
        // Rows δx1 δz1 Θy1 δx2 δz2 Θy2; the pin at end 1 mirrors the slopes.
        const int held = pinAtEnd2 ? 1 : 4, pinned = pinAtEnd2 ? 4 : 1, rotation = held + 1;
        const double mirror = pinAtEnd2 ? 1.0 : -1.0;
        Eigen::MatrixXd expected = Eigen::MatrixXd::Zero(6, 6);
        expected(held, held) = expected(pinned, pinned) = 6.0 * N / (5.0 * L);
        expected(held, pinned) = expected(pinned, held) = -6.0 * N / (5.0 * L);
        expected(held, rotation) = expected(rotation, held) = mirror * N / 5.0;
        expected(pinned, rotation) = expected(rotation, pinned) = -mirror * N / 5.0;
        expected(rotation, rotation) = N * L / 5.0;
        EXPECT_LT((kg - expected).norm(), 1E-12 * expected.norm()) << (pinAtEnd2 ? "pin at end 2\n" : "pin at end 1\n") << kg;
    }
}

struct EulerCase {
    const char* name;
    std::vector<std::string> base, top;   // support cells δx δz Θy
    std::string baseRatio, topRatio;      // end 1 of the lowest element, end 2 of the top one
    double effectiveLength;               // over the column's
};

class ColumnBuckling : public ::testing::TestWithParam<EulerCase> {};

// A rigid2d column of 8 elements along Z under a load down its top, the
// axial forces from its analysis; the lowest factor of K x = f (-KG) x
// against Euler's load, by a dense solution of the small problem.
TEST_P(ColumnBuckling, EightElementsGiveEulersLoadWithinATenthOfAPercent)
{
    const EulerCase& c = GetParam();
    constexpr double E = 2.1E8, I = 2E-5, Height = 6.0, Load = 100.0;
    constexpr int Elements = 8;
    Json json = {{"program", "rigid2d"}};
    for (int i = 0; i <= Elements; ++i)
        json["nodes"].push_back({{"node", i + 1}, {"cells", {"0", std::to_string(Height * i / Elements).substr(0, 8)}}});
    for (int e = 1; e <= Elements; ++e)
        json["elements"].push_back({{"element", e}, {"node1", e}, {"node2", e + 1}, {"property", 1}, {"family", 1},
                                    {"ratios", {e == 1 ? c.baseRatio : "", e == Elements ? c.topRatio : ""}}});
    json["properties"] = {{{"property", 1}, {"cells", {"2.1E8", "78.5", "1E-2", "2E-5", "", "", ""}}}};
    json["supports"] = {{{"node", 1}, {"cells", c.base}}, {{"node", Elements + 1}, {"cells", c.top}}};
    json["loadCases"] = {{{"case", 2}, {"nodeLoads", {{{"node", Elements + 1}, {"cells", {"0", "-100", "0"}}}}}}};
    const LargeModel model = ModelOf(json);
    ModelFindings findings;
    const LargeResults results = AnalyseLargeModel(model, findings);
    ASSERT_TRUE(results.Solved);
    const std::vector<double> axial = MemberAxialForces(results, {{2, 1.5}});
    for (const double n : axial) EXPECT_NEAR(n, -1.5 * Load, 1E-9 * Load);

    const LargeAssembly assembly = AssembleLargeModel(model, findings);
    const Eigen::MatrixXd k = Dense(assembly.Matrix);
    const Eigen::MatrixXd kg = Dense(AssembleGeometricStiffness(model, assembly.Layout, axial));
    // -KG x = (1 / f) K x, K positive definite: the largest 1 / f is the lowest factor.
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(-kg, k);
    ASSERT_EQ(solver.info(), Eigen::Success);
    const double factor = 1.0 / solver.eigenvalues().maxCoeff();
    const double euler = Pi * Pi * E * I / std::pow(c.effectiveLength * Height, 2);
    EXPECT_NEAR(factor * 1.5 * Load, euler, 1E-3 * euler);
}

// The effective length of a fixed-pinned column: 0.699156, from tan(kL) = kL.
// A base ratio of 0.5 on an element of an eighth of the height is a spring
// of 3EI r / (L (1 - r)) = 24 EI / H: a cantilever on it buckles at
// kH tan(kH) = 24, kH = 1.5080437, an effective length of 2.0832239.
INSTANTIATE_TEST_SUITE_P(
    EndConditions, ColumnBuckling,
    ::testing::Values(EulerCase{"PinnedPinned", {"D", "D", ""}, {"D", "", ""}, "", "", 1.0},
                      EulerCase{"FixedPinnedAtTheNode", {"D", "D", "D"}, {"D", "", ""}, "", "", 0.699156},
                      EulerCase{"FixedPinnedByTheTopRatio", {"D", "D", "D"}, {"D", "", "D"}, "", "0", 0.699156},
                      EulerCase{"PinnedFixedByTheBaseRatio", {"D", "D", "D"}, {"D", "", "D"}, "0", "", 0.699156},
                      EulerCase{"FixedFree", {"D", "D", "D"}, {"", "", ""}, "", "", 2.0},
                      EulerCase{"FreeOnABaseSpring", {"D", "D", "D"}, {"", "", ""}, "0.5", "", 2.0832239},
                      EulerCase{"FixedFixed", {"D", "D", "D"}, {"D", "", "D"}, "", "", 0.5}),
    test::CaseName());

}  // namespace
