// The largest and the smallest value of a force component along a member
// and where they occur: the extremes of the values along the member where
// the set has them (as `vardo results --table extremes` gives them),
// otherwise of its two ends.
#pragma once

#include "companion/draw/member_stations.h"

struct ComponentExtreme {
    double Max = 0.0, Min = 0.0;
    double MaxAt = 0.0, MinAt = 0.0;   // the distance from node 1
};

// component 1..ForcesPerEnd.
ComponentExtreme ExtremeAlong(const LargeModel& model, const ResultSet& set, int32_t element, int component);
