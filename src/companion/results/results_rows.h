// The results schema's tables as rows, whichever way they were computed:
// the combinations of a job's results file or a model analysed in memory.
// Every format is written from this one description, so a new table is a
// new TableRows and nothing else. The rows point into their source, which
// outlives them; nothing here is copied per case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class ResultsTable { All, Displacements, Forces, Reactions, Along, Extremes };
enum class ResultsFormat { Text, Csv, Json, Hdf5 };

struct TableRows {
    ResultsTable Table = ResultsTable::All;
    std::string Name;                      // the schema's key: displacements, endForces, reactions
    std::vector<std::string> KeyNames;     // integer columns: node; element, node1, node2
    std::vector<std::string> ValueNames;   // the components: dx .. rz, Fx1 .. Mz2, Rx .. Mz
    size_t Rows = 0;
    std::vector<int64_t> Keys;             // row r's at r x KeyNames.size(), the same in every case
    std::vector<std::string> TextNames;    // text columns after the keys: component
    std::vector<std::string> Texts;        // row r's at r x TextNames.size()
    // Case c's values of row r: ValueNames.size() of them from
    // CaseValues[c] + r x RowStride.
    std::vector<const double*> CaseValues;
    size_t RowStride = 0;

    const double* Values(size_t set, size_t row) const { return CaseValues[set] + row * RowStride; }
};

struct ResultsRows {
    std::string Program, JobName, JobNumber;   // UTF-8
    // Where load case 1 put the self weight: "nodes" (the programs' rule)
    // or "members".
    std::string SelfWeight = "nodes";
    std::vector<std::string> Sets;             // per set: the load case, the combination, max or min
    std::vector<std::string> Combinations;     // an envelope's texts; empty for any other
    std::vector<TableRows> Tables;             // in the schema's order
    // Per set (or none): numbers written beside its case in JSON, such as
    // a second-order analysis' iterations, by their schema names.
    std::vector<std::vector<std::pair<std::string, double>>> SetFigures;
};

// The tables of rows to write: all, or the one asked for.
std::vector<const TableRows*> TablesAsked(const ResultsRows& rows, ResultsTable table);

struct StructureTypeProfile;

// A table's names for the structure type (the components named as the
// programs head them, in ASCII: δ as d, Θ as r), without rows.
TableRows NamedTable(ResultsTable table, const StructureTypeProfile& type);
// Those components' names alone.
std::vector<std::string> ComponentNames(ResultsTable table, const StructureTypeProfile& type);
