// The main menu's Analysis item: the data checked and repaired until it
// passes, then the analysis in a window that shows its steps and the times
// it started and finished.
#pragma once

// Entry of the main menu's Analysis item, run with the job files open.
void RunAnalysis();
