// The rigid2d element: a plane frame member in the X-Z plane with axial and
// bending stiffness and partial end fixity.
#include <cmath>

#include "analysis/bending_terms.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/member_axes.h"
#include "analysis/stiffness_triangle.h"

namespace {

// A lone q1 with an angle is a point load at node 1.
constexpr LoadShapeRules Rules = {true, false};

void Rigid2dStiffness(ElementWorkState& w) {
    const double c = w.Cos;
    const double s = w.Sin;
    const BendingTerms b = BendingTermsOf(w.PlaneY, w.E, w.Length);
    const double a = w.E * w.A / w.Length;
    const double P = s * s * b.t + c * c * a;
    const double Q = c * s * (a - b.t);
    const double U = c * c * b.t + s * s * a;
    StoreUpperRow(w, 1, {P, Q, -s * b.s1, -P, -Q, -s * b.s2});
    StoreUpperRow(w, 2, {U, c * b.s1, -Q, -U, c * b.s2});
    StoreUpperRow(w, 3, {b.k1, s * b.s1, -c * b.s1, b.k3});
    StoreUpperRow(w, 4, {P, Q, s * b.s2});
    StoreUpperRow(w, 5, {U, -c * b.s2});
    StoreUpperRow(w, 6, {b.k2});
}

// A load of the shape whose unit intensity pushes the member by axial along
// local -x and by across along local +z.
void Rigid2dLoad(const ElementWorkState& w, const LoadShape& shape, double axial, double across, ElementVector& v) {
    const AlongMemberEnds a = AlongMemberFixedEnd(shape, axial, w.Length);
    const BeamEndValues b = BeamFixedEnd(ScaledShape(shape, across), w.PlaneY, w.Length);
    v.fill(0.0);
    v[1] = a.F1;
    v[2] = b.V1;
    v[3] = b.M1;
    v[4] = a.F2;
    v[5] = b.V2;
    v[6] = b.M2;
}

void Rigid2dFixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& v) {
    Rigid2dLoad(w, LoadShapeOf(row, w.Length, Rules), std::sin(row.Beta), std::cos(row.Beta), v);
}

// Global -Z is -s along local x and -c along local z.
void Rigid2dWeight(const ElementWorkState& w, double perLength, ElementVector& v) {
    Rigid2dLoad(w, FullLengthShape(perLength, w.Length), w.Sin, -w.Cos, v);
}

// The force pair (Fx, Fz) turns; the moment about Y does not.
void Rigid2dToGlobal(const ElementWorkState& w, ElementVector& v) {
    PairToGlobal(w, v, 1, 2);
    PairToGlobal(w, v, 4, 5);
}

void Rigid2dEndForces(const ElementWorkState& w, const ElementVector& global, ElementVector& local) {
    local = global;
    PairToLocal(w, local, 1, 2);
    PairToLocal(w, local, 4, 5);
}

}  // namespace

const ElementFormulation Rigid2dElement = {
    ElementType::Rigid2d, 2,
    {.E = 1, .G = 0, .Density = 2, .A = 3, .Ix = 0, .Iy1 = 4, .Iz1 = 0},
    "", "",
    Rules,
    PlaneMemberAxes, Rigid2dStiffness, Rigid2dFixedEndForces, Rigid2dWeight, Rigid2dToGlobal, Rigid2dEndForces,
};
