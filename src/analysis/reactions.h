// Support reactions as the force the members exert at a supported node: the
// sum of the end forces of the members that meet there, turned to global
// axes, less the loads applied at the node. One rule for every support
// condition (a fixed or moved support held by the penalty, a spring), so
// that the loads and the reactions balance to rounding however stiff the
// members are: the penalty times the movement would miss the stiffness of
// the member whose diagonal term the penalty replaced.
#pragma once

#include <string>

#include "analysis/element_work.h"
#include "analysis/supports.h"

// global := the end forces of the element in w (local axes, node 1 first,
// as the results file holds them) turned to global axes, less, when
// weightAtNodes (load case 1 by the programs' rule), the self weight the
// element puts at each of its nodes: what the element takes from its two
// nodes in that load case.
void EndForcesAtNodes(const ElementWorkState& w, const ElementVector& local, bool weightAtNodes, ElementVector& global);

// reaction[j - 1], j = 1..perNode, of a support row with conditions[1..perNode]
// at a node where the members take memberSum[j - 1] (their EndForcesAtNodes
// added up) and nodeLoads[j - 1] is applied: the sum less the load at a
// restrained or spring freedom, 0 at a free one.
void SupportRowReaction(const SupportCondition* conditions, int perNode, const double* memberSum,
                        const double* nodeLoads, double* reaction);

// Above this a member's own stiffness at a restrained freedom is no longer
// small beside the penalty, which then acts as a spring of its own size:
// every result of the model moves, not only the reactions.
constexpr double StiffRestraintLimit = 1.0E-4 * PenaltyStiffness;

// Whether the plain stiffness of the element in w (its diagonal in
// ElementBlock) at a restrained freedom of end `end` (1 or 2), conditions[1..perNode],
// is beyond StiffRestraintLimit.
bool RestraintTooStiff(const ElementWorkState& w, int end, const SupportCondition* conditions, int perNode);

// The detail of the "Badly conditioned matrix" (2038) warning that names
// the element (1-based) whose restraint is too stiff.
std::string StiffRestraintDetail(int element);
