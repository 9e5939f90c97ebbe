#include "analysis/analysis_state.h"

#include "analysis/frontal_solver.h"
#include "analysis/supports.h"
#include "profiles/profiles.h"

AnalysisState Analysis;

void ResetAnalysisState()
{
    Analysis.AnalysisFailed = false;
    Analysis.WorkArea.reset();
    Frontal = FrontalSolverState{};
    ResetSupportIndex();
}

double ElementDisplacement(int lc, int i)
{
    const int index = (lc - 1) * ElementDof + i;
    if (!Analysis.WorkArea || i < 1 || i > ElementDof || index < 1 || index > WorkAreaReals) return 0.0;
    return (*Analysis.WorkArea)[index];
}
