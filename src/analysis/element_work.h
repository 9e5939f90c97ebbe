// The per-element working set of the analysis: everything known about the
// one element being assembled or resolved, rebuilt for every element by
// ElementGeometry and ElementMatrices (forward) and MemberForces (back).
#pragma once

#include <array>
#include <cstdint>

#include "analysis/frontal_solver.h"
#include "job/capacity_limits.h"
#include "profiles/profiles.h"

struct ElementFormulation;

constexpr double PenaltyStiffness = 1.0E12;
constexpr int LoadCaseCapacity = LoadCaseLimit;   // load case 1 and cases 2..30

// Packed stiffness triangle plus one load vector per load case, for the
// largest element (rigid3d: 78 + 30 x 12 reals).
constexpr int ElementBlockCapacity =
    ElementDofCapacity * (ElementDofCapacity + 1) / 2 + LoadCaseCapacity * ElementDofCapacity;

// Index 0 is never used: element vectors and the block count from 1, as the
// degree-of-freedom numbers do.
using ElementVector = std::array<double, ElementDofCapacity + 1>;
using ElementBlockArray = std::array<double, ElementBlockCapacity + 1>;

// Second moments at stations 0, L/6, 2L/6, ... L.
constexpr int StationCount = 7;
using SectionStations = std::array<double, StationCount>;
// (C1, C2, C3) in units of E x (station 0 value) / L.
using BendingCoefficients = std::array<double, 3>;

// One bending plane: the y-labelled data (bending about local y) or the
// z-labelled data of rigid3d; grid2d and rigid2d have only the y plane.
struct BendingPlane {
    SectionStations Stations{};
    BendingCoefficients Coefficients{4.0, 4.0, 2.0};
    double Ratio1 = 1.0;   // end stiffness ratio at node 1 (0 = pinned)
    double Ratio2 = 1.0;
    // G x As across the plane's axis of a member with shear deformation
    // (shear_deformation.h); 0 for the programs' members.
    double ShearRigidity = 0.0;
};

// Rows x, y, z: the local axes as unit vectors in global components.
using Rotation3 = std::array<std::array<double, 3>, 3>;

// One element being assembled or resolved. Whoever analyses owns one: the
// programs' is ElementWork (analysis_state.h), and an analysis of a model in
// memory keeps its own, so that two analyses never share one.
struct ElementWorkState {
    // The structure type the area works for (UseElementType); every routine
    // that works on the area takes its element from here.
    const StructureTypeProfile* Type = nullptr;
    const ElementFormulation* Formulation = nullptr;

    // Element row: end nodes (1-based, index 0 unused) and property number.
    std::array<int16_t, 3> EndNodes{};
    int16_t Property = 0;

    // Geometry.
    double Length = 0.0;
    double LengthXY = 0.0;   // projection on global X-Y (rigid3d, pin3d)
    Rotation3 RotationMatrix{};
    // Direction cosines of a member of the plane types in its plane.
    double Cos = 0.0;
    double Sin = 0.0;

    // Section values (Density is a weight per unit volume).
    double E = 0.0;
    double G = 0.0;
    double Density = 0.0;
    double A = 0.0;
    double Ix = 0.0;       // torsion constant
    BendingPlane PlaneY;
    BendingPlane PlaneZ;   // rigid3d only

    ElementBlockArray ElementBlock{};
    ElementVector EndForceVector{};
    ElementVector NodalVector{};
};

// The degrees of freedom of the area's element and of each of its nodes.
inline int ElementDofOf(const ElementWorkState& w) {
    return w.Type != nullptr ? w.Type->NodesPerElement * w.Type->DofPerNode : 0;
}
inline int NodeDofOf(const ElementWorkState& w) { return w.Type != nullptr ? w.Type->DofPerNode : 0; }

// Number of entries of the stiffness triangle of an element with n degrees
// of freedom; the load vector of case lc, component i, follows at
// ElementTriangleSize(n) + (lc - 1) n + i.
constexpr int ElementTriangleSize(int n) { return n * (n + 1) / 2; }
constexpr int LoadVectorIndex(int n, int loadCase, int i) {
    return ElementTriangleSize(n) + (loadCase - 1) * n + i;
}
