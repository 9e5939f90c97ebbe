/*
 * Defines the single Screen object that windows, prompts and key reading share.
 */
#include "screen/text.h"

#include "common/program_globals.h"

ScreenState Screen;
const GlobalReset ScreenReset{Screen};
