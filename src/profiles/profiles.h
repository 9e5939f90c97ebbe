// The constant record that makes each program analyse its own structure
// type: titles, type code, degrees of freedom, the columns and headings of
// the six input tables, the result headings and the axis names. Shared code
// reads these values; it never asks which program is running.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The element formulation of a type; the formulations themselves are the
// analysis's.
enum class ElementType : uint8_t { Rigid3d, Grid2d, Rigid2d, Pin3d, Pin2d };

// How a node's deflection is drawn in the result pictures: from its three
// translations turned with the view, from the one translation out of the
// grid's plane (drawn vertically), or from the two translations of a plane
// frame.
enum class DeflectionRule : uint8_t { Spatial, OutOfPlane, InPlane };

// Texts are code page 437 bytes: δ EBh, Θ E9h, ß E1h, φ EDh.
using TextList = std::span<const std::string_view>;

constexpr int TableKindCount = 6;   // TableKind 0..5

struct StructureTypeProfile {
    std::string_view ProgramName;    // "rigid3d" ...
    std::string_view ProfileTitle;   // title bar
    int16_t TypeCode;                // in the job header; another code is refused
    uint8_t NodesPerElement;
    uint8_t DofPerNode;
    uint8_t ForcesPerEnd;            // per element end, and reactions per node
    // Stored cells of tables 0..5 (CO-ORDS, ELEM NODES, ELEM PROPS,
    // BOUN CONDS, ELEM LOADS, NODE LOADS).
    std::array<uint8_t, TableKindCount> TableColumns;
    // Per table: title, count label, then one heading per shown column
    // (tables 0..2 begin with the heading of the row-number column).
    std::array<TextList, TableKindCount> TableHeadingBlock;
    TextList DisplacementHeadings;   // DofPerNode
    TextList ForceHeadings;          // NodesPerElement * ForcesPerEnd, end 1 then end 2
    TextList ReactionHeadings;       // ForcesPerEnd
    TextList AxisLabels;             // one per axis point
    uint8_t InitialForceComponent;   // the force diagram's first component
    uint8_t AxisPoints;              // axis end points after the nodes in .G2
    // Co-ordinates kept per node in memory: 3, or 2 in the plane types; the
    // grid keeps a third (z = 0) although its table has two columns.
    uint8_t CoordinatesPerNode;
    uint8_t StiffnessRatioCount;     // ELEM NODES cells after Fam No
    // ELEM PROPS cells (1-based) that the data check refuses as zero, in
    // the order they are checked.
    std::span<const uint8_t> NonZeroPropertyCells;
    ElementType Element;
    DeflectionRule Deflection;
    // The force diagram's question for its component; empty where the
    // component cannot be chosen (the pin types show the axial force).
    std::string_view ForcePrompt;
};

extern const StructureTypeProfile Rigid3dProfile;
extern const StructureTypeProfile Grid2dProfile;
extern const StructureTypeProfile Rigid2dProfile;
extern const StructureTypeProfile Pin3dProfile;
extern const StructureTypeProfile Pin2dProfile;

// The profile of a program by its name ("rigid3d", "grid2d", "rigid2d",
// "pin3d", "pin2d"); nullptr for any other name.
const StructureTypeProfile* FindProfile(std::string_view programName);

// The profile of this run and the sizes derived from it; written only by
// UseProfile, which the main procedure calls first.
extern const StructureTypeProfile* Profile;
extern int16_t ElementDof;      // NodesPerElement * DofPerNode
extern int16_t ElementForces;   // NodesPerElement * ForcesPerEnd

void UseProfile(const StructureTypeProfile& profile);
// No profile chosen, as before the main procedure runs.
void ResetProfileState();
