// Supports: fixed, prescribed and spring degrees of freedom of the BOUN
// CONDS rows, put on the stiffness diagonal and into the load vectors of the
// element at which their node first appears, and the reactions they give.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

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

constexpr int NodeDofCapacity = ElementDofCapacity / 2;
using NodeConditions = std::array<SupportCondition, NodeDofCapacity + 1>;   // components 1..DofPerNode

// The BOUN CONDS rows of the job by node, read once for the analysis under
// way, and for each supported node what its reactions are found from.
struct SupportIndexState {
    struct Row {
        int16_t Number = 0;
        NodeConditions Conditions{};
    };
    int PerNode = 0;
    int Cases = 0;
    std::vector<int32_t> SlotOfNode;          // node 0..NodeCount: -1 when unsupported
    std::vector<std::vector<Row>> Rows;       // per slot, in table order
    // Per slot, load case and component at (slot x Cases + lc - 1) x PerNode:
    // the members' end forces at the node and the node loads applied there.
    std::vector<double> MemberSums, NodeLoads;
};

// Written by IndexSupports, the assembly (the node loads) and MemberForces
// (the members' end forces); reset with the analysis state.
extern SupportIndexState SupportIndex;
void ResetSupportIndex();

// Reads the job's support table into SupportIndex, its sums cleared; the
// solution calls it before the first element.
void IndexSupports();

// The support terms of every BOUN CONDS row whose node first appears at the
// current element e, after a warning when the element's own stiffness at
// one of its restrained freedoms is too large for the penalty to hold it.
void ApplySupports(int16_t e);

// Keeps the node loads of loadCase (ElementWork.NodalVector) at the supported
// ends of the current element that first appear here.
void KeepSupportNodeLoads(int16_t loadCase);

// Adds the current element's end forces of loadCase (ElementWork.EndForceVector,
// local axes) to the sums of its supported nodes.
void AddEndForcesToSupports(int16_t loadCase);

// Writes the ReactionRecord (b, loadCase) of every support row b whose node
// first appears at the current element: by now every member at the node
// has added its end forces.
void SupportReactions(int16_t loadCase);
