/*
 * Holds one constant profile for each of five structure types and records which of them the run
 * uses. The heading arrays come first, and the profiles only point into them through spans, so
 * several types can share one array. A caller looks a profile up by name with FindProfile and
 * hands it to UseProfile, which stores its address and derives the two per-element sizes. Those
 * three globals belong together: they are set in one place and reset in one place.
 */
#include "profiles/profiles.h"

#include "common/program_globals.h"

namespace {

using std::string_view;

// ---------------------------------------------------------------- rigid3d
constexpr string_view Rigid3dCoords[] = {"CO-ORDS", "No of Nodes =", "Node", "x", "y", "z"};
// The first two entries are the title and the count label. "Elem" heads the row number, which is
// not a stored cell, so the 11 entries here stand for 11 - 3 = 8 cells, the second number in the
// profile's TableColumns.
constexpr string_view Rigid3dElements[] = {"ELEM NODES", "No of Elems =", "Elem", "Node 1", "Node 2", "Prop No",
                                           "Fam No", "sr1y", "sr2y", "sr1z", "sr2z"};
constexpr string_view Rigid3dProperties[] = {"ELEM PROPS", "No of Props =", "Prop No", "E", "G", "Density", "A",
                                             "Ix", "Iy1", "Iy2", "Iy3", "Iy4", "Iz1", "Iz2", "Iz3", "Iz4"};
// From this table on, the first column is itself a stored cell: 9 entries less title and count
// label give 7 cells. A hex escape takes in every hex digit that follows it, so "\xEBx" works
// because x is not one; a label continuing with a digit or a to f would need the literal split.
constexpr string_view Rigid3dSupports[] = {"BOUN CONDS", "No of Nodes =", "Node    ", "\xEBx", "\xEBy", "\xEBz",
                                           "\xE9x", "\xE9y ", "\xE9z"};
constexpr string_view Rigid3dElementLoads[] = {"ELEM LOADS", "No of Elem =", "Elem", "q1", "q2", "q3",
                                               "q4", "q5", "q6", "\xE1", "\xED"};
constexpr string_view Rigid3dNodeLoads[] = {"NODE LOADS", "No of Nodes =", "Node", "Px", "Py", "Pz", "Mx", "My", "Mz"};
// Same order as the support cells after the node number and as the node loads, direction by
// direction.
constexpr string_view Rigid3dDisplacements[] = {"\xEBx", "\xEBy", "\xEBz", "\xE9x", "\xE9y", "\xE9z"};
constexpr string_view Rigid3dForces[] = {"Fx1", "Fy1", "Fz1", "Mx1", "My1", "Mz1",
                                         "Fx2", "Fy2", "Fz2", "Mx2", "My2", "Mz2"};
constexpr string_view Rigid3dReactions[] = {"Rx", "Ry", "Rz", "Mx", "My", "Mz"};
// Cells are counted without the row number, so E is 1. Iy1 to Iy4 take cells 6 to 9, which puts
// Iz1 at 10; Iy2 to Iy4 and Iz2 to Iz4 are not listed.
constexpr uint8_t Rigid3dNonZero[] = {1, 2, 3, 4, 5, 6, 10};   // E G Density A Ix Iy1 Iz1

// ---------------------------------------------------------------- grid2d
constexpr string_view Grid2dCoords[] = {"CO-ORDS", "No of Nodes =", "Node", "x", "y"};
// Also used by Rigid2dProfile, so a change here alters both types.
constexpr string_view Grid2dElements[] = {"ELEM NODES", "No of Elems =", "Elem", "Node 1", "Node 2", "Prop No",
                                          "Fam No", "sr1", "sr2"};
constexpr string_view Grid2dProperties[] = {"ELEM PROPS", "No of Props =", "Prop No", "E", "G", "Density", "A",
                                            "Ix", "Iy1", "Iy2", "Iy3", "Iy4"};
constexpr string_view Grid2dSupports[] = {"BOUN CONDS", "No of Nodes =", "Node", "\xEBz", "\xE9x", "\xE9y"};
// Shared with Rigid2dProfile as well; its 8 cells must match the fifth TableColumns number of
// both.
constexpr string_view Grid2dElementLoads[] = {"ELEM LOADS", "No of Elems =", "Elem", "q1", "q2", "q3",
                                              "q4", "q5", "q6", "\xE1"};
constexpr string_view Grid2dNodeLoads[] = {"NODE LOADS", "No of Nodes =", "Node", "Pz", "Mx", "My"};
constexpr string_view Grid2dDisplacements[] = {"\xEBz", "\xE9x", "\xE9y"};
constexpr string_view Grid2dForces[] = {"Fz1", "Mx1", "My1", "Fz2", "Mx2", "My2"};
constexpr string_view Grid2dReactions[] = {"Rz", "Mx", "My"};
constexpr uint8_t Grid2dNonZero[] = {1, 2, 3, 4, 5, 6};   // E G Density A Ix Iy1

// ---------------------------------------------------------------- rigid2d
constexpr string_view Rigid2dCoords[] = {"CO-ORDS", "No of Nodes =", "Node", "x", "z"};
constexpr string_view Rigid2dProperties[] = {"ELEM PROPS", "No of Props =", "Prop No", "E", "Density ",
                                             "A", "Iy1", "Iy2", "Iy3", "Iy4"};
constexpr string_view Rigid2dSupports[] = {"BOUN CONDS", "No of Nodes =", "Node", "\xEBx", "\xEBz", "\xE9y"};
constexpr string_view Rigid2dNodeLoads[] = {"NODE LOADS", "No of Nodes =", "Node", "Px", "Pz", "My"};
constexpr string_view Rigid2dDisplacements[] = {"\xEBx", "\xEBz", "\xE9y"};
constexpr string_view Rigid2dForces[] = {"Fx1", "Fz1", "My1", "Fx2", "Fz2", "My2"};
constexpr string_view Rigid2dReactions[] = {"Rx", "Rz", "My"};
// With no G and no Ix in this table the numbers move up: Density is cell 2 here, not 3, and Iy1 is
// 4, not 6.
constexpr uint8_t Rigid2dNonZero[] = {1, 2, 3, 4};   // E Density A Iy1

// ---------------------------------------------------------------- pin3d
constexpr string_view Pin3dCoords[] = {"CO_ORDS", "No of Nodes =", "Node", "x", "y", "z"};
// Serves both pin types. It has no sr columns, which goes with their StiffnessRatioCount of 0.
constexpr string_view PinElements[] = {"ELEM NODES", "No of Elems =", "Elem", "Node 1", "Node 2", "Prop No",
                                       "Fam No"};
constexpr string_view PinProperties[] = {"ELEM PROPS", "No of Props =", "Prop No ", "E", "Density", "A"};
constexpr string_view Pin3dSupports[] = {"BOUN CONDS", "No of Nodes =", "Node", "\xEBx", "\xEBy", "\xEBz"};
constexpr string_view Pin3dElementLoads[] = {"ELEM LOADS", "No of Elems =", "Elem", "q1", "q2", "q3",
                                             "q4", "q5", "q6", "\xE1", "\xED"};
constexpr string_view Pin3dNodeLoads[] = {"NODE LOADS", "No of Nodes =", "Node", "Px", "Py", "Pz"};
constexpr string_view Pin3dDisplacements[] = {"\xEBx", "\xEBy", "\xEBz"};
constexpr string_view Pin3dForces[] = {"Fx1", "Fy1", "Fz1", "Fx2", "Fy2", "Fz2"};
constexpr string_view Pin3dReactions[] = {"Rx", "Ry", "Rz"};
constexpr uint8_t PinNonZero[] = {1, 2, 3};   // E Density A

// ---------------------------------------------------------------- pin2d
constexpr string_view Pin2dSupports[] = {"BOUND CONDS", "No of Nodes =", "Node", "\xEBx", "\xEBz"};
constexpr string_view Pin2dElementLoads[] = {"ELEM LOADS", "No of Elem =", "Elem", "q1", "q2", "q3",
                                             "q4", "q5", "q6", "\xE1"};
constexpr string_view Pin2dNodeLoads[] = {"NODE LOADS", "No of Nodes =", "Node", "Px", "Pz"};
constexpr string_view Pin2dDisplacements[] = {"\xEBx", "\xEBz"};
constexpr string_view Pin2dForces[] = {"Fx1", "Fz1", "Fx2", "Fz2"};
constexpr string_view Pin2dReactions[] = {"Rx", "Rz"};

// The number of labels has to equal the profile's AxisPoints, 3 here and 2 for PlaneAxes.
constexpr string_view ThreeAxes[] = {"x", "y", "z"};
constexpr string_view PlaneAxes[] = {"x", "z"};

}  // namespace

