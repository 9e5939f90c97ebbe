// Supports: fixed, prescribed and spring degrees of freedom of the BOUN
// CONDS rows, put on the stiffness diagonal and into the load vectors of the
// element at which their node first appears, and the reactions they give.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/element_work.h"

enum class SupportKind : uint8_t { Free, Restrained, Spring };

struct SupportCondition {
    SupportKind Kind = SupportKind::Free;
    // Restrained: the prescribed movement (0 when none is given);
    // Spring: the spring stiffness.
    double Value = 0.0;
};

// The condition a support cell's text stands for: D or d restrained, S or s
// a spring, anything else free; the number after the letter is its value
// (0 when it does not convert).
SupportCondition DecodeSupportCell(std::string_view text);

// Terms of one supported node at element end `end` (1 or 2), conditions[j]
// for node component j = 1..dofPerNode: a restrained freedom gets
// PenaltyStiffness as its diagonal and PenaltyStiffness x v added to each
// load vector, so that it moves by v in every load case; a spring adds its
// stiffness to the diagonal.
void ApplySupportConditions(ElementWorkState& w, int end, const SupportCondition* conditions, int dofPerNode,
                            int elementDof, int loadCases);

constexpr int NodeDofCapacity = ElementDofCapacity / 2;
using NodeConditions = std::array<SupportCondition, NodeDofCapacity + 1>;   // components 1..DofPerNode
