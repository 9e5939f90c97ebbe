// Table rows as the job files keep them: every value the user typed, as
// text, in cells of at most 8 characters (9 bytes, length first), laid end
// to end. Numbers come from the cells only when they are needed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int CellSize = 9;
constexpr int CellTextLimit = 8;
constexpr int RecordCellLimit = 13;   // the widest row: rigid3d's ELEM PROPS

// One row, room for the widest table; a table's record is the first
// TableRecordSize(kind) bytes.
struct TableRecord {
    std::array<uint8_t, CellSize * RecordCellLimit> bytes{};
};

// TableKind 0..5: CO-ORDS (.G2), ELEM NODES (.G3), ELEM PROPS (.G4),
// BOUN CONDS (.G5), ELEM LOADS (.M n), NODE LOADS (.N n).
struct StructureTypeProfile;

enum TableKind : int16_t {
    CoordinateTable = 0,
    ElementTable = 1,
    PropertyTable = 2,
    SupportTable = 3,
    ElementLoadTable = 4,
    NodeLoadTable = 5,
};

// Cells per record of a table in the running profile: TableColumns, except
// that the co-ordinate record has three cells in every type. 0 for a kind
// outside 0..5.
int CellsPerRecord(int kind);
// The same in the given type.
int CellsPerRecord(int kind, const StructureTypeProfile& type);
uint16_t TableRecordSize(int kind);

// Cells count from 1; a cell outside the record reads as empty and is not
// written. Text longer than 8 characters is cut; the bytes after the text
// are written as 0.
std::string CellText(const TableRecord& row, int cell);
void SetCellText(TableRecord& row, int cell, std::string_view text);
void ClearRecord(TableRecord& row);

// The cell as a 16-bit integer or a real by the Pascal rules (leading blanks
// skipped, nothing after the number); a cell that does not convert, an empty
// one included, gives 0 and false.
bool TryCellInteger(const TableRecord& row, int cell, int16_t& value);
bool TryCellReal(const TableRecord& row, int cell, double& value);
int16_t CellInteger(const TableRecord& row, int cell);
double CellReal(const TableRecord& row, int cell);
