// Node displacements, member end forces and support reactions of one solved
// element, written into the results file.
#pragma once

#include <cstdint>

#include "analysis/element_work.h"

// Called by the back substitution for element e once its displacements of
// every load case are in WorkArea.
void MemberForces(int16_t e);

// w.EndForceVector := the local end forces of the element in w (its plain
// stiffness in ElementBlock) for the global displacements d, less the
// fixed-end vector fixedEnd[0..ElementDof-1] of its own loads when given.
void LocalMemberForces(ElementWorkState& w, const ElementVector& d, const double* fixedEnd);
