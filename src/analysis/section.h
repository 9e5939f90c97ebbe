// Section values of a property row and the bending coefficients of members
// whose second moment varies along their length.
#pragma once

#include <cstdint>

#include "analysis/element_work.h"
#include "job/table_record.h"

// Section values, stations and coefficients of property p of the job into
// the programs' ElementWork. Read errors go to ReportError.
void ReadSection(int16_t p);
// The same from a property row already in memory, into w.
void SectionFromRow(ElementWorkState& w, const TableRecord& row);

// Stations and coefficients of one bending plane from the second moments
// given at 0, L/3, 2L/3 and L. The member counts as tapered only when the
// last three are all non-zero; otherwise it is uniform with i1.
void SetBendingPlane(double i1, double i2, double i3, double i4, BendingPlane& plane);

// End stiffnesses (C1, C2, C3) of a member with the given stations, in units
// of E x stations[0] / L: (4, 4, 2) for a uniform member.
BendingCoefficients TaperCoefficients(const SectionStations& stations);
