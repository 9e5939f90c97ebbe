/*
 * Defines the shared drawing state before the GlobalReset that takes it.
 */
#include "drawing/drawing_state.h"

#include "common/program_globals.h"

DrawingState Drawing;
const GlobalReset DrawingReset{Drawing};
