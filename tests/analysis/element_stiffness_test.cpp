// Element stiffness of the five types against textbook local matrices, the
// rotation to global axes, end releases and tapered members.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/section.h"
#include "element_fixture.h"

namespace {

using Matrix = std::vector<std::vector<double>>;

Matrix Zero(int n) { return Matrix(n, std::vector<double>(n, 0.0)); }

// T^T k T with T block-diagonal, blocks (first index, size, 3 x 3 or 2 x 2
// rotation), the rest identity.
Matrix Rotate(const Matrix& k, const Matrix& t) {
    const int n = static_cast<int>(k.size());
    Matrix out = Zero(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int p = 0; p < n; ++p)
                for (int q = 0; q < n; ++q) sum += t[p][i] * k[p][q] * t[q][j];
            out[i][j] = sum;
        }
    return out;
}

void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, double tol) {
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t j = 0; j < expected.size(); ++j)
            EXPECT_NEAR(expected[i][j], actual[i][j], tol) << "entry (" << i + 1 << ", " << j + 1 << ")";
}

// The textbook local matrix of a uniform space frame member with both ends
// fixed, with the rotations about y and z counted the other way round, the
// convention of this element (K(dy1, Oz1) = -6EIz/L^2, K(dz1, Oy1) = +6EIy/L^2).
Matrix SpaceFrameLocal(double e, double g, double a, double ix, double iy, double iz, double L) {
    Matrix k = Zero(12);
    auto set = [&](int i, int j, double v) { k[i - 1][j - 1] = k[j - 1][i - 1] = v; };
    const double ea = e * a / L, gj = g * ix / L;
    set(1, 1, ea); set(7, 7, ea); set(1, 7, -ea);
    set(4, 4, gj); set(10, 10, gj); set(4, 10, -gj);
    // v, thz (bending about z)
    set(2, 2, 12 * e * iz / (L * L * L)); set(8, 8, 12 * e * iz / (L * L * L)); set(2, 8, -12 * e * iz / (L * L * L));
    set(2, 6, 6 * e * iz / (L * L)); set(2, 12, 6 * e * iz / (L * L));
    set(6, 8, -6 * e * iz / (L * L)); set(8, 12, -6 * e * iz / (L * L));
    set(6, 6, 4 * e * iz / L); set(12, 12, 4 * e * iz / L); set(6, 12, 2 * e * iz / L);
    // w, thy (bending about y)
    set(3, 3, 12 * e * iy / (L * L * L)); set(9, 9, 12 * e * iy / (L * L * L)); set(3, 9, -12 * e * iy / (L * L * L));
    set(3, 5, -6 * e * iy / (L * L)); set(3, 11, -6 * e * iy / (L * L));
    set(5, 9, 6 * e * iy / (L * L)); set(9, 11, 6 * e * iy / (L * L));
    set(5, 5, 4 * e * iy / L); set(11, 11, 4 * e * iy / L); set(5, 11, 2 * e * iy / L);
    // This element counts the rotations about y and z the other way.
    const auto flipped = [](int i) { return i == 4 || i == 5 || i == 10 || i == 11; };
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            if (flipped(i) != flipped(j)) k[i][j] = -k[i][j];
    return k;
}

TEST(ElementStiffnessTest, Rigid3dAlongXIsTheTextbookMatrixWithItsSignConvention) {
    test::MemberValues m;
    m.to = {4, 0, 0};
    m.e = 200;  m.g = 80;  m.a = 3;  m.ix = 0.5;  m.iy = {2, 0, 0, 0};  m.iz = {5, 0, 0, 0};
    test::SetUpMember(Rigid3dElement, m);
    Rigid3dElement.Stiffness(ElementWork);
    const Matrix k = test::StiffnessMatrix(12);
    ExpectMatrixNear(SpaceFrameLocal(200, 80, 3, 0.5, 2, 5, 4), k, 1e-9);
    EXPECT_DOUBLE_EQ(k[1][5], -6 * 200 * 5 / 16.0);   // K(dy1, Oz1)
    EXPECT_DOUBLE_EQ(k[2][4], 6 * 200 * 2 / 16.0);    // K(dz1, Oy1)
}

