// The results menu of the main menu's "<R>esults   ": the combination or
// envelope to show, the result pictures, and the output of the combined
// results to the printer or to the tables on the screen.
#pragma once

#include <cstdint>

struct ResultsMenuState {
    int16_t ResultsChoice = 1;   // the highlighted item; written by ResultsMenu
};

// The results menu's state (owned by results/).
extern ResultsMenuState ResultsMenuChoice;


// Refused without a job (2015) or without its analysis (2009); otherwise
// the menu until ESC, the structure drawn again on leaving.
void ResultsMenu();
// "<O>utput    ": the listing (P), the tables (S) or 2020 (F).
void ChooseOutput();
