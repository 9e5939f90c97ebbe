// The self weight of the current element, the only load of load case 1.
#pragma once

// ElementWork.EndForceVector := half the element's weight (Density x A x L)
// downwards, in global axes, at each end node.
void SelfWeightLoads();

// The vertical load that SelfWeightLoads puts at each end (negative: down).
double SelfWeightAtEachEnd();
