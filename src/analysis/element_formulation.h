// The element of each structure type: how its local axes follow from the end
// co-ordinates, its stiffness in global axes, the fixed-end forces of one
// element-load row, and the turning of element vectors between local and
// global axes. The shared routines reach the element of the running program
// through CurrentFormulation, never by testing which program it is.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/element_work.h"
#include "profiles/profiles.h"

struct LoadShapeRules {
    // A row with only q1 and a non-zero ß is a point load at node 1 instead
    // of a full-length load (every type except rigid3d).
    bool AngleBreaksUniform;
    // The point-load intensity is formed as q1 / 1.0E-10 (rigid3d) instead
    // of q1 x 1.0E10.
    bool PointIntensityByDivision;
};

// End co-ordinates of the two nodes (index 1 and 2; 0 unused), in the order of
// the CO-ORDS cells of the type: X Y Z, or X Y (grid2d), or X Z (rigid2d, pin2d).
using EndPoints = std::array<std::array<double, 3>, 3>;

// One ELEM LOADS row after its element number. Phi stays 0 in the types
// whose rows have no φ cell.
struct ElementLoadRow {
    std::array<double, 6> q{};   // q1..q6 at q[0]..q[5]
    double Beta = 0.0;
    double Phi = 0.0;
};

// Positions (1-based) of the section values in the type's ELEM PROPS row;
// 0 where the row has no such cell.
struct PropertyCells {
    int E, G, Density, A, Ix, Iy1, Iz1;
};

struct ElementFormulation {
    ElementType Type;
    // The node component that is the global vertical translation δz, which
    // carries the self weight (1-based within the node).
    int VerticalDof;
    PropertyCells Cells;
    // Detail texts of the property-file seek and read errors.
    const char* SectionSeekDetail;
    const char* SectionReadDetail;
    // How the type reads the load shape of a row.
    LoadShapeRules LoadRules;

    // Each of these works on the element in w.
    // The length and the local axes from the end co-ordinates.
    void (*Axes)(ElementWorkState& w, const EndPoints& ends);
    // The stiffness triangle in global axes into ElementBlock[1..T].
    void (*Stiffness)(ElementWorkState& w);
    // The local fixed-end vector of one row on the element.
    void (*FixedEndForces)(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& local);
    // The local fixed-end vector of the member's own weight as a load along
    // it: perLength along global -Z over the whole length.
    void (*WeightFixedEndForces)(const ElementWorkState& w, double perLength, ElementVector& local);
    // v := R-transpose v, node by node, the components that turn.
    void (*LocalToGlobal)(const ElementWorkState& w, ElementVector& v);
    // The end forces in local axes of the element, from the end forces K d
    // in global axes (what the nodes exert on the member).
    void (*LocalEndForces)(const ElementWorkState& w, const ElementVector& global, ElementVector& local);
};

extern const ElementFormulation Rigid3dElement;
extern const ElementFormulation Grid2dElement;
extern const ElementFormulation Rigid2dElement;
extern const ElementFormulation Pin3dElement;
extern const ElementFormulation Pin2dElement;

const ElementFormulation& FormulationOf(ElementType type);
// The element of the running program's profile.
const ElementFormulation& CurrentFormulation();

// w from now on works for elements of the structure type.
void UseElementType(ElementWorkState& w, const StructureTypeProfile& type);
// A work area for elements of the structure type.
ElementWorkState ElementWorkFor(const StructureTypeProfile& type);
