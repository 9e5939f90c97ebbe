#include "job/table_record.h"

#include <algorithm>

#include "common/pascal_text.h"
#include "profiles/profiles.h"

namespace {

constexpr int CoordinateCells = 3;

bool HasCell(int cell) { return cell >= 1 && cell <= RecordCellLimit; }

size_t CellOffset(int cell) { return static_cast<size_t>(CellSize * (cell - 1)); }

}  // namespace

int CellsPerRecord(int kind, const StructureTypeProfile& type)
{
    if (kind < 0 || kind >= TableKindCount) return 0;
    if (kind == CoordinateTable) return CoordinateCells;
    return type.TableColumns[static_cast<size_t>(kind)];
}

int CellsPerRecord(int kind) { return Profile == nullptr ? 0 : CellsPerRecord(kind, *Profile); }

uint16_t TableRecordSize(int kind) { return static_cast<uint16_t>(CellSize * CellsPerRecord(kind)); }

std::string CellText(const TableRecord& row, int cell)
{
    if (!HasCell(cell)) return {};
    const size_t offset = CellOffset(cell);
    const size_t length = std::min<size_t>(row.bytes[offset], CellTextLimit);
    const auto first = row.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

void SetCellText(TableRecord& row, int cell, std::string_view text)
{
    if (!HasCell(cell)) return;
    const size_t offset = CellOffset(cell);
    const size_t length = std::min<size_t>(text.size(), CellTextLimit);
    row.bytes[offset] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < CellTextLimit; ++i)
        row.bytes[offset + 1 + i] = i < length ? static_cast<uint8_t>(text[i]) : 0;
}

void ClearRecord(TableRecord& row) { row.bytes.fill(0); }

bool TryCellInteger(const TableRecord& row, int cell, int16_t& value)
{
    return ValInteger(CellText(row, cell), value) == 0;
}

bool TryCellReal(const TableRecord& row, int cell, double& value) { return ValReal(CellText(row, cell), value) == 0; }

int16_t CellInteger(const TableRecord& row, int cell)
{
    int16_t value = 0;
    TryCellInteger(row, cell, value);
    return value;
}

double CellReal(const TableRecord& row, int cell)
{
    double value = 0.0;
    TryCellReal(row, cell, value);
    return value;
}
