// Support terms on one element: penalty and spring diagonals, a prescribed
// movement solved by hand, and the reactions they give.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/supports.h"
#include "element_fixture.h"

namespace {

// Solves the element's own equations (stiffness triangle with support terms,
// load vector of case lc) by plain Gauss elimination.
std::vector<double> SolveElement(int n, int lc) {
    std::vector<std::vector<double>> k = test::StiffnessMatrix(n);
    std::vector<double> f(n);
    for (int i = 1; i <= n; ++i) f[i - 1] = ElementWork.ElementBlock[LoadVectorIndex(n, lc, i)];
    for (int p = 0; p < n; ++p)
        for (int r = p + 1; r < n; ++r) {
            const double m = k[r][p] / k[p][p];
            for (int c = p; c < n; ++c) k[r][c] -= m * k[p][c];
            f[r] -= m * f[p];
        }
    std::vector<double> d(n);
    for (int r = n - 1; r >= 0; --r) {
        double s = f[r];
        for (int c = r + 1; c < n; ++c) s -= k[r][c] * d[c];
        d[r] = s / k[r][r];
    }
    return d;
}

std::array<SupportCondition, 4> Conditions(SupportCondition a, SupportCondition b, SupportCondition c) {
    return {SupportCondition{}, a, b, c};
}

constexpr SupportCondition Fixed{SupportKind::Restrained, 0.0};
constexpr SupportCondition Free{SupportKind::Free, 0.0};

TEST(SupportsTest, DiagonalTerms) {
    test::MemberValues m;
    m.to = {4, 0, 0};
    test::SetUpMember(Rigid2dElement, m);
    Rigid2dElement.Stiffness(ElementWork);
    const double before = ElementWork.ElementBlock[TriangleIndex(6, 6)];
    const auto node2 = Conditions(Fixed, SupportCondition{SupportKind::Spring, 2000.0}, Free);
    ApplySupportConditions(ElementWork, 2, node2.data(), 3, 6, 3);
    EXPECT_EQ(PenaltyStiffness, ElementWork.ElementBlock[TriangleIndex(4, 4)]);
    EXPECT_DOUBLE_EQ(0.1875 + 2000.0, ElementWork.ElementBlock[TriangleIndex(5, 5)]);
    EXPECT_EQ(before, ElementWork.ElementBlock[TriangleIndex(6, 6)]);
    // Node 1 untouched, no load from a zero prescribed value.
    EXPECT_DOUBLE_EQ(0.25, ElementWork.ElementBlock[TriangleIndex(1, 1)]);
    for (int lc = 1; lc <= 3; ++lc)
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(0.0, ElementWork.ElementBlock[LoadVectorIndex(6, lc, i)]);
}

// A propped cantilever (fixed at node 1) whose prop at node 2 sinks by v:
// the prop moves by exactly v in every load case, the free end turns by
// 3v / 2L, and the prop and the fixed end take 3EIv/L^3 and 3EIv/L^2.
TEST(SupportsTest, PrescribedMovementOfAProppedCantilever) {
    const double e = 2.0E5, iy = 3.0E-4, L = 5.0, v = -0.01;
    test::MemberValues m;
    m.to = {L, 0, 0};
    m.e = e;
    m.a = 0.02;
    m.iy = {iy, 0, 0, 0};
    test::SetUpMember(Rigid2dElement, m);
    Rigid2dElement.Stiffness(ElementWork);
    const std::vector<std::vector<double>> k = test::StiffnessMatrix(6);
    const auto node1 = Conditions(Fixed, Fixed, Fixed);
    const auto node2 = Conditions(Free, SupportCondition{SupportKind::Restrained, v}, Free);
    ApplySupportConditions(ElementWork, 1, node1.data(), 3, 6, 2);
    ApplySupportConditions(ElementWork, 2, node2.data(), 3, 6, 2);
    for (int lc = 1; lc <= 2; ++lc) {
        const std::vector<double> d = SolveElement(6, lc);
        EXPECT_NEAR(v, d[4], 1e-12);
        EXPECT_NEAR(1.5 * v / L, d[5], 1e-12);
        EXPECT_NEAR(0.0, d[0], 1e-12);
        EXPECT_NEAR(0.0, d[2], 1e-12);
        const double ei = e * iy;
        // The reactions are what the member takes from its supported ends:
        // the plain element matrix times the displacements.
        const auto endForce = [&](int i) {
            double f = 0.0;
            for (int j = 0; j < 6; ++j) f += k[static_cast<size_t>(i)][static_cast<size_t>(j)] * d[static_cast<size_t>(j)];
            return f;
        };
        EXPECT_NEAR(3 * ei * v / (L * L * L), endForce(4), 1e-9 * std::abs(3 * ei * v / (L * L * L)));
        EXPECT_NEAR(-3 * ei * v / (L * L), endForce(2), 1e-9 * std::abs(3 * ei * v / (L * L)));
    }
}

TEST(SupportsTest, SupportCells) {
    struct Case { const char* text; SupportKind kind; double value; };
    const Case cases[] = {
        {"D", SupportKind::Restrained, 0.0},   {"d", SupportKind::Restrained, 0.0},
        {"D-0.01", SupportKind::Restrained, -0.01}, {"D 5", SupportKind::Restrained, 5.0},
        {"Dx", SupportKind::Restrained, 0.0},  {"D5 ", SupportKind::Restrained, 0.0},
        {"S2000", SupportKind::Spring, 2000.0}, {"s1.5E3", SupportKind::Spring, 1500.0},
        {"S", SupportKind::Spring, 0.0},       {"x", SupportKind::Free, 0.0},
        {"F", SupportKind::Free, 0.0},         {"", SupportKind::Free, 0.0},
        {" D", SupportKind::Free, 0.0},        {"0", SupportKind::Free, 0.0},
    };
    for (const Case& c : cases) {
        const SupportCondition s = DecodeSupportCell(c.text);
        EXPECT_EQ(c.kind, s.Kind) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(c.value, s.Value) << '"' << c.text << '"';
    }
}

}  // namespace
