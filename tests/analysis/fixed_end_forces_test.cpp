// Fixed-end vectors of single element-load rows: every load shape rule, the
// load angles, the truss statics, and the partial-fixity and tapered cases.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fixed_end_forces.h"
#include "element_fixture.h"

namespace {

struct FixedEndCase {
    const char* name;
    const ElementFormulation* element;
    double length;
    std::array<double, 6> q;
    double beta, phi;
    std::vector<double> expected;   // local vector, node 1 first
    double tolerance;
};

ElementVector FixedEndOf(const ElementFormulation& f, double length, const ElementLoadRow& row,
                         test::MemberValues m = {}) {
    m.to = {length, 0, 0};
    test::SetUpMember(f, m);
    ElementVector v{};
    v.fill(99.0);
    f.FixedEndForces(ElementWork, row, v);
    return v;
}

// Figures quoted to four decimals hold to half a unit of the last digit;
// an exact half (1.84375 quoted as 1.8438) sits on the edge.
constexpr double FourDecimals = 0.5e-4 + 1e-12;

TEST(FixedEndForcesTest, TableOfCases) {
    const double w = 2.5, L = 6;
    const double pi = std::numbers::pi;
    const FixedEndCase cases[] = {
        {"rigid2d rule 1", &Rigid2dElement, 6, {1, 0, 0, 0, 0, 0}, 0, 0, {0, 3, 3, 0, 3, -3}, 1e-9},
        {"rigid2d rule 2", &Rigid2dElement, 6, {10, 2, 0, 0, 0, 0}, 0, 0,
         {0, 7.4537, 9.1667, 0, 2.5463, -4.4444}, FourDecimals},
        {"rigid2d rule 3", &Rigid2dElement, 6, {1, 1, 3, 0, 0, 0}, 0, 0,
         {0, 1.8438, 2.2847, 0, 1.1562, -1.7222}, FourDecimals},
        {"rigid2d rule 4", &Rigid2dElement, 6, {1, 2, 0, 6, 0, 0}, 0, 0,
         {0, 3.9012, 4.2037, 0, 5.0988, -4.7963}, FourDecimals},
        {"rigid2d rule 5", &Rigid2dElement, 6, {1, 2, 1, 0, 3, 3}, 0, 0,
         {0, 4.5, 4.8781, 0, 4.5, -4.8781}, FourDecimals},
        // The part along the member goes to the ends by the lever rule, as
        // the part across it does: a load at node 1 stays there.
        {"rigid2d angle makes a point load at node 1", &Rigid2dElement, 6, {1, 0, 0, 0, 0, 0}, 0.5236, 0,
         {-0.5, 0.8660, 0, 0, 0, 0}, FourDecimals},
        {"rigid2d axial point load", &Rigid2dElement, 4, {10, 1, 0, 0, 0, 0}, pi / 2, 0,
         {-7.5, 0, 0, -2.5, 0, 0}, 1e-9},
        {"pin2d triangular load along the member", &Pin2dElement, 6, {0, 3, 0, 6, 0, 0}, pi / 2, 0,
         {-3, 0, -6, 0}, 1e-9},
        {"grid2d rule 1", &Grid2dElement, 6, {1, 0, 0, 0, 0, 0}, 0, 0, {3, 0, 3, 3, 0, -3}, 1e-9},
        {"pin2d point load", &Pin2dElement, 6, {10, 1, 0, 0, 0, 0}, 0, 0, {0, -8.3333, 0, -1.6667}, FourDecimals},
        {"pin2d inclined partial load", &Pin2dElement, 6, {1, 0, 6, 0, 0, 0}, 0.5236, 0,
         {-1.5, -2.5981, -1.5, -2.5981}, FourDecimals},
        {"pin3d point load", &Pin3dElement, 6, {10, 1, 0, 0, 0, 0}, 0, 0, {0, 0, -8.3333, 0, 0, -1.6667}, FourDecimals},
        // φ leans the load towards local y; ß = 0 keeps it full length.
        {"pin3d leaning load", &Pin3dElement, 6, {1, 0, 0, 0, 0, 0}, 0, pi / 6,
         {0, -1.5, -2.5981, 0, -1.5, -2.5981}, FourDecimals},
        // ß and φ together: the direction (sin ß, cos ß sin φ, cos ß cos φ)
        // is a unit vector, so the parts make up the load of 6 and no more.
        {"pin3d load at two angles", &Pin3dElement, 6, {1, 0, 6, 0, 0, 0}, pi / 4, pi / 4,
         {-1.5 * std::sqrt(2.0), -1.5, -1.5, -1.5 * std::sqrt(2.0), -1.5, -1.5}, 1e-9},
        {"pin3d sideways point load", &Pin3dElement, 4, {10, 1, 0, 0, 0, 0}, 0, pi / 2,
         {0, -7.5, 0, 0, -2.5, 0}, 1e-9},
        {"rigid3d rule 1 along z", &Rigid3dElement, L, {w, 0, 0, 0, 0, 0}, 0, 0,
         {0, 0, -w * L / 2, 0, -w * L * L / 12, 0, 0, 0, -w * L / 2, 0, w * L * L / 12, 0}, 1e-9},
        {"rigid3d rule 1 along y", &Rigid3dElement, L, {w, 0, 0, 0, 0, 0}, 0, pi / 2,
         {0, -w * L / 2, 0, 0, 0, w * L * L / 12, 0, -w * L / 2, 0, 0, 0, -w * L * L / 12}, 1e-9},
        // A rigid3d row keeps its full-length shape whatever the angles;
        // ß then splits the y component off along the axis.
        {"rigid3d angles", &Rigid3dElement, L, {w, 0, 0, 0, 0, 0}, pi / 6, pi / 2,
         {-w * L / 4, -w * L / 2 * std::cos(pi / 6), 0, 0, 0, w * L * L / 12 * std::cos(pi / 6),
          -w * L / 4, -w * L / 2 * std::cos(pi / 6), 0, 0, 0, -w * L * L / 12 * std::cos(pi / 6)}, 1e-9},
        {"rigid3d axial point load", &Rigid3dElement, 4, {10, 1, 0, 0, 0, 0}, pi / 2, pi / 2,
         {-7.5, 0, 0, 0, 0, 0, -2.5, 0, 0, 0, 0, 0}, 1e-9},
    };
    for (const FixedEndCase& c : cases) {
        ElementLoadRow row;
        row.q = c.q;
        row.Beta = c.beta;
        row.Phi = c.phi;
        const ElementVector v = FixedEndOf(*c.element, c.length, row);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(c.expected[i], v[i + 1], c.tolerance) << c.name << ", component " << i + 1;
    }
}

TEST(FixedEndForcesTest, PartlyRestrainedAndTaperedMembers) {
    const double w = 3, L = 6;
    ElementLoadRow row;
    row.q = {w, 0, 0, 0, 0, 0};
    test::MemberValues m;
    m.r1y = 0.0;
    ElementVector v = FixedEndOf(Rigid2dElement, L, row, m);
    EXPECT_NEAR(3 * w * L / 8, v[2], 1e-9);
    EXPECT_NEAR(0.0, v[3], 1e-12);
    EXPECT_NEAR(5 * w * L / 8, v[5], 1e-9);
    EXPECT_NEAR(-w * L * L / 8, v[6], 1e-9);

    // Both ends free to turn: the simple-beam reactions and no moments.
    m.r2y = 0.0;
    v = FixedEndOf(Rigid2dElement, L, row, m);
    EXPECT_NEAR(w * L / 2, v[2], 1e-9);
    EXPECT_NEAR(w * L / 2, v[5], 1e-9);
    EXPECT_EQ(0.0, v[3]);
    EXPECT_EQ(0.0, v[6]);

    // Equal fixity r at both ends: M = wL^2/12 x 3r / (2 + r).
    m.r1y = 0.6;
    m.r2y = 0.6;
    v = FixedEndOf(Rigid2dElement, L, row, m);
    EXPECT_NEAR(w * L * L / 12 * 3 * 0.6 / 2.6, v[3], 1e-9);
    EXPECT_NEAR(-w * L * L / 12 * 3 * 0.6 / 2.6, v[6], 1e-9);

    // A member stiffer at end 2 draws the larger end moment there; the end
    // shears still add up to the load.
    m = {};
    m.iy = {1, 2, 3, 4};
    v = FixedEndOf(Rigid2dElement, L, row, m);
    EXPECT_GT(-v[6], v[3]);
    EXPECT_NEAR(w * L, v[2] + v[5], 1e-9);
    EXPECT_NEAR(w * L * L / 2, v[5] * L + v[3] + v[6], 1e-9);   // moments about node 1
}

TEST(FixedEndForcesTest, LoadShapeRules) {
    const LoadShapeRules plane = {true, false};
    const LoadShapeRules space = {false, true};
    ElementLoadRow row;
    row.q = {4, 0, 0, 0, 0, 0};
    row.Beta = 0.3;
    // With an angle, the plane types read a lone q1 as a point load at node 1.
    LoadShape s = LoadShapeOf(row, 5, plane);
    EXPECT_EQ(0.0, s.a);
    EXPECT_EQ(1.0E-10, s.b);
    EXPECT_EQ(4 * 1.0E10, s.w1);
    s = LoadShapeOf(row, 5, space);
    EXPECT_EQ(5.0, s.b);
    EXPECT_EQ(4.0, s.w1);
    row.q = {4, 2, 0, 0, 0, 0};
    s = LoadShapeOf(row, 5, space);
    EXPECT_EQ(4 / 1.0E-10, s.w1);
    EXPECT_NEAR(4.0, LoadTotal(s), 1e-12);
    row.q = {1, 2, 3, 4, 5, 0};
    s = LoadShapeOf(row, 20, plane);   // q6 = 0 but q5 given: two segments
    EXPECT_EQ(3.0, s.w3);
    EXPECT_EQ(5.0, s.b);
    EXPECT_EQ(0.0, s.c);
    EXPECT_DOUBLE_EQ((1 + 2) * 5 / 2.0, LoadTotal(s));
}

}  // namespace
