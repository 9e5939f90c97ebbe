// What a member's axial force changes in its stiffness and in the end loads
// of its own loads, for the second-order analysis: the rotation of its chord
// (P-Δ) and its bending between its ends (P-δ). A bending member is divided
// into pieces, each a cubic beam of its own second moment with the
// consistent geometric stiffness of the force, and the pieces' inner
// freedoms are condensed out, so that the member keeps its two ends. An end
// stiffness ratio r below 1 is the rotational spring 3 E I r / ((1 - r) L)
// between the node and the member's end, which is what the programs' partly
// fixed end is for a uniform member. A pin-jointed member has the string
// stiffness of its force.
//
// The change is the condensed member's stiffness at the force less the same
// at no force, so that it adds to the programs' own element and a member
// without axial force is the programs' to the last bit (a tapered member
// included, whose own stiffness the programs find by their coefficients).
#pragma once

#include <array>
#include <vector>

#include "analysis/element_work.h"
#include "companion/solve/member_load_line.h"

// Pieces of a bending member: eight cubic pieces put its own buckling load
// within 0.003% of Euler's.
constexpr int MemberPieces = 8;

// Entry (i, j) of a local matrix at [i][j], 1-based as the element vectors.
using LocalMatrix = std::array<std::array<double, ElementDofCapacity + 1>, ElementDofCapacity + 1>;

struct AxialForceChange {
    // False when the member buckles between its ends at that force (its
    // inner freedoms lose their stiffness): the structure is past buckling.
    bool Stable = true;
    LocalMatrix Stiffness{};   // local axes
    ElementVector Loads{};     // local axes: the change of the equivalent end loads
};

// The change tension (compression negative) makes on the element in w (its
// section and shape prepared) carrying loads.
AxialForceChange AxialForceChangeOf(const ElementWorkState& w, double tension, const std::vector<MemberLoadLine>& loads);

// The same change turned to global axes: its stiffness (R' K R), its end
// loads, and R' K, whose column i gives the local end force i a global
// displacement d adds (the sum over j of Turned[j][i] d[j]).
struct GlobalChange {
    LocalMatrix Stiffness{}, Turned{};
    ElementVector Loads{};
};
void TurnToGlobal(const ElementWorkState& w, const AxialForceChange& change, GlobalChange& global);

// The member's tension from its local end forces: the mean of the two ends'
// axial forces, pulling positive.
double TensionOf(const ElementWorkState& w, const ElementVector& local);

// A bending member's movement across it in one local direction at the ends
// of its pieces, equal parts of its length from node 1, and the slope
// dv/dx there (at an end behind a spring the member's own, not the node's).
struct AcrossShape {
    std::array<double, MemberPieces + 1> Move{}, Slope{};
};

struct BentShape {
    // False for a pin-jointed member, and for one that buckles between its
    // ends at the tension.
    bool Bending = false;
    std::array<AcrossShape, 2> Across;   // along local y, then z
};

// The shape of the element in w at tension carrying loads, whose end
// movements are local (local axes, the element vector's order): its
// pieces' inner freedoms recovered from its ends, as the analysis condensed
// them out.
BentShape BentShapeOf(const ElementWorkState& w, double tension, const std::vector<MemberLoadLine>& loads,
                      const ElementVector& local);
