// The programs' supports: the job's BOUN CONDS rows applied at the element
// where their node first appears, and the reactions written there.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/supports.h"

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
// (the members' end forces).
extern SupportIndexState SupportIndex;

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
