// The error box every failure is reported through, and the handler for the
// DOS critical errors.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

struct ErrorBoxState {
    // The critical-error handler found at start-up; written by
    // InstallCriticalHandler, put back when the user aborts.
    pc::CriticalHandler SavedCriticalVector = nullptr;
};

// The error box's state (owned by screen/).
extern ErrorBoxState ErrorBox;

void ResetErrorBoxState();

// Shows nothing for code 0; otherwise shows the error box and returns only
// when the user continues ("<Q>uit" ends the program through pc::ProgramEnd).
void ReportError(int16_t code, const std::string& detail);
// The text the box shows on its second line for code.
std::string ErrorMessage(int16_t code);

void InstallCriticalHandler();
// The box DOS's critical errors are answered in: 0 ignore, 1 retry, 2 abort.
uint8_t CriticalErrorHandler(const pc::CriticalError& error);
// The text the critical box shows for a DOS critical-error code.
std::string CriticalErrorText(uint8_t code);