TEST(ElementStiffnessTest, SpaceLocalAxes) {
    struct Case { std::array<double, 3> from, to; Rotation3 r; };
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 0}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {{0, 0, 0}, {0, 0, 3}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
        {{0, 0, 3}, {0, 0, 0}, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {{0, 0, 0}, {3, 4, 0}, {{{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}}}},
    };
    for (const ElementFormulation* f : {&Rigid3dElement, &Pin3dElement}) {
        for (const Case& c : cases) {
            test::MemberValues m;
            m.from = c.from;
            m.to = c.to;
            test::SetUpMember(*f, m);
            for (int r = 0; r < 3; ++r)
                for (int p = 0; p < 3; ++p)
                    EXPECT_NEAR(c.r[r][p], ElementWork.RotationMatrix[r][p], 1e-15)
                        << "row " << r << " component " << p << " member to " << c.to[0] << "," << c.to[1] << ","
                        << c.to[2];
        }
    }
    // z = x cross y points upwards for an inclined member.
    test::MemberValues m;
    m.to = {1, 2, 3};
    test::SetUpMember(Rigid3dElement, m);
    const Rotation3& R = ElementWork.RotationMatrix;
    EXPECT_NEAR(R[2][0], R[0][1] * R[1][2] - R[0][2] * R[1][1], 1e-15);
    EXPECT_NEAR(R[2][1], R[0][2] * R[1][0] - R[0][0] * R[1][2], 1e-15);
    EXPECT_NEAR(R[2][2], R[0][0] * R[1][1] - R[0][1] * R[1][0], 1e-15);
    EXPECT_GT(R[2][2], 0.0);
}

// The closed forms in global axes equal R^T k R of the same member laid
// along X, for a skew tapered member with partial fixity.
TEST(ElementStiffnessTest, Rigid3dGlobalMatrixIsTheRotatedLocalMatrix) {
    test::MemberValues m;
    m.e = 210;  m.g = 81;  m.a = 2;  m.ix = 0.7;
    m.iy = {1, 2, 3, 4};  m.iz = {3, 0, 0, 0};
    m.r1y = 0.5;  m.r2y = 0.8;  m.r1z = 0.0;  m.r2z = 1.0;
    const double L = std::sqrt(1.0 + 4.0 + 9.0);
    m.to = {L, 0, 0};
    test::SetUpMember(Rigid3dElement, m);
    Rigid3dElement.Stiffness(ElementWork);
    const Matrix local = test::StiffnessMatrix(12);
    m.from = {1, 1, 1};
    m.to = {2, 3, 4};
    test::SetUpMember(Rigid3dElement, m);
    Rigid3dElement.Stiffness(ElementWork);
    Matrix t = Zero(12);
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 3; ++r)
            for (int p = 0; p < 3; ++p) t[3 * b + r][3 * b + p] = ElementWork.RotationMatrix[r][p];
    ExpectMatrixNear(Rotate(local, t), test::StiffnessMatrix(12), 1e-9);
}

TEST(ElementStiffnessTest, Rigid3dEndReleases) {
    const double e = 10, iy = 2, iz = 3, L = 5;
    test::MemberValues m;
    m.to = {L, 0, 0};
    m.e = e;  m.iy = {iy, 0, 0, 0};  m.iz = {iz, 0, 0, 0};
    m.r1y = 0.0;
    test::SetUpMember(Rigid3dElement, m);
    Rigid3dElement.Stiffness(ElementWork);
    Matrix k = test::StiffnessMatrix(12);
    // y plane: k1 = k3 = 0, k2 = 3EI/L, s1 = 0, s2 = 3EI/L^2, t = 3EI/L^3.
    EXPECT_DOUBLE_EQ(k[4][4], 0.0);
    EXPECT_DOUBLE_EQ(k[10][10], 3 * e * iy / L);
    EXPECT_DOUBLE_EQ(k[4][10], 0.0);
    EXPECT_DOUBLE_EQ(k[2][4], 0.0);
    EXPECT_DOUBLE_EQ(k[2][10], 3 * e * iy / (L * L));
    EXPECT_DOUBLE_EQ(k[2][2], 3 * e * iy / (L * L * L));
    // z plane unchanged.
    EXPECT_DOUBLE_EQ(k[5][5], 4 * e * iz / L);
    EXPECT_DOUBLE_EQ(k[1][1], 12 * e * iz / (L * L * L));

    m.r1y = 0.0;
    m.r2y = 0.0;
    test::SetUpMember(Rigid3dElement, m);
    Rigid3dElement.Stiffness(ElementWork);
    k = test::StiffnessMatrix(12);
    for (const int i : {2, 4, 8, 10})
        for (const int j : {2, 4, 8, 10}) EXPECT_EQ(k[i][j], 0.0) << i << "," << j;
    EXPECT_DOUBLE_EQ(k[5][5], 4 * e * iz / L);
}

