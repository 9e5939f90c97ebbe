// Element loads of a user load case, read row by row from its ELEM LOADS
// file and summed into the current element's fixed-end vector.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/element_formulation.h"
#include "job/table_record.h"

enum class ElementLoadMode : uint8_t {
    Assembly,   // sum the rows of element e, store the sum in the results file
    Check,      // validate every row of the load case (data check)
};

// Assembly (the analysis): ElementWork.EndForceVector := the sum of the local
// fixed-end vectors of the rows of loadCase that load element e, also
// written as the EndForceRecord pair (e, loadCase) while rows are summed.
// Check mode (e unused): stops at the first row whose element is out of
// range (2002) or whose load dimensions exceed the member (2005), with
// AnalysisFailed set only for the first (ElementLoadRowsFit).
void ElementLoadVector(int16_t e, int16_t loadCase, ElementLoadMode mode);

// One row of a load case as the check sees it: the loaded element and its load.
struct LoadedElementRow {
    int32_t Element = 0;
    ElementLoadRow Load;
};

// What the check of a load case's rows found, for its caller to report:
// nothing (Code 0); a row whose element does not exist (2002), a failure;
// or a load longer than its element (2005), a warning that ends the look at
// the case.
struct LoadRowsFinding {
    int16_t Code = 0;
    std::string Detail;
};

// The check of rows 1..rows of loadCase over elements 1..elements, for the
// job files and for a model held in memory alike, with the load shape rules
// of the type.
LoadRowsFinding ElementLoadRowsFit(const LoadShapeRules& rules, int32_t loadCase, int32_t rows, int32_t elements,
                                   const std::function<LoadedElementRow(int32_t row)>& rowAt,
                                   const std::function<double(int32_t element)>& lengthOf);

// The load of an ELEM LOADS row of the structure type after its element number.
ElementLoadRow LoadRowOf(const TableRecord& row, const StructureTypeProfile& type);

// True when the load of a row reaches past a member of that length: what
// the check warns of with "Load dimensions out of range".
bool LoadReachesPastMember(const LoadShapeRules& rules, const ElementLoadRow& load, double length);
