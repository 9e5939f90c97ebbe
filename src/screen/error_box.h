// The error box every failure is reported through, and the handler for the
// DOS critical errors.
#pragma once

#include <cstdint>
#include <string>

// Shows nothing for code 0; otherwise shows the error box and returns only
// when the user continues ("<Q>uit" ends the program through pc::ProgramEnd).
void ReportError(int16_t code, const std::string& detail);
// The text the box shows on its second line for code.
std::string ErrorMessage(int16_t code);

void InstallCriticalHandler();
