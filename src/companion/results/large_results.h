// The results of a model analysed in memory, written in the companion's
// results schema as JSON or as CSV (one table), streamed row by row.
#pragma once

#include <ostream>

#include "companion/solve/large_analysis.h"
#include "companion/results/results_output.h"

void WriteLargeResults(const LargeModel& model, const LargeResults& results, ResultsFormat format,
                       ResultsTable table, std::ostream& out);
