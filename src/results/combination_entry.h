// The combination prompts of the results menu: one combination, or the
// combinations of an envelope one after the other, each text parsed as it
// is accepted and a rejected one offered again.
#pragma once

#include <cstdint>

// Prompts at row for combination 1 (single mode) or 1, 2, ... up to 10
// (envelope mode) and leaves the number to compute in CombinationCount:
// an empty answer ends with the combinations before it, ESC with the one
// being edited as it was (counted when it is usable in this job).
void EnterCombinations(int16_t row);
// "<E>nvelopes ": envelope mode, its combinations prompted at row and
// computed. False when the results file could not be read.
bool DefineEnvelopes(int16_t row);
