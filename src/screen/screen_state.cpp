/*
 * Defines the single toolkit state and resets it by whole-object assignment.
 */
#include "screen/text.h"

ScreenState Screen;

void ResetScreenState() { Screen = ScreenState{}; }
