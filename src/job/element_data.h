// The element read last from ELEM NODES and the co-ordinates of its ends:
// what the data check, the analysis and the drawings read an element by.
#pragma once

#include <array>
#include <cstdint>

#include "profiles/profiles.h"

struct TableRecord;

constexpr int EndStiffnessRatioLimit = 4;   // sr1y sr2y sr1z sr2z of rigid3d

// Written by ReadElement: end nodes 1..NodesPerElement (entry 0 unused),
// property and family numbers (0 when a cell does not convert), and the
// stiffness ratios 1..StiffnessRatioCount (1.0 when a cell does not convert).
extern std::array<int16_t, 3> ElementEndNodes;
extern int16_t ElementProperty;
extern int16_t ElementFamily;
extern std::array<double, EndStiffnessRatioLimit + 1> EndStiffnessRatios;

// Written by LoadEndCoordinates: per end 1..2 (entry 0 unused) the
// co-ordinates in the order of the co-ordinate cells; the ones the type has
// no cell for stay 0.
extern std::array<std::array<double, 3>, 3> EndCoordinates;

// Record e of the open ELEM NODES file into the globals above.
void ReadElement(int16_t e);
// The end stiffness ratios of an element row whose ratio cells begin at
// firstCell, as ReadElement takes them, into ratios[1..].
void StiffnessRatiosOf(const StructureTypeProfile& type, const TableRecord& row, int firstCell,
                       std::array<double, EndStiffnessRatioLimit + 1>& ratios);
// The co-ordinate records of the end nodes of the element read last.
void LoadEndCoordinates();

