// The results of a model analysed in memory as the results schema's rows:
// every load case, each table's rows in the model's order.
#pragma once

#include "companion/results/along_tables.h"
#include "companion/results/results_rows.h"
#include "companion/solve/large_analysis.h"

// The rows point into model and results, which must outlive them.
ResultsRows LargeResultsRows(const LargeModel& model, const LargeResults& results);

// The rows of the along or extremes table of every load case instead,
// with stations equal stations per member; owned holds what they point
// into. The engine's element work is used for each member in turn.
ResultsRows LargeAlongRows(const LargeModel& model, const LargeResults& results, ResultsTable table, int stations,
                           OwnedTable& owned);
