// Forces and movements along one member, from what the nodes exert on it and
// its own loads: statics of the part between node 1 and a cut, and the
// deflection as the moment over EI integrated twice (plus, with shear
// deformation, the shear over G As once) between the two end translations.
// In a second-order analysis the statics are those of the deflected member:
// its axial force acts across it through its movement from where node 1
// moved (P-δ, the chord's rotation included). Everything comes in as
// arguments; nothing is kept.
#pragma once

#include <array>
#include <vector>

#include "analysis/element_work.h"
#include "analysis/fixed_end_forces.h"
#include "companion/solve/member_second_order.h"

// Local components: the forces along x, y, z, then the moments about x, y,
// z by the programs' rotation rule (opposite to the right-hand one).
using AlongForces = std::array<double, 6>;
using AlongMoves = std::array<double, 3>;

// A load acting along a fixed local direction: Direction per unit of its
// intensity. A point load has its force in Shape.w1 at Shape.a.
struct MemberLoad {
    LoadShape Shape;
    bool Point = false;
    std::array<double, 3> Direction{};
};

struct MemberAlongInput {
    double Length = 0.0, E = 0.0, A = 0.0;
    // A pin-jointed member: simply supported under its loads (its end
    // forces the reactions, no end moments), its movements the chord.
    bool Pin = false;
    AlongForces End1{}, End2{};   // what the nodes exert on the member
    AlongMoves Move1{}, Move2{};  // the end translations in local axes
    // Second moments at the seven stations: Iy bends by My (movement along
    // z), Iz by Mz (movement along y).
    SectionStations Iy{}, Iz{};
    // G x As for the shear deformation along y and along z (0: none).
    double ShearY = 0.0, ShearZ = 0.0;
    std::vector<MemberLoad> Loads;
    // Second order: the tension (compression negative) the end forces were
    // found at, and the member's shape across it, each of its pieces by the
    // piece's own cubic through its ends; Bent.Bending false in first order.
    double Tension = 0.0;
    BentShape Bent;
};

struct AlongStation {
    double X = 0.0;
    AlongForces Forces{};
    AlongMoves Moves{};
};

// The positions to give on a member of that length: count equal stations,
// ends included, the positions in extra, and each of points twice (the
// sides before and after a point load there), in order.
std::vector<double> AlongPositions(double length, int count, const std::vector<double>& extra,
                                   const std::vector<double>& points);

// The positions of the member's point loads.
std::vector<double> PointLoadPositions(const MemberAlongInput& member);

// The member at those positions: at a repeated position the first is the
// side towards node 1 of a point load there, the second the side past it.
std::vector<AlongStation> MemberAlong(const MemberAlongInput& member, const std::vector<double>& positions);

// The largest and smallest of each of the nine components and where they
// occur (the first position when several share it).
struct AlongExtreme {
    double Max = 0.0, XMax = 0.0, Min = 0.0, XMin = 0.0;
};
std::array<AlongExtreme, 9> MemberExtremes(const MemberAlongInput& member);
