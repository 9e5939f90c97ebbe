// The results of a job analysed on the sparse solver written into its
// results file, in the programs' record layout, pre-sized as they pre-size
// it, so that the programs and `vardo results` read them as their own.
#pragma once

#include "companion/solve/large_analysis.h"

// With the job open; its header's counts are the model's.
void WriteSparseResultsFile(const LargeModel& model, const LargeResults& results);
