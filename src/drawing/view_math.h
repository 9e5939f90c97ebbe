// The arithmetic of the view, apart from any file or screen: turning a model point (already taken
// relative to the view centre) into a pixel position.
#pragma once

#include <cstdint>

#include "drawing/drawing_state.h"

// Round half away from zero, as the programs' integer rounding does. Values
// past the 32-bit range are held at its ends instead of being undefined.
int32_t RoundAway(double value);

// Pixel results are 16-bit and not range-checked: a view zoomed far in wraps.
int16_t WrapPixel(int64_t value);

// The constants of one perspective projection, worked out once per pass.
struct Perspective {
    double cosAngle = 1.0, sinAngle = 0.0;
    double a = 0.0, b = 0.0;         // 2.5 times the x and y scales
    double distance = 0.0;           // D
    double panX = 0.0, panY = 0.0;   // P and V
    int32_t y0 = 0;                  // pixel row of the eye height
    int32_t centreX = 0;
};

Perspective MakePerspective(double scaleX, double scaleY, double panX, double distance, double panY,
                            double angle, uint16_t centreX, uint16_t centreY);

// Turned about the vertical axis, nearer points larger, farther ones higher.
ScreenPoint PerspectivePoint(const Perspective& view, double dx, double dy, double dz);

// Plain orthographic projection of the plane programs (second co-ordinate up).
ScreenPoint OrthographicPoint(double dx, double dy, double scaleX, double scaleY, uint16_t centreX,
                              uint16_t centreY);
