#include "devices/display.h"

DisplayState Display;

void ResetDisplayState() { Display = DisplayState{}; }
