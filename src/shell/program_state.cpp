// One reset for all: a test must not have to know which subsystems keep
// state.
#include "shell/program_state.h"

#include "analysis/analysis_state.h"
#include "analysis/element_work.h"
#include "check/solution_order.h"
#include "common/program_globals.h"
#include "screen/report_answers.h"

void ResetProgramState()
{
    ResetProgramGlobals();
    // The analysis' globals, whose resets are still kept here by hand.
    ResetSolutionOrder();
    ResetAnalysisState();
    ResetElementWork();
    // The programs answer the engine's reports on the screen from start-up.
    AnswerReportsOnScreen();
}
