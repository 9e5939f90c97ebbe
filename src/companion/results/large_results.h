// The results of a model analysed in memory as the results schema's rows:
// every load case, each table's rows in the model's order.
#pragma once

#include "combine/combinations.h"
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
// each member. The profile in use is the model's. Of a second-order
// analysis, tension(e) is the tension element e's end forces were found at.
CombinedMembers LargeModelMembers(const LargeModel& model, const std::vector<std::pair<int, double>>& terms,
                                  const std::function<const double*(int32_t e)>& endForces,
                                  const std::function<const double*(int32_t n)>& displacements,
                                  bool weightOnMembers = false, const std::function<double(int32_t e)>& tension = {});

// The rows of the along or extremes table of every set of results instead,
// with stations equal stations per member; owned holds what they point
// into. Set s (the results' case s + 1) is load case s + 1 alone, or with
// terms its combination terms[s]; of a second-order analysis element e's
// tension in set s is at tensions[s x elements + e - 1]. The engine's
// element work is used for each member in turn.
ResultsRows LargeAlongRows(const LargeModel& model, const LargeResults& results, ResultsTable table, int stations,
                           OwnedTable& owned, const std::vector<std::vector<CombinationTerm>>& terms = {},
                           const std::vector<double>& tensions = {});
