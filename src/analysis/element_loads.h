// Element loads of a user load case, read row by row from its ELEM LOADS
// file and summed into the current element's fixed-end vector.
#pragma once

#include <cstdint>

enum class ElementLoadMode : uint8_t {
    Assembly,   // sum the rows of element e, store the sum in the results file
    Check,      // validate every row of the load case (data check)
};

// Assembly (the analysis): ElementWork.EndForceVector := the sum of the local
// fixed-end vectors of the rows of loadCase that load element e, also
// written as the EndForceRecord pair (e, loadCase) while rows are summed.
// Check mode (e unused): stops at the first row whose element is out of
// range (2002) or whose load dimensions exceed the member (2005).
void ElementLoadVector(int16_t e, int16_t loadCase, ElementLoadMode mode);
