// A result along one member, the one place the pictures take it from: the
// stations of the values along the member where the results have them,
// otherwise the member's two ends, drawn straight between them.
#pragma once

#include <vector>

#include "companion/draw/model_geometry.h"
#include "companion/draw/picture_results.h"

struct MemberStation {
    double At = 0;            // 0 at node 1 to 1 at node 2
    Vector3 Translation{};    // global
    // The diagram's component as the values along the member give it: the
    // force the part towards node 2 exerts on the part towards node 1, in
    // local axes (minus the end force at node 1, the end force at node 2).
    double Value = 0;
};

struct MemberLine {
    std::vector<MemberStation> Stations;
    bool Straight = true;   // only the ends are known
};

// The place among the values along a member (AlongPlace) of diagram
// component 1..ForcesPerEnd of the profile.
size_t DiagramPlace(const StructureTypeProfile& profile, int component);

// component 1..ForcesPerEnd, or 0 for the translations alone.
MemberLine MemberResultLine(const LargeModel& model, const ResultSet& set, int32_t element, int component);
