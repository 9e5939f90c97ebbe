// The crosshair pointer of the sketch: an exclusive-or cross that the mouse
// or the arrow keys move over the drawing (the input step that moves it is
// the screen toolkit's ReadPointer).
#pragma once

#include <cstdint>

constexpr uint8_t CrosshairStepLimit = 50;

struct CrosshairState {
    // Written by DrawCrosshair's callers: where the cross is, off the drawing
    // until the sketch centres it.
    int16_t CrosshairX = -11, CrosshairY = -11;
    // Written by ReadPointer (Insert and Delete): pixels per arrow key, 1 to 50.
    uint8_t CrosshairStep = 5;
    // Written by ReadPointer: the buttons seen while it ran (bit 0 left, bit 1 right).
    uint16_t LastButton = 0;
};

// The pointer's state (owned by devices/).
extern CrosshairState Crosshair;


constexpr uint16_t LeftButton = 1;
constexpr uint16_t RightButton = 2;

// Draws the cross at (x, y) in DrawColour, or takes it off when drawn there
// already; the centre pixel belongs to both strokes and keeps its colour.
void DrawCrosshair(int16_t x, int16_t y);
// The cross at the centre of the drawing window, and the mouse with it.
void CentreCrosshair();
