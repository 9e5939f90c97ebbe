// The combined results the pictures draw, read from the result arrays by
// node, element and component. An entry the arrays do not hold (they are
// sized by the results menu) reads as 0.
#pragma once

#include <cstdint>

#include "drawing/result_diagrams.h"

// Component q (1..DofPerNode) of node n's displacement.
double NodeComponent(DiagramSet set, int16_t node, int q);
// Component k (1..ForcesPerEnd) of element e's force at end 1 or 2.
double EndForce(DiagramSet set, int16_t element, int end, int k);
// Two sets in envelope mode (maxima and minima), else one.
int SetsToDraw();
