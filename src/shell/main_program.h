// The main procedure every program runs: start-up, the main menu until ESC,
// and shutdown.
#pragma once

#include <cstdint>

struct StructureTypeProfile;

struct ShellState {
    int16_t MainChoice = 1;   // the main menu's selected item, kept between calls
};

// The main procedure's state (owned by shell/).
extern ShellState Shell;


// The drawing window (ClipLeft .. ClipBottom) and its centre from the
// character grid, with the mouse kept inside it; the start-up fixes it once
// the display is set up.
void SetDrawingWindow();

// Runs one whole session of the program for the given structure type and
// returns its exit code (0 after a normal end or a quit from an error box).
int MainProgram(const StructureTypeProfile& profile);
