// The results of a model analysed in memory as the results schema's rows:
// every load case, each table's rows in the model's order.
#pragma once

#include "companion/results/results_rows.h"
#include "companion/solve/large_analysis.h"

// The rows point into model and results, which must outlive them.
ResultsRows LargeResultsRows(const LargeModel& model, const LargeResults& results);
