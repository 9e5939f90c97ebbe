// The freedom at which the programs' frontal solver last failed.
#pragma once

#include "companion/solve/large_analysis.h"

// Node and component (1-based) of the last failed pivot; 0 when none. Read
// with the programs' state held, after the analysis of an open job.
FailedFreedom LastFrontalFailure(int perNode);
