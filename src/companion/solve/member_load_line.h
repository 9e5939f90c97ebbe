// A member's own load as a line along it: its shape and the local direction
// it pushes in, found from the fixed-end forces each element type forms by
// its own rules of the load's angles. The second-order analysis takes the
// P-δ of a member's loads from them, and the tables along the members
// their statics.
#pragma once

#include <array>

#include "analysis/element_work.h"
#include "analysis/fixed_end_forces.h"

// The shape along the member and the local direction (x, y, z) per unit of
// its intensity.
struct MemberLoadLine {
    LoadShape Shape;
    std::array<double, 3> Direction{};
};

// A load of the shape on the element in w whose own fixed-end forces
// (local axes, end 1 then end 2) are fixedEnd, scaled by factor; false for
// a load that carries nothing.
bool MemberLoadLineOf(const ElementWorkState& w, const LoadShape& shape, const ElementVector& fixedEnd, double factor,
                      MemberLoadLine& line);

// An element-load row on the element in w, scaled by factor.
bool MemberLoadLineOf(const ElementWorkState& w, const ElementLoadRow& row, double factor, MemberLoadLine& line);

// The weight of the element in w along it, scaled by factor: load case 1
// with the weight on the members.
bool WeightLoadLineOf(const ElementWorkState& w, double factor, MemberLoadLine& line);
