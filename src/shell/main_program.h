// The main procedure every program runs: start-up, the main menu until ESC,
// and shutdown.
#pragma once

struct StructureTypeProfile;

// Runs one whole session of the program for the given structure type and
// returns its exit code (0 after a normal end or a quit from an error box).
int MainProgram(const StructureTypeProfile& profile);
