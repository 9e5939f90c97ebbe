// The data check: five checks over the job's tables, in a fixed order,
// stopping at the first failure with the table the user has to put right.
// Its first check also builds the solution order, so an analysis always
// runs on an order made from the current data.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "job/element_data.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

// The input-menu items a failure sends the user to.
enum DataCheckChoice : int16_t {
    RepairCoordinates = 1,
    RepairElements = 2,
    RepairProperties = 3,
    RepairSupports = 4,
    RepairLoadCases = 5,   // CurrentLoadCase and LoadKindShown name the case and table
    DataCheckPassed = 7,   // the data check item itself
};

struct DataCheckResult {
    int16_t Choice = DataCheckPassed;
    // The record of that table the failure is in: the element, property,
    // support or node-load row; 0 when the table as a whole is at fault (no
    // rows) or the element-load check found it.
    int16_t Row = 0;
    int16_t ErrorCode = 0;   // what was reported; 0 when every check passed
    bool Passed = false;     // every check ran and passed
};

// Runs the check with the job's table files open, reporting each check as
// it begins and the failure where one stops it. Sets InputUnchanged to 1
// when every check passes and to 0 when one fails.
DataCheckResult CheckJobData();

// The row tests of the checks, whichever model of the type they look at:
// end stiffness ratios between 0 (pinned) and 1 (fixed), ratios[1..] as
// ReadElement gives them; bending stations of a property row none of
// which is zero.
bool RatiosAreFixityFactors(const StructureTypeProfile& type, const std::array<double, EndStiffnessRatioLimit + 1>& ratios);
bool SectionStationsAreUsable(const StructureTypeProfile& type, const TableRecord& row);

// Whether the number conversion reads a cell's text whole: blank cells and
// the text cells (support conditions, a section command) need no reading.
// With wideIntegers the number cells may hold 32-bit integers.
bool CellReadsWhole(int kind, int cell, const std::string& text, bool wideIntegers = false);
// Where the check sends the user for a cell of a table of the type that it
// cannot read ("CO-ORDS Row 2 x").
std::string UnreadableCellPlace(const StructureTypeProfile& type, int kind, int row, int cell);
