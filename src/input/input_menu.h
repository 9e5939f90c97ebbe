// The hub of data entry: the input menu, which opens the four job tables,
// the load-case editor, the sketch, the data check and the data listing;
// and the action routine the analysis also runs to check and repair the
// data before it solves.
#pragma once

#include <cstdint>

struct InputMenuState {
    // The input menu's selected item, kept between visits; written by the
    // menu and by a failed data check, which sends the user to its table.
    int16_t InputChoice = 1;
};

// The input menu's state (owned by input/).
extern InputMenuState Input;


// The main menu's Input action, run with the job files open.
void InputMenu();

// checkMode false: runs the input-menu item choice, and when it was a data
// check that failed, goes on at once to the table the check names (choice
// then holds that item). checkMode true, called with choice 0: checks the
// data and opens each failing table until the check passes.
void RunInputAction(bool checkMode, int16_t& choice);

// Top row of the window of the input tables for the item choice: beside
// the item, or row 6 on CGA, where the screen has too few rows for that.
int16_t TableWindowTop(int16_t choice);
