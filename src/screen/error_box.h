// The error box the programs show every reported failure in, and the
// handler for the DOS critical errors.
#pragma once

#include <cstdint>
#include <string>

#include "common/report.h"
#include "platform/pc.h"

struct ErrorBoxState {
    // The critical-error handler found at start-up; written by
    // InstallCriticalHandler, put back when the user aborts.
    pc::CriticalHandler SavedCriticalVector = nullptr;
};

// The error box's state (owned by screen/).
extern ErrorBoxState ErrorBox;


// The programs' answer to a reported error: the box with the code's message
// and the detail, until "<C>ontinue" or "<Q>uit". After a quit the box stays
// up and the start-up video mode and directory are back.
ErrorAnswer ShowErrorBox(const ErrorReport& report);

void InstallCriticalHandler();
// The box DOS's critical errors are answered in: 0 ignore, 1 retry, 2 abort.
uint8_t CriticalErrorHandler(const pc::CriticalError& error);
// The text the critical box shows for a DOS critical-error code.
std::string CriticalErrorText(uint8_t code);
