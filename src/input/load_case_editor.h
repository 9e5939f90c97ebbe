// Load cases 2..30, each typed as an ELEM LOADS and a NODE LOADS table: the
// user steps through the cases, switches between the two tables and deletes
// a case, renumbering the ones above it.
#pragma once

#include <cstdint>

// Shows the current case's table of kind loadKind (4 or 5) in the window
// T, L, B, R until ESC; the window is left for the caller to pop. Showing a
// case makes it part of the job.
void EditLoadCases(int16_t& loadKind, int16_t T, int16_t L, int16_t B, int16_t R);

// The "T" command: asks for the case to delete, erases its two files and
// moves every case above it down by one number.
void DeleteLoadCase();
