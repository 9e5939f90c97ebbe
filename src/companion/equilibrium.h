// Equilibrium of the solved structure, load case by load case: the
// resultant of the loads it carries (node loads, member loads and self
// weight, as the analysis assembled them at the nodes) and the resultant of
// the support reactions, both as forces and moments about the origin, and
// what is left of their sum.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "analysis/frontal_solver.h"
#include "job/capacity_limits.h"

using Resultant = std::array<double, 6>;   // Fx Fy Fz Mx My Mz

struct EquilibriumState {
    // Written by the entry point below, per load case 1..30.
    std::array<Resultant, LoadCaseLimit + 1> Applied{};
    // Written by AddReactions.
    std::array<Resultant, LoadCaseLimit + 1> Reactions{};
};

// Owned by the companion; cleared by EquilibriumEntryPoints.
extern EquilibriumState Equilibrium;

// The analysis's own entry points, keeping each element's assembled loads
// on the way.
SolverEntryPoints EquilibriumEntryPoints();

// The reactions of every support row from the results file just written.
void AddReactions();

// For each load case: the two resultants and the residual, with its size
// as a ratio to the applied load (forces, and moments over the model's
// diagonal). Returns the largest ratio.
double PrintEquilibrium(std::ostream& out);
