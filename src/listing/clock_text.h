// The date and time as the programs print and show them, from the DOS
// clock: "5/3/89" (day, month, two-digit year) and "9:5:0" (no padding).
#pragma once

#include <string>

std::string DateText();
std::string TimeText();
