// The one writer of the results schema, for every command and either
// source of rows (results_rows.h): JSON (schemas/results.schema.json), CSV
// of one table, or HDF5 (one compound dataset per table and set). Text is
// written as it is formatted, never held whole; large tables are formatted
// in parallel and written in order.
#pragma once

#include <ostream>
#include <string>

#include "companion/results/results_rows.h"

// JSON of the tables asked for, or CSV of the one asked for (the
// displacements when all are), to out (whose failures its owner finds).
void WriteResultsText(const ResultsRows& rows, ResultsFormat format, ResultsTable table, std::ostream& out);

// The tables asked for as an HDF5 file at path: the header's texts as the
// file's attributes, and set s (1, 2, ...: the results list's order) as
// the group results/s with its text as the attribute "case", each of its
// tables a dataset results/s/displacements (endForces, reactions) whose
// fields are the schema's columns. False when the file cannot be written.
bool WriteResultsHdf5(const ResultsRows& rows, ResultsTable table, const std::string& path);

// The rows as asked to out, or HDF5 into the file hdf5File. The exit code:
// 4 when the HDF5 file cannot be written or is not named (the command line
// refuses HDF5 without -o before any work).
int WriteResultsRows(const ResultsRows& rows, ResultsFormat format, ResultsTable table, std::ostream& out,
                     const std::string& hdf5File);
