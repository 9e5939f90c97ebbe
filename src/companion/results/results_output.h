// The combined results a job's results file gives, as `vardo results`
// writes them: every load case, one combination or one envelope, as CSV
// (one table), JSON (schemas/results.schema.json), HDF5 or the printed
// listing's text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "companion/results/results_rows.h"

struct ResultsRequest {
    std::vector<std::string> Combinations;   // one: a combination; more, or Envelope: an envelope
    bool Envelope = false;
    ResultsTable Table = ResultsTable::All;
    ResultsFormat Format = ResultsFormat::Text;
    int Stations = 11;   // equal stations per member of the along table, ends included
};

// With the job open and its results file open for reading, to out, or
// HDF5 into the file hdf5File. Returns the exit code; a rejected
// combination is told with the results menu's code.
int WriteResults(const ResultsRequest& request, std::ostream& out, const std::string& hdf5File);
