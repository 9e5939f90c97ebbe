// Node displacements, member end forces and support reactions of one solved
// element, written into the results file.
#pragma once

#include <cstdint>

// Called by the back substitution for element e once its displacements of
// every load case are in WorkArea.
void MemberForces(int16_t e);
