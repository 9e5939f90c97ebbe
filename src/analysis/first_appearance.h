// Which end nodes of the current element appear for the first time in the
// solution order at this element: their node loads, supports and results
// are handled here and nowhere else.
#pragma once

#include <array>

struct FirstAppearance {
    std::array<bool, 3> AtEnd{};   // ends 1 and 2; entry 0 unused
};

// From the destination codes of each end node's first degree of freedom.
FirstAppearance FirstAppearanceOfEnds();
