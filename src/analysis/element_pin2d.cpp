// The pin2d element: a plane truss bar in the X-Z plane with axial
// stiffness only. Its element loads reach the nodes by statics.
#include <cmath>

#include "analysis/fixed_end_forces.h"
#include "analysis/member_axes.h"
#include "analysis/stiffness_triangle.h"

namespace {

// A lone q1 with an angle is a point load at node 1.
constexpr LoadShapeRules Rules = {true, false};

void Pin2dStiffness(ElementWorkState& w) {
    const double c = w.Cos;
    const double s = w.Sin;
    const double k = w.E * w.A / w.Length;
    StoreUpperRow(w, 1, {c * c * k, c * s * k, -c * c * k, -c * s * k});
    StoreUpperRow(w, 2, {s * s * k, -c * s * k, -s * s * k});
    StoreUpperRow(w, 3, {c * c * k, c * s * k});
    StoreUpperRow(w, 4, {s * s * k});
}

// A load of the shape whose unit intensity pushes the bar by along along
// local -x and by across along -z.
void Pin2dLoad(const ElementWorkState& w, const LoadShape& shape, double along, double across, ElementVector& v) {
    const PinEndValues p = PinFixedEnd(ScaledShape(shape, across), LoadTotal(shape), across, w.Length);
    const AlongMemberEnds axial = AlongMemberFixedEnd(shape, along, w.Length);
    v.fill(0.0);
    v[1] = axial.F1;
    v[2] = p.Fz1;
    v[3] = axial.F2;
    v[4] = p.Fz2;
}

void Pin2dFixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& v) {
    Pin2dLoad(w, LoadShapeOf(row, w.Length, Rules), std::sin(row.Beta), std::cos(row.Beta), v);
}

// Global -Z is -s along local x and -c along local z.
void Pin2dWeight(const ElementWorkState& w, double perLength, ElementVector& v) {
    Pin2dLoad(w, FullLengthShape(perLength, w.Length), w.Sin, w.Cos, v);
}

void Pin2dToGlobal(const ElementWorkState& w, ElementVector& v) {
    PairToGlobal(w, v, 1, 2);
    PairToGlobal(w, v, 3, 4);
}

void Pin2dEndForces(const ElementWorkState& w, const ElementVector& global, ElementVector& local) {
    local.fill(0.0);
    local[1] = w.Cos * global[1] + w.Sin * global[2];
    local[3] = -local[1];
}

}  // namespace

const ElementFormulation Pin2dElement = {
    ElementType::Pin2d, 2,
    {.E = 1, .G = 0, .Density = 2, .A = 3, .Ix = 0, .Iy1 = 0, .Iz1 = 0},
    "m216", "m218",
    Rules,
    PlaneMemberAxes, Pin2dStiffness, Pin2dFixedEndForces, Pin2dWeight, Pin2dToGlobal, Pin2dEndForces,
};
