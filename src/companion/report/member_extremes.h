// The largest and the smallest value of a force component along a member,
// over the stations the pictures take it from (MemberResultLine): today the
// member's two ends, the results along members not being computed yet; the
// along-member table will give stations in the span there, and so here.
#pragma once

#include "companion/draw/member_stations.h"

struct ComponentExtreme {
    double Max = 0.0, Min = 0.0;
    double MaxAt = 0.0, MinAt = 0.0;   // 0 at node 1 to 1 at node 2
};

// Over line's stations (at least one).
ComponentExtreme ExtremeAlong(const MemberLine& line);
