// The programs' answers to the report interface: an error in the error box,
// progress as the lines of the window on top of the stack (the data check's
// window and the analysis window); the listings on the printer.
#pragma once

#include <cstdint>

#include "common/report.h"

// Makes the error box and the progress lines the answer to every report,
// and printer 0 where the printed listings go.
void AnswerReportsOnScreen();

// A step's line in the window on top of the stack, at the step's row below
// its top frame; an item reached is written at the end of that line.
void ShowProgressLine(ProgressStep step, int16_t item);
