#include "combine/combination_state.h"

CombinationState Combinations;
ResultArrays Results;

void ResetCombinationState()
{
    Combinations = CombinationState{};
    Results = ResultArrays{};
}
