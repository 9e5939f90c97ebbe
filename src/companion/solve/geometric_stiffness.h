// The geometric stiffness of a model held in memory: what the members'
// axial forces add to the stiffness against movements across them (tension
// stiffens, compression softens), on the freedoms of the stiffness
// equations. Beams by the consistent matrix of their cubic bending, through
// their end stiffness ratios; bars by the string stiffness of their axial
// force. Torsion takes no part: the members' flexural buckling alone is
// found, not a torsional or a lateral-torsional one.
#pragma once

#include <vector>

#include "combine/combinations.h"
#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/solve/sparse_solver.h"

// Whether the members of the type carry an axial force: a grid has no
// freedom in its plane, so its members carry none.
bool CarriesAxialForce(const StructureTypeProfile& type);

// The axial force of every member (element e at e - 1, tension positive) of
// one combination of the solved results' load cases: the mean of its two
// ends, which differ by the member's own loads along it.
std::vector<double> MemberAxialForces(const LargeResults& results, const std::vector<CombinationTerm>& terms);

// The upper triangle of the geometric stiffness on the layout's freedoms
// (the layout of the model's assembly), for the members' axial forces as
// MemberAxialForces gives them. No support terms: the stiffness carries them.
SparseMatrix AssembleGeometricStiffness(const LargeModel& model, const LargeLayout& layout,
                                        const std::vector<double>& axialForces);
