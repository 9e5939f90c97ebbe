#include "devices/display.h"

#include "common/program_globals.h"

DisplayState Display;
const GlobalReset DisplayReset{Display};
