// The results of a model analysed in memory as the results schema's rows:
// every load case, each table's rows in the model's order.
#pragma once

#include "companion/results/along_tables.h"
#include "companion/results/results_rows.h"
#include "companion/solve/large_analysis.h"

// The rows point into model and results, which must outlive them.
ResultsRows LargeResultsRows(const LargeModel& model, const LargeResults& results);

// The members of the model for one combination of its load cases (terms:
// case and factor): the end forces of element e (the profile's order, end
// 1 then end 2) and the displacements of node n as endForces(e) and
// displacements(n) give them, the member loads of the terms' cases scaled
// by their factors, and with weightOnMembers load case 1's weight along
// each member. The profile in use is the model's.
CombinedMembers LargeModelMembers(const LargeModel& model, const std::vector<std::pair<int, double>>& terms,
                                  const std::function<const double*(int32_t e)>& endForces,
                                  const std::function<const double*(int32_t n)>& displacements,
                                  bool weightOnMembers = false);

// The rows of the along or extremes table of every load case instead,
// with stations equal stations per member; owned holds what they point
// into. The engine's element work is used for each member in turn.
ResultsRows LargeAlongRows(const LargeModel& model, const LargeResults& results, ResultsTable table, int stations,
                           OwnedTable& owned);
