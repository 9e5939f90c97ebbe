#include "job/element_data.h"

#include <algorithm>

#include "common/program_globals.h"
#include "job/job_files.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

std::array<int16_t, 3> ElementEndNodes{};
const GlobalReset ElementEndNodesReset{ElementEndNodes};
int16_t ElementProperty = 0;
const GlobalReset ElementPropertyReset{ElementProperty};
int16_t ElementFamily = 0;
const GlobalReset ElementFamilyReset{ElementFamily};
std::array<double, EndStiffnessRatioLimit + 1> EndStiffnessRatios{};
const GlobalReset EndStiffnessRatiosReset{EndStiffnessRatios};
std::array<std::array<double, 3>, 3> EndCoordinates{};
const GlobalReset EndCoordinatesReset{EndCoordinates};

namespace {

// The record buffers: after a failed read the conversions see what the
// buffer held before, as the record variables of the run time did.
TableRecord ElementBuffer;
const GlobalReset ElementBufferReset{ElementBuffer};
TableRecord CoordinateBuffer;
const GlobalReset CoordinateBufferReset{CoordinateBuffer};

constexpr int NodeEnds = 2;

}  // namespace

void ReadElement(int16_t e)
{
    if (Profile == nullptr) return;
    ReadTableRecord(ElementTable, e, ElementBuffer);
    const int ends = std::min<int>(Profile->NodesPerElement, NodeEnds);
    int cell = 1;
    for (int k = 1; k <= ends; ++k) ElementEndNodes[static_cast<size_t>(k)] = CellInteger(ElementBuffer, cell++);
    ElementProperty = CellInteger(ElementBuffer, cell++);
    ElementFamily = CellInteger(ElementBuffer, cell++);
    StiffnessRatiosOf(*Profile, ElementBuffer, cell, EndStiffnessRatios);
}

void StiffnessRatiosOf(const StructureTypeProfile& type, const TableRecord& row, int firstCell,
                       std::array<double, EndStiffnessRatioLimit + 1>& ratios)
{
    const int count = std::min<int>(type.StiffnessRatioCount, EndStiffnessRatioLimit);
    for (int r = 1; r <= count; ++r) {
        double ratio = 0.0;
        if (!TryCellReal(row, firstCell + r - 1, ratio)) ratio = 1.0;   // an empty cell means a rigid joint
        ratios[static_cast<size_t>(r)] = ratio;
    }
}

void LoadEndCoordinates()
{
    if (Profile == nullptr) return;
    const int cells = std::min<int>(Profile->TableColumns[CoordinateTable], 3);
    for (size_t k = 1; k <= NodeEnds; ++k) {
        ReadTableRecord(CoordinateTable, ElementEndNodes[k], CoordinateBuffer);
        for (int c = 1; c <= cells; ++c) EndCoordinates[k][static_cast<size_t>(c - 1)] = CellReal(CoordinateBuffer, c);
    }
}
