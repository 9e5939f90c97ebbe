// Node loads of a user load case at the nodes that first appear at the
// current element.
#pragma once

#include <cstdint>

// ElementWork.NodalVector := the NODE LOADS of loadCase, global axes, at the
// element's end nodes whose first appearance in the solution is here; a
// later row for the same node replaces an earlier one.
void NodeLoadVector(int16_t loadCase);
