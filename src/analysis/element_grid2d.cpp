// The grid2d element: a member of a grillage in the X-Y plane with bending
// about its in-plane perpendicular, torsion about its axis, and translation
// along Z.
#include <cmath>

#include "analysis/bending_terms.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/member_axes.h"
#include "analysis/stiffness_triangle.h"

namespace {

// A lone q1 with an angle is a point load at node 1.
constexpr LoadShapeRules Rules = {true, false};

void Grid2dStiffness(ElementWorkState& w) {
    const double c = w.Cos;
    const double s = w.Sin;
    const BendingTerms b = BendingTermsOf(w.PlaneY, w.E, w.Length);
    const double g = w.G * w.Ix / w.Length;
    StoreUpperRow(w, 1, {b.t, -s * b.s1, c * b.s1, -b.t, -s * b.s2, c * b.s2});
    StoreUpperRow(w, 2, {s * s * b.k1 + c * c * g, c * s * (g - b.k1), s * b.s1, s * s * b.k3 - c * c * g,
                      -c * s * (b.k3 + g)});
    StoreUpperRow(w, 3, {c * c * b.k1 + s * s * g, -c * b.s1, -c * s * (b.k3 + g), c * c * b.k3 - s * s * g});
    StoreUpperRow(w, 4, {b.t, s * b.s2, -c * b.s2});
    StoreUpperRow(w, 5, {s * s * b.k2 + c * c * g, c * s * (g - b.k2)});
    StoreUpperRow(w, 6, {c * c * b.k2 + s * s * g});
}

// A load of the shape whose unit intensity pushes the member by across
// along +Z.
void Grid2dLoad(const ElementWorkState& w, const LoadShape& shape, double across, ElementVector& v) {
    const BeamEndValues b = BeamFixedEnd(ScaledShape(shape, across), w.PlaneY, w.Length);
    v.fill(0.0);
    v[1] = b.V1;
    v[3] = b.M1;
    v[4] = b.V2;
    v[6] = b.M2;
}

void Grid2dFixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& v) {
    Grid2dLoad(w, LoadShapeOf(row, w.Length, Rules), std::cos(row.Beta), v);
}

void Grid2dWeight(const ElementWorkState& w, double perLength, ElementVector& v) {
    Grid2dLoad(w, FullLengthShape(perLength, w.Length), -1.0, v);
}

// The moment pair (Mx, My) turns; the force along Z does not.
void Grid2dToGlobal(const ElementWorkState& w, ElementVector& v) {
    PairToGlobal(w, v, 2, 3);
    PairToGlobal(w, v, 5, 6);
}

void Grid2dEndForces(const ElementWorkState& w, const ElementVector& global, ElementVector& local) {
    local = global;
    PairToLocal(w, local, 2, 3);
    PairToLocal(w, local, 5, 6);
}

}  // namespace

const ElementFormulation Grid2dElement = {
    ElementType::Grid2d, 1,
    {.E = 1, .G = 2, .Density = 3, .A = 4, .Ix = 5, .Iy1 = 6, .Iz1 = 0},
    "", "",
    Rules,
    PlaneMemberAxes, Grid2dStiffness, Grid2dFixedEndForces, Grid2dWeight, Grid2dToGlobal, Grid2dEndForces,
};
