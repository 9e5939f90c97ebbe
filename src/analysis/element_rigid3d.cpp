// The rigid3d element: axial, torsional and biaxial bending stiffness with
// partial end fixity in each bending plane.
#include <cmath>

#include "analysis/bending_terms.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/member_axes.h"
#include "analysis/stiffness_triangle.h"

namespace {

// The angles never change the shape of a row; a point load's intensity is
// formed by division.
constexpr LoadShapeRules Rules = {false, true};

void Rigid3dStiffness(ElementWorkState& w) {
    const double L = w.Length;
    const BendingTerms by = BendingTermsOf(w.PlaneY, w.E, L);
    const BendingTerms bz = BendingTermsOf(w.PlaneZ, w.E, L);
    const double a = w.E * w.A / L;
    const double g = w.G * w.Ix / L;
    const auto& x = w.RotationMatrix[0];
    const auto& y = w.RotationMatrix[1];
    const auto& z = w.RotationMatrix[2];

    // The 3 x 3 blocks between the four groups translation 1, rotation 1,
    // translation 2, rotation 2, for rows p and columns q.
    const auto ktt = [&](int p, int q) { return a * x[p] * x[q] + bz.t * y[p] * y[q] + by.t * z[p] * z[q]; };
    const auto k1 = [&](int p, int q) { return by.s1 * z[p] * y[q] - bz.s1 * y[p] * z[q]; };
    const auto k2 = [&](int p, int q) { return by.s2 * z[p] * y[q] - bz.s2 * y[p] * z[q]; };
    const auto r11 = [&](int p, int q) { return g * x[p] * x[q] + by.k1 * y[p] * y[q] + bz.k1 * z[p] * z[q]; };
    const auto r22 = [&](int p, int q) { return g * x[p] * x[q] + by.k2 * y[p] * y[q] + bz.k2 * z[p] * z[q]; };
    const auto r12 = [&](int p, int q) { return by.k3 * y[p] * y[q] + bz.k3 * z[p] * z[q] - g * x[p] * x[q]; };

    // Upper-triangle block (row group, column group) with groups 0..3.
    const auto block = [&](int rowGroup, int colGroup, int p, int q) {
        switch (rowGroup * 4 + colGroup) {
            case 0 * 4 + 0: return ktt(p, q);
            case 0 * 4 + 1: return k1(p, q);
            case 0 * 4 + 2: return -ktt(p, q);
            case 0 * 4 + 3: return k2(p, q);
            case 1 * 4 + 1: return r11(p, q);
            case 1 * 4 + 2: return -k1(q, p);
            case 1 * 4 + 3: return r12(p, q);
            case 2 * 4 + 2: return ktt(p, q);
            case 2 * 4 + 3: return -k2(p, q);
            default: return r22(p, q);   // 3, 3
        }
    };
    for (int j = 1; j <= 12; ++j) {
        for (int i = 1; i <= j; ++i) {
            w.ElementBlock[TriangleIndex(i, j)] = block((i - 1) / 3, (j - 1) / 3, (i - 1) % 3, (j - 1) % 3);
        }
    }
}

// A load of the shape whose unit intensity pushes the member by axial along
// local -x, by alongZ along -z and by alongY along -y.
void Rigid3dLoad(const ElementWorkState& w, const LoadShape& shape, double axial, double alongZ, double alongY,
                 ElementVector& v) {
    const double L = w.Length;
    v.fill(0.0);
    const AlongMemberEnds a = AlongMemberFixedEnd(shape, axial, L);
    v[1] = a.F1;
    v[7] = a.F2;
    // Along local z: bending about y.
    const BeamEndValues bz = BeamFixedEnd(ScaledShape(shape, alongZ), w.PlaneY, L);
    v[3] = -bz.V1;
    v[5] = -bz.M1;
    v[9] = -bz.V2;
    v[11] = -bz.M2;
    // Along local y: bending about z.
    const BeamEndValues by = BeamFixedEnd(ScaledShape(shape, alongY), w.PlaneZ, L);
    v[2] = -by.V1;
    v[6] = by.M1;
    v[8] = -by.V2;
    v[12] = by.M2;
}

void Rigid3dFixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& v) {
    Rigid3dLoad(w, LoadShapeOf(row, w.Length, Rules), std::sin(row.Phi) * std::sin(row.Beta), std::cos(row.Phi),
                std::sin(row.Phi) * std::cos(row.Beta), v);
}

// Global -Z pushes along local -x, -z and -y by the Z components of x, z and y.
void Rigid3dWeight(const ElementWorkState& w, double perLength, ElementVector& v) {
    const Rotation3& r = w.RotationMatrix;
    Rigid3dLoad(w, FullLengthShape(perLength, w.Length), r[0][2], r[2][2], r[1][2], v);
}

void Rigid3dToGlobal(const ElementWorkState& w, ElementVector& v) {
    for (const int first : {1, 4, 7, 10}) TripleToGlobal(w, v, first);
}

void Rigid3dEndForces(const ElementWorkState& w, const ElementVector& global, ElementVector& local) {
    local = global;
    for (const int first : {1, 4, 7, 10}) TripleToLocal(w, local, first);
}

}  // namespace

const ElementFormulation Rigid3dElement = {
    ElementType::Rigid3d, 3,
    {.E = 1, .G = 2, .Density = 3, .A = 4, .Ix = 5, .Iy1 = 6, .Iz1 = 10},
    "m322", "m324",
    Rules,
    SpaceMemberAxes, Rigid3dStiffness, Rigid3dFixedEndForces, Rigid3dWeight, Rigid3dToGlobal, Rigid3dEndForces,
};
