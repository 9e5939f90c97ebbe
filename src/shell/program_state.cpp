// One reset for all: a test must not have to know which subsystems keep
// state.
#include "shell/program_state.h"

#include "common/program_globals.h"
#include "screen/report_answers.h"

void ResetProgramState()
{
    ResetProgramGlobals();
    // The programs answer the engine's reports on the screen from start-up.
    AnswerReportsOnScreen();
}