TEST(ElementStiffnessTest, TaperCoefficients) {
    BendingPlane p;
    SetBendingPlane(1, 2, 3, 4, p);
    const SectionStations expected = {1, 1.5, 2, 2.5, 3, 3.5, 4};
    for (int k = 0; k < StationCount; ++k) EXPECT_DOUBLE_EQ(expected[k], p.Stations[k]);
    EXPECT_NEAR(6.1539, p.Coefficients[0], 5e-5);
    EXPECT_NEAR(12.1539, p.Coefficients[1], 5e-5);
    EXPECT_NEAR(4.1539, p.Coefficients[2], 5e-5);

    // Equal given values and values left blank both make a uniform member.
    for (const std::array<double, 4> given : {std::array<double, 4>{7, 7, 7, 7}, std::array<double, 4>{7, 0, 0, 0},
                                               std::array<double, 4>{7, 2, 3, 0}}) {
        SetBendingPlane(given[0], given[1], given[2], given[3], p);
        EXPECT_EQ(4.0, p.Coefficients[0]);
        EXPECT_EQ(4.0, p.Coefficients[1]);
        EXPECT_EQ(2.0, p.Coefficients[2]);
        for (const double s : p.Stations) EXPECT_EQ(7.0, s);
    }
}

TEST(ElementStiffnessTest, Rigid2dMembers) {
    test::MemberValues m;
    m.to = {4, 0, 0};
    test::SetUpMember(Rigid2dElement, m);
    Rigid2dElement.Stiffness(ElementWork);
    Matrix k = test::StiffnessMatrix(6);
    const std::vector<double> row1 = {0.25, 0, 0, -0.25, 0, 0};
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(row1[j], k[0][j], 1e-15);
    EXPECT_DOUBLE_EQ(0.1875, k[1][1]);
    EXPECT_DOUBLE_EQ(0.375, k[1][2]);
    EXPECT_DOUBLE_EQ(1.0, k[2][2]);
    EXPECT_DOUBLE_EQ(0.5, k[2][5]);

    // Vertical: the axial stiffness acts on dz, the bending terms on dx.
    m.e = 10;  m.a = 2;  m.iy = {3, 0, 0, 0};
    m.to = {0, 3, 0};
    test::SetUpMember(Rigid2dElement, m);
    Rigid2dElement.Stiffness(ElementWork);
    k = test::StiffnessMatrix(6);
    EXPECT_NEAR(10 * 2 / 3.0, k[1][1], 1e-12);
    EXPECT_NEAR(12 * 10 * 3 / 27.0, k[0][0], 1e-12);
    EXPECT_NEAR(-6 * 10 * 3 / 9.0, k[0][2], 1e-12);
    EXPECT_NEAR(0.0, k[0][1], 1e-12);
}

TEST(ElementStiffnessTest, GridMembers) {
    const double e = 10, g = 4, ix = 2, iy = 3, L = 2;
    test::MemberValues m;
    m.e = e;  m.g = g;  m.ix = ix;  m.iy = {iy, 0, 0, 0};
    m.to = {0, L, 0};   // along Y
    test::SetUpMember(Grid2dElement, m);
    Grid2dElement.Stiffness(ElementWork);
    Matrix k = test::StiffnessMatrix(6);
    EXPECT_NEAR(4 * e * iy / L, k[1][1], 1e-12);        // bending on Ox
    EXPECT_NEAR(g * ix / L, k[2][2], 1e-12);            // torsion on Oy
    EXPECT_NEAR(-6 * e * iy / (L * L), k[0][1], 1e-12); // K(dz1, Ox1) = -s1
    EXPECT_NEAR(0.0, k[0][2], 1e-12);

    // Released at node 1: no bending stiffness there, torsion remains.
    m.to = {L, 0, 0};
    m.r1y = 0.0;
    test::SetUpMember(Grid2dElement, m);
    Grid2dElement.Stiffness(ElementWork);
    k = test::StiffnessMatrix(6);
    EXPECT_DOUBLE_EQ(0.0, k[2][2]);
    EXPECT_DOUBLE_EQ(0.0, k[0][2]);
    EXPECT_DOUBLE_EQ(g * ix / L, k[1][1]);
    EXPECT_DOUBLE_EQ(3 * e * iy / L, k[5][5]);
}

