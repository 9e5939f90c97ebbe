// The order in which the frontal solver takes the elements: grouped under
// the lowest-numbered node they touch, so that the front stays narrow for a
// model numbered node by node.
#pragma once

#include <array>
#include <cstdint>

#include "job/capacity_limits.h"

// Element numbers in solution order at 1..ElementCount (entry 0 unused);
// written by OrderElements, read by the solver.
extern std::array<int16_t, ElementLimit + 1> SolutionOrder;

// Builds SolutionOrder from the open ELEM NODES file; the data check calls
// it once the element nodes have been checked. Returns false, leaving the
// order empty, for a job with more elements than ElementLimit.
bool OrderElements();
