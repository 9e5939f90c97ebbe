// The pin3d element: a space truss bar with axial stiffness only. Its
// element loads reach the nodes by statics.
#include <cmath>

#include "analysis/fixed_end_forces.h"
#include "analysis/member_axes.h"

namespace {

// A lone q1 with an angle is a point load at node 1.
constexpr LoadShapeRules Rules = {true, false};

void Pin3dStiffness(ElementWorkState& w) {
    const double k = w.E * w.A / w.Length;
    const auto& x = w.RotationMatrix[0];
    for (int j = 1; j <= 6; ++j) {
        for (int i = 1; i <= j; ++i) {
            const double v = k * x[(i - 1) % 3] * x[(j - 1) % 3];
            const bool sameNode = (i <= 3) == (j <= 3);
            w.ElementBlock[TriangleIndex(i, j)] = sameNode ? v : -v;
        }
    }
}

// A load of the shape whose unit intensity pushes the bar by the local
// direction (along, sideways, across) negated: along -x, -y and -z.
void Pin3dLoad(const ElementWorkState& w, const LoadShape& shape, double along, double sideways, double across,
               ElementVector& v) {
    const PinEndValues p = PinFixedEnd(ScaledShape(shape, across), LoadTotal(shape), across, w.Length);
    const AlongMemberEnds axial = AlongMemberFixedEnd(shape, along, w.Length);
    const AlongMemberEnds lateral = AlongMemberFixedEnd(shape, sideways, w.Length);
    v.fill(0.0);
    v[1] = axial.F1;
    v[2] = lateral.F1;
    v[3] = p.Fz1;
    v[4] = axial.F2;
    v[5] = lateral.F2;
    v[6] = p.Fz2;
}

void Pin3dFixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& v) {
    // The load's direction in local axes is the unit vector
    // (sin ß, cos ß sin φ, cos ß cos φ): ß tilts it towards the member, φ
    // turns the rest of it sideways.
    Pin3dLoad(w, LoadShapeOf(row, w.Length, Rules), std::sin(row.Beta), std::cos(row.Beta) * std::sin(row.Phi),
              std::cos(row.Beta) * std::cos(row.Phi), v);
}

// Global -Z is the local direction of +Z negated: the Z components of x, y, z.
void Pin3dWeight(const ElementWorkState& w, double perLength, ElementVector& v) {
    const Rotation3& r = w.RotationMatrix;
    Pin3dLoad(w, FullLengthShape(perLength, w.Length), r[0][2], r[1][2], r[2][2], v);
}

void Pin3dToGlobal(const ElementWorkState& w, ElementVector& v) {
    TripleToGlobal(w, v, 1);
    TripleToGlobal(w, v, 4);
}

// A bar carries its axial force only; the transverse end forces come from
// its own element loads.
void Pin3dEndForces(const ElementWorkState& w, const ElementVector& global, ElementVector& local) {
    const auto& x = w.RotationMatrix[0];
    local.fill(0.0);
    local[1] = x[0] * global[1] + x[1] * global[2] + x[2] * global[3];
    local[4] = -local[1];
}

}  // namespace

const ElementFormulation Pin3dElement = {
    ElementType::Pin3d, 3,
    {.E = 1, .G = 0, .Density = 2, .A = 3, .Ix = 0, .Iy1 = 0, .Iz1 = 0},
    "m567", "569",
    Rules,
    SpaceMemberAxes, Pin3dStiffness, Pin3dFixedEndForces, Pin3dWeight, Pin3dToGlobal, Pin3dEndForces,
};
