// Supports: fixed, prescribed and spring degrees of freedom of the BOUN
// CONDS rows, put on the stiffness diagonal and into the load vectors of the
// element at which their node first appears, and the reactions they give.
#pragma once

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
void ApplySupportConditions(int end, const SupportCondition* conditions, int dofPerNode,
                            int elementDof, int loadCases);

// The support terms of every BOUN CONDS row whose node first appears at the
// current element.
void ApplySupports();

// Reaction of one supported freedom with displacement d (global axes):
// -PenaltyStiffness x (d - v) restrained, -k x d on a spring, 0 free.
double SupportReaction(const SupportCondition& condition, double d);

// Writes the ReactionRecord (b, loadCase) of every support row b whose node
// first appears at element e, from the element's displacements.
void SupportReactions(int16_t e, int16_t loadCase);
