// A member's matrix in right-handed global components, translations x y z
// and rotations x y z of end 1, then of end 2, and such matrices assembled
// onto the freedoms of a model's layout in its structure type's components,
// order and signs, as the mass and the geometric stiffness are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/solve/sparse_solver.h"

using MemberBlock = std::array<std::array<double, 12>, 12>;

class MemberAssembly {
public:
    MemberAssembly(const StructureTypeProfile& type, const LargeLayout& layout);
    // Adds the block of a member between the nodes of element.
    void AddMember(const CheckedElement& element, const MemberBlock& block);
    // Adds value on each translation of node (none for a node no element uses).
    void AddOnTranslations(int32_t node, double value);
    // The upper triangle of everything added, on the layout's freedoms.
    SparseMatrix Matrix() const;

private:
    void Add(int64_t row, int64_t column, double value);
    const LargeLayout& layout_;
    // Where a node's components lie among the 6 right-handed ones of its
    // end, and the sign they take there.
    std::array<size_t, NodeDofLimit> place_{};
    std::array<double, NodeDofLimit> sign_{};
    std::vector<int> rows_, columns_;
    std::vector<double> values_;
};