// The arrays behind the spans live as long as the program, so the profile never dangles. The
// second table's 8 cells are two nodes, property, family and 4 stiffness ratios. The first force
// component, 5, is My, counted from 1 in the headings of end 1; the same component of end 2 stands
// 6 entries later.
const StructureTypeProfile Rigid3dProfile{
    "rigid3d", "RIGID FRAMES 3D", 13, 2, 6, 6, {3, 8, 13, 7, 9, 7},
    {Rigid3dCoords, Rigid3dElements, Rigid3dProperties, Rigid3dSupports, Rigid3dElementLoads, Rigid3dNodeLoads},
    Rigid3dDisplacements, Rigid3dForces, Rigid3dReactions, ThreeAxes, 5, 3, 3, 4, Rigid3dNonZero,
    ElementType::Rigid3d, DeflectionRule::Spatial,
    "Which force - Fx=<1> Fy=<2> Fz=<3> Mx=<4> My=<5> Mz=<6> ? "};

// The only type whose CoordinatesPerNode (3) differs from its first TableColumns number (2), so
// neither can stand in for the other.
const StructureTypeProfile Grid2dProfile{
    "grid2d", "GRID FRAMES 2D", 21, 2, 3, 3, {2, 6, 9, 4, 8, 4},
    {Grid2dCoords, Grid2dElements, Grid2dProperties, Grid2dSupports, Grid2dElementLoads, Grid2dNodeLoads},
    Grid2dDisplacements, Grid2dForces, Grid2dReactions, ThreeAxes, 3, 3, 3, 2, Grid2dNonZero,
    ElementType::Grid2d, DeflectionRule::OutOfPlane,
    "Which force - Fz=<1> Mx=<2> My=<3> ? "};

