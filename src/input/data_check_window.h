// The data check as the input menu and the analysis run it: in a window of
// its own that shows each check as it begins, and waits for a key when all
// of them pass.
#pragma once

#include <cstdint>

#include "check/data_check.h"

// Runs the check in a window whose top row is v, with the job's table files
// open. choice receives the result's Choice.
DataCheckResult CheckData(int16_t v, int16_t& choice);