TEST(ElementStiffnessTest, TrussMembers) {
    test::MemberValues m;
    m.e = 6;  m.a = 2;
    m.to = {1, 1, 1};
    test::SetUpMember(Pin3dElement, m);
    Pin3dElement.Stiffness(ElementWork);
    const double L = std::sqrt(3.0);
    Matrix k = test::StiffnessMatrix(6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(((i < 3) == (j < 3) ? 1 : -1) * 12 / (3 * L), k[i][j], 1e-12);

    m.to = {1, 1, 0};   // 45 degrees in X-Z
    test::SetUpMember(Pin2dElement, m);
    Pin2dElement.Stiffness(ElementWork);
    k = test::StiffnessMatrix(4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(((i < 2) == (j < 2) ? 1 : -1) * 12 / (2 * std::sqrt(2.0)), k[i][j], 1e-12);
}

// The row tables of the plane types are the member-along-X matrix turned by
// the 2 x 2 rotation of the pair that turns.
TEST(ElementStiffnessTest, PlaneGlobalMatricesAreTheRotatedLocalMatrices) {
    struct Case { const ElementFormulation* f; int n; std::vector<std::pair<int, int>> pairs; };
    const Case cases[] = {
        {&Rigid2dElement, 6, {{0, 1}, {3, 4}}},
        {&Grid2dElement, 6, {{1, 2}, {4, 5}}},
        {&Pin2dElement, 4, {{0, 1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        test::MemberValues m;
        m.e = 30;  m.g = 12;  m.a = 2;  m.ix = 0.4;  m.iy = {1, 2, 3, 4};  m.r1y = 0.3;  m.r2y = 0.9;
        m.to = {5, 0, 0};
        test::SetUpMember(*c.f, m);
        c.f->Stiffness(ElementWork);
        const Matrix local = test::StiffnessMatrix(c.n);
        m.from = {1, 2, 0};
        m.to = {4, -2, 0};   // c = 0.6, s = -0.8
        test::SetUpMember(*c.f, m);
        c.f->Stiffness(ElementWork);
        Matrix t = Zero(c.n);
        for (int i = 0; i < c.n; ++i) t[i][i] = 1.0;
        for (const auto& [i, j] : c.pairs) {
            t[i][i] = 0.6;  t[i][j] = -0.8;
            t[j][i] = 0.8;  t[j][j] = 0.6;
        }
        ExpectMatrixNear(Rotate(local, t), test::StiffnessMatrix(c.n), 1e-9);
    }
}

// An end stiffness ratio r is the fixity factor of a semi-rigid joint,
// r = 1 / (1 + 3EI / (R L)) for a joint spring R: a cantilever whose root
// joint has r = 0.5 (R = 3EI/L) deflects under a tip load P by
// PL^3/3EI + PL^2/R = 2PL^3/3EI.
TEST(ElementStiffnessTest, EndRatioIsTheFixityOfASemiRigidJoint) {
    const double e = 200, iy = 3, L = 2.5, p = 7;
    test::MemberValues m;
    m.to = {L, 0, 0};
    m.e = e;
    m.iy = {iy, 0, 0, 0};
    m.r1y = 0.5;
    test::SetUpMember(Rigid2dElement, m);
    Rigid2dElement.Stiffness(ElementWork);
    const Matrix k = test::StiffnessMatrix(6);
    // Node 1 held: the tip equations in (dz2, Oy2).
    const double a = k[4][4], b = k[4][5], d = k[5][5];
    const double tip = p * d / (a * d - b * b);
    EXPECT_NEAR(2 * p * L * L * L / (3 * e * iy), tip, 1e-12);
}

}  // namespace
