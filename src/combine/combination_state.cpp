#include "combine/combination_state.h"

#include "common/program_globals.h"

CombinationState Combinations;
const GlobalReset CombinationsReset{Combinations};
ResultArrays Results;
const GlobalReset ResultsReset{Results};
