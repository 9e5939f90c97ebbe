// The combined results a job's results file gives, as `vardo results`
// writes them: every load case, one combination or one envelope, as CSV
// (one table), JSON (schemas/results.schema.json) or the printed listing's
// text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum class ResultsTable { All, Displacements, Forces, Reactions };
enum class ResultsFormat { Text, Csv, Json };

struct ResultsRequest {
    std::vector<std::string> Combinations;   // one: a combination; more, or Envelope: an envelope
    bool Envelope = false;
    ResultsTable Table = ResultsTable::All;
    ResultsFormat Format = ResultsFormat::Text;
};

// With the job open and its results file open for reading. Returns the
// exit code; a rejected combination is told with the results menu's code.
int WriteResults(const ResultsRequest& request, std::ostream& out);

// The component names of a table's columns in the schema (dx .. rz,
// Fx1 .. Mz2, Rx .. Mz) for the profile in use.
std::vector<std::string> ComponentNames(ResultsTable table);
// A number at full double precision, as the results are written.
std::string FullNumber(double x);
