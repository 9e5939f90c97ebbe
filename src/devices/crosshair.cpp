#include "devices/crosshair.h"

#include "common/program_globals.h"
#include "devices/display.h"
#include "devices/mouse.h"
#include "devices/primitives.h"

CrosshairState Crosshair;
const GlobalReset CrosshairReset{Crosshair};

namespace {

constexpr int16_t StrokeHalfHeight = 8;
constexpr int16_t StrokeHalfWidth = 10;
constexpr int16_t MickeysPerEightPixels = 2;

}  // namespace

void DrawCrosshair(int16_t x, int16_t y) {
    BeginXorDrawing();
    for (int16_t dy = -StrokeHalfHeight; dy <= StrokeHalfHeight; ++dy) PutPixel(x, static_cast<int16_t>(y + dy));
    for (int16_t dx = -StrokeHalfWidth; dx <= StrokeHalfWidth; ++dx) PutPixel(static_cast<int16_t>(x + dx), y);
    EndXorDrawing();
}

void CentreCrosshair() {
    Crosshair.CrosshairX = static_cast<int16_t>(Display.CentreX);
    Crosshair.CrosshairY = static_cast<int16_t>(Display.CentreY);
    if (Display.MousePresent) {
        MouseSetPosition(static_cast<int16_t>(MouseUnitsPerPixel * Display.CentreX),
                         static_cast<int16_t>(MouseUnitsPerPixel * Display.CentreY));
        MouseSetRatio(MickeysPerEightPixels, MickeysPerEightPixels);
    }
    DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
}
