// The model in global space for the pictures: where a node is, what each
// node freedom moves, the local axes of a member and the direction in
// which a member load of positive intensity pushes it.
#pragma once

#include <array>

#include "companion/model/large_model.h"

using Vector3 = std::array<double, 3>;   // global x, y, z

Vector3 Plus(const Vector3& a, const Vector3& b);
Vector3 Minus(const Vector3& a, const Vector3& b);
Vector3 Times(const Vector3& a, double f);
double Length(const Vector3& a);

// Node n (1-based) in global space: the grid's z is 0, the plane types'
// second co-ordinate is z.
Vector3 NodePosition(const LargeModel& model, int32_t node);

// Node freedom j (1..DofPerNode) of the profile: a translation or a
// rotation about a global axis (0 x, 1 y, 2 z), by its heading.
struct Freedom {
    bool Rotation = false;
    int Axis = 0;
    const char* Symbol = "";   // "δx", "Θy" ... in UTF-8
};
Freedom FreedomOf(const StructureTypeProfile& profile, int j);

// The global translation of a node from its displacements (DofPerNode
// values, its translations by the profile's deflection rule).
Vector3 NodeTranslation(const StructureTypeProfile& profile, const double* displacements);

// A member's local axes as the analysis takes them: x from node 1 to node
// 2; a space member's y horizontal (along global Y when the member is
// vertical) and z = x cross y; a plane member's z across it in its plane
// (the grid's: global Z).
struct MemberAxes {
    Vector3 X{}, Y{}, Z{};
    double Length = 0;
};
MemberAxes MemberAxesOf(const LargeModel& model, int32_t element);

// The direction of the push of a member load row of positive intensity:
// along local z, y and x in the type's proportions of its angles ß and φ.
Vector3 LoadDirection(const StructureTypeProfile& profile, const MemberAxes& axes, const ElementLoadRow& row);
