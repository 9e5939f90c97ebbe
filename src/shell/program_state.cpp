// One reset for all: a test must not have to know which subsystems keep
// state.
#include "shell/program_state.h"

#include "analysis/analysis_state.h"
#include "analysis/element_work.h"
#include "check/solution_order.h"
#include "combine/combination_state.h"
#include "devices/crosshair.h"
#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "files/file_manager.h"
#include "input/input_menu.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "profiles/profiles.h"
#include "results/results_menu.h"
#include "screen/error_box.h"
#include "screen/help_viewer.h"
#include "screen/report_answers.h"
#include "screen/text.h"
#include "shell/main_program.h"

// Puts the program's globals back by calling each listed subsystem's own reset in turn; it keeps
// no state itself, so a subsystem takes part only if its reset is in this list. AnalysisSession
// calls it before the emulated PC is powered on and again after power-off, and fills in the
// profile and job header only after the first call.
void ResetProgramState()
{
    ResetDisplayState();
    ResetCrosshairState();
    ResetScreenState();
    ResetHelpState();
    ResetErrorBoxState();
    AnswerReportsOnScreen();
    ResetShellState();
    ResetProfileState();
    ResetJobState();
    ResetElementData();
    ResetFileManagerState();
    ResetDrawingState();
    ResetInputMenuState();
    ResetSolutionOrder();
    ResetAnalysisState();
    ResetElementWork();
    ResetCombinationState();
    ResetResultsMenuState();
}
