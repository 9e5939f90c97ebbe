// The freedom at which the programs' frontal solver last failed, read from
// the solver's state after an analysis of an open job.
#include "companion/commands/frontal_failure.h"

#include "analysis/frontal_solver.h"

FailedFreedom LastFrontalFailure(int perNode)
{
    // The solver's global numbers run node by node.
    const int dof = Frontal.FailedDof;
    if (dof <= 0 || perNode <= 0) return {};
    return {(dof - 1) / perNode + 1, (dof - 1) % perNode + 1};
}
