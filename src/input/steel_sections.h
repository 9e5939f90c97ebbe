// The rolled steel section library: a property cell whose text begins with a
// backslash names a section type; the sections of that type are listed from
// their section file and the chosen one's area and second moments, with the
// fixed steel constants, fill the property row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "job/table_record.h"

constexpr int SectionRecordSize = 202;
using SectionRecordBytes = std::array<uint8_t, SectionRecordSize>;

// The part of a section record the programs read.
struct SteelSection {
    std::string name;           // as stored, up to 15 characters
    double area = 0.0;          // cm²
    double firstMoment = 0.0;   // cm⁴, goes to Iy1
    double secondMoment = 0.0;  // cm⁴, goes to Iz1
    double torsion = 0.0;       // cm⁴, goes to Ix
};

SteelSection ParseSectionRecord(const SectionRecordBytes& bytes);

// Fills the row's E, G, Density, A, Ix, Iy1 and Iz1 cells, each only where
// the structure type's property table has that column; the other cells keep
// their text. Values are in kN and metres.
void FillSectionRow(const SteelSection& section, TableRecord& row);

// The table editor's backslash command on a property cell: text is the cell
// as typed, backslash included. Known types run PickSteelSection; the types
// that exist but are not supplied report 2020; any other name does nothing.
void RunSectionCommand(const std::string& text, TableRecord& row, std::string& cellText);

// Lists the sections of type (upper case, no backslash) and fills row from
// the one chosen. Screen.LastKey is 27 when the list was cancelled and 1
// when the file could not be opened (cellText is then emptied).
void PickSteelSection(const std::string& type, TableRecord& row, std::string& cellText);
