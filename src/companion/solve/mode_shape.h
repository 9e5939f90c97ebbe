// The shape of an eigenvector on the nodes of a model held in memory, as
// the modes of vibration and of buckling give it.
#pragma once

#include <vector>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"

// Scales phi (on the layout's freedoms) so that its largest translation
// component is +1, and gives it as the displacements table lays out its
// movements: node n, component j (1-based) at (n - 1) PerNode + j - 1,
// zero at a node no element uses.
std::vector<double> NodeShape(const LargeModel& model, const LargeLayout& layout, std::vector<double>& phi);
