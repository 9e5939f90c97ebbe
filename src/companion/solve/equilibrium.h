// Equilibrium of the solved structure, load case by load case: the
// resultant of the loads it carries (node loads, member loads and self
// weight, as the analysis assembled them at the nodes) and the resultant of
// the support reactions, both as forces and moments about the origin, and
// what is left of their sum.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>

#include "analysis/frontal_solver.h"
#include "job/capacity_limits.h"
#include "profiles/profiles.h"

using Resultant = std::array<double, 6>;   // Fx Fy Fz Mx My Mz

// Forces and moments at points: their resultant about the origin, and how
// large what went into it was (the sums of the absolute values of the
// force and of the moment components, and the largest of each).
struct ForceTally {
    Resultant Sum{};
    double Forces = 0.0, Moments = 0.0;
    double LargestForce = 0.0, LargestMoment = 0.0;
};

struct EquilibriumState {
    // Written by the entry point below, per load case 1..30.
    std::array<ForceTally, LoadCaseLimit + 1> Applied{};
    // Written by AddReactions.
    std::array<ForceTally, LoadCaseLimit + 1> Reactions{};
};

// Owned by the companion; cleared by EquilibriumEntryPoints.
extern EquilibriumState Equilibrium;

// The analysis's own entry points, keeping each element's assembled loads
// on the way.
SolverEntryPoints EquilibriumEntryPoints();

// The reactions of every support row from the results file just written.
void AddReactions();

// For each load case: the two resultants and the residual, with its size
// as a ratio to the load: the sum of the absolute values of the applied
// loads (forces, and moments over the model's diagonal), or in a case of
// support movements alone the largest reaction. Returns the largest ratio.
double PrintEquilibrium(std::ostream& out);
// The same for the resultants of loadCases cases with the model's diagonal.
double PrintEquilibrium(std::ostream& out, double diagonal, int loadCases);

// Where each node component and co-ordinate cell of a type lies among the
// global Fx Fy Fz Mx My Mz and x y z (-1: none), and the sign a component
// takes there.
struct TypeAxes {
    std::array<int, 6> Component;
    std::array<int, 3> Coordinate;
    std::array<double, 6> Sign;
};
const TypeAxes& AxesOf(ElementType type);

// A point of a model of the type in global x y z from a node's co-ordinate cells.
std::array<double, 3> ModelPoint(const StructureTypeProfile& type, const std::array<double, 3>& cells);
// Adds to the tally one node's components (the type's order, global axes)
// acting at the point p.
void AddAtPoint(const StructureTypeProfile& type, ForceTally& tally, const std::array<double, 3>& p, const double* values);
// The diagonal of the box around nodes 1..nodes, cells giving each node's
// co-ordinate cells: the length moments are measured against.
double ModelDiagonal(int nodes, const std::function<std::array<double, 3>(int node)>& cells);