const StructureTypeProfile Rigid2dProfile{
    "rigid2d", "RIGID FRAMES 2D", 12, 2, 3, 3, {2, 6, 7, 4, 8, 4},
    {Rigid2dCoords, Grid2dElements, Rigid2dProperties, Rigid2dSupports, Grid2dElementLoads, Rigid2dNodeLoads},
    Rigid2dDisplacements, Rigid2dForces, Rigid2dReactions, PlaneAxes, 3, 2, 2, 2, Rigid2dNonZero,
    ElementType::Rigid2d, DeflectionRule::InPlane,
    "Which force - Fx=<1> Fy=<2> Mz=<3> ? "};

// Component 1 is Fx. The element table ends at Fam No, giving 4 cells with no ratios after them.
const StructureTypeProfile Pin3dProfile{
    "pin3d", "PIN FRAMES 3D", 3, 2, 3, 3, {3, 4, 3, 4, 9, 4},
    {Pin3dCoords, PinElements, PinProperties, Pin3dSupports, Pin3dElementLoads, Pin3dNodeLoads},
    Pin3dDisplacements, Pin3dForces, Pin3dReactions, ThreeAxes, 1, 3, 3, 0, PinNonZero,
    ElementType::Pin3d, DeflectionRule::Spatial,
    ""};

const StructureTypeProfile Pin2dProfile{
    "pin2d", "PIN FRAMES 2D", 2, 2, 2, 2, {2, 4, 3, 3, 8, 3},
    {Rigid2dCoords, PinElements, PinProperties, Pin2dSupports, Pin2dElementLoads, Pin2dNodeLoads},
    Pin2dDisplacements, Pin2dForces, Pin2dReactions, PlaneAxes, 1, 2, 2, 0, PinNonZero,
    ElementType::Pin2d, DeflectionRule::InPlane,
    ""};

// The match is exact, including case. The result has to be tested before it is dereferenced for
// UseProfile, which takes a reference.
const StructureTypeProfile* FindProfile(std::string_view programName)
{
    // A new profile is found only once its address is in this list.
    for (const StructureTypeProfile* profile :
         {&Rigid3dProfile, &Grid2dProfile, &Rigid2dProfile, &Pin3dProfile, &Pin2dProfile})
        if (profile->ProgramName == programName) return profile;
    return nullptr;
}

const StructureTypeProfile* Profile = nullptr;
const GlobalReset ProfileReset{Profile};
// From 4 (pin2d, 2 * 2) to 12 (rigid3d, 2 * 6). It equals ElementForces in all five profiles, so
// using one in place of the other would not show in the results.
int16_t ElementDof = 0;
const GlobalReset ElementDofReset{ElementDof};
int16_t ElementForces = 0;
const GlobalReset ElementForcesReset{ElementForces};

// Keeps the address, not a copy, so the argument must outlive its use as Profile; the five
// constants do, a temporary would not.
void UseProfile(const StructureTypeProfile& profile)
{
    Profile = &profile;
    // The product is computed as int and then narrowed; the largest at present is 12.
    ElementDof = static_cast<int16_t>(profile.NodesPerElement * profile.DofPerNode);
    ElementForces = static_cast<int16_t>(profile.NodesPerElement * profile.ForcesPerEnd);
}

// Covers the same three globals that UseProfile writes, so that no size is left over from an
// earlier profile. Another value derived there needs its own line here.
void ResetProfileState()
{
    ResetProgramGlobal(Profile);
    ResetProgramGlobal(ElementDof);
    ResetProgramGlobal(ElementForces);
}
