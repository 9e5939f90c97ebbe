#include "analysis/analysis_state.h"

#include "analysis/element_formulation.h"
#include "analysis/frontal_solver.h"
#include "analysis/support_rows.h"
#include "common/program_globals.h"
#include "profiles/profiles.h"

AnalysisState Analysis;
const GlobalReset AnalysisReset{Analysis};
ElementWorkState ElementWork;
const GlobalReset ElementWorkReset{ElementWork};

void ResetAnalysisState()
{
    ResetProgramGlobal(Analysis);
    ResetProgramGlobal(Frontal);
    ResetProgramGlobal(SupportIndex);
}

ElementWorkState& ProgramElementWork()
{
    // Without a profile the largest element is used, which overruns nothing.
    if (Profile != nullptr) {
        UseElementType(ElementWork, *Profile);
    } else {
        ElementWork.Type = nullptr;
        ElementWork.Formulation = &CurrentFormulation();
    }
    return ElementWork;
}

double ElementDisplacement(int lc, int i)
{
    const int index = (lc - 1) * ElementDof + i;
    if (!Analysis.WorkArea || i < 1 || i > ElementDof || index < 1 || index > WorkAreaReals) return 0.0;
    return (*Analysis.WorkArea)[index];
}
