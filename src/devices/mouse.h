// The mouse driver (interrupt 33h). Positions and ranges are in the driver's
// units, which the programs keep at eight per pixel.
#pragma once

#include <cstdint>

// Function 0: true when a driver answers.
bool MouseReset();
// Functions 7 and 8: the range the pointer may move in.
void MouseSetXRange(int16_t minimum, int16_t maximum);
void MouseSetYRange(int16_t minimum, int16_t maximum);
