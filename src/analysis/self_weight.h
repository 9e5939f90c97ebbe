// The self weight of an element, the only load of load case 1.
#pragma once

#include "analysis/element_work.h"

// w.EndForceVector := half the element's weight (Density x A x L)
// downwards, in global axes, at each end node.
void SelfWeightLoads(ElementWorkState& w);

// The vertical load that SelfWeightLoads puts at each end (negative: down).
double SelfWeightAtEachEnd(const ElementWorkState& w);

// local := the local fixed-end vector of the element's weight, Density x A
// per unit length along global -Z, as a load along the member.
void SelfWeightFixedEnd(const ElementWorkState& w, ElementVector& local);
