// The mouse driver (interrupt 33h). Positions and ranges are in the driver's
// units, which the programs keep at eight per pixel.
#pragma once

#include <cstdint>

constexpr int16_t MouseUnitsPerPixel = 8;

// What function 3 reports: buttons (bit 0 left, bit 1 right) and position.
struct MouseState {
    uint16_t Buttons = 0;
    int16_t X = 0, Y = 0;
};

// Function 0: true when a driver answers.
bool MouseReset();
// Function 3.
MouseState MouseRead();
// Function 4.
void MouseSetPosition(int16_t x, int16_t y);
// Functions 7 and 8: the range the pointer may move in.
void MouseSetXRange(int16_t minimum, int16_t maximum);
void MouseSetYRange(int16_t minimum, int16_t maximum);
// Function 0Fh: mickeys per 8 pixels, horizontally and vertically.
void MouseSetRatio(int16_t horizontal, int16_t vertical);
