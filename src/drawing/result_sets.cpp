/*
 * Turns node, element and component numbers into positions in flat arrays that count from 1, and
 * picks the array of the requested set.
 */
#include "drawing/result_sets.h"

#include <vector>

#include "combine/combination_state.h"
#include "profiles/profiles.h"

namespace {

double Entry(const std::vector<double>& values, long index)
{
    if (index < 1 || index >= static_cast<long>(values.size())) return 0.0;
    return values[static_cast<size_t>(index)];
}

}  // namespace

double NodeComponent(DiagramSet set, int16_t node, int q)
{
    // With 3 components per node, node 4's component 2 is entry 3 * 3 + 2 = 11.
    const long index = static_cast<long>(Profile->DofPerNode) * (node - 1) + q;
    return Entry(set == FirstSet ? Results.NodeResults : Results.NodeResultsMin, index);
}

double EndForce(DiagramSet set, int16_t element, int end, int k)
{
    const long index = static_cast<long>(ElementForces) * (element - 1) + (end - 1) * Profile->ForcesPerEnd + k;
    return Entry(set == FirstSet ? Results.ElementResults : Results.ElementResultsMin, index);
}

int SetsToDraw()
{
    return Combinations.EnvelopeMode ? 2 : 1;
}
