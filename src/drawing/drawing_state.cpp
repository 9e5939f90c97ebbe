/*
 * Holds the shared drawing state and resets it by assigning defaults.
 */
#include "drawing/drawing_state.h"

DrawingState Drawing;

void ResetDrawingState()
{
    Drawing = DrawingState{};
}
