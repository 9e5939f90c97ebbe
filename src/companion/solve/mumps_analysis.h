// The analysis of a model held in memory on MUMPS, over every process of
// the run: each process assembles and later finds the end forces of its own
// share of the elements, by the same routines as the sparse analysis; the
// first holds the loads, the solution and the results, the others only
// their share.
#pragma once

#include <ostream>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/solve/mumps_solver.h"

// Analyses the checked model, which every process holds whole. The results
// and the findings (the pivots as the programs report them, as far as
// MUMPS tells of them) are the first process's; progress lines go to
// progress there. Every process of ranks must call it.
LargeResults AnalyseOnRanks(const LargeModel& model, ModelFindings& findings, const MumpsRanks& ranks,
                            std::ostream* progress = nullptr);
