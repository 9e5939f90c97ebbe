// The mass matrix of a model held in memory, on the freedoms of its
// stiffness equations: each member's own mass from its density (a weight
// per unit volume, turned into mass by the acceleration of gravity), as a
// consistent or a lumped matrix, and the masses the model lumps at nodes.
#pragma once

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/solve/sparse_solver.h"

constexpr double StandardGravity = 9.81;

struct MassOptions {
    bool Lumped = false;
    double Gravity = StandardGravity;
};

// The upper triangle of the mass matrix on the layout's freedoms.
// Consistent: a bar's translations interpolated linearly along it, a
// beam's transverse translations by the cubic of its bending, and the
// rotary inertia about its axis from the polar moment Iy + Iz (the mean
// along a tapered member). Lumped: half of each member's mass on each end's
// translations, none on the rotations. Node masses go on the translations.
SparseMatrix AssembleMass(const LargeModel& model, const LargeLayout& layout, const MassOptions& options);
