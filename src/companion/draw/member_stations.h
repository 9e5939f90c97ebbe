// A result along one member, the one place the pictures take it from:
// today from the member's two ends, so drawn straight between them; an
// along-member table will give stations in the span here.
#pragma once

#include <vector>

#include "companion/draw/model_geometry.h"
#include "companion/draw/picture_results.h"

struct MemberStation {
    double At = 0;            // 0 at node 1 to 1 at node 2
    Vector3 Translation{};    // global
    // The diagram's component: the end-1 force as it stands, the end-2
    // force with its sign reversed, so that the values run on along the
    // member as the programs draw them.
    double Value = 0;
};

struct MemberLine {
    std::vector<MemberStation> Stations;
    bool Straight = true;   // only the ends are known
};

// component 1..ForcesPerEnd, or 0 for the translations alone.
MemberLine MemberResultLine(const LargeModel& model, const ResultSet& set, int32_t element, int component);
