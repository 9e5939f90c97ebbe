// The pixel operations every drawing rests on. Co-ordinates are pixels of the
// current mode; everything but the pixel test is clipped to the clip
// rectangle of Display.
#pragma once

#include <cstdint>
#include <string>

void PutPixel(int16_t x, int16_t y);
// Whether the pixel is lit (on CGA and EGA: not the background colour). Not
// clipped: the printer dump reads the whole window through it.
bool PixelIsSet(int16_t x, int16_t y);
// Pixels (x, 8*band) .. (x, 8*band+7), the top one in bit 7.
uint8_t ReadColumnByte(int16_t x, int16_t band);
// The stepping both line operations share, in the colour and mode already chosen.
void TraceLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Pixels put between these two are XORed with the screen in DrawColour (the
// EGA's function select, the bitmap cards' pixel mode), so that drawing the
// same pixels twice puts the screen back as it was.
void BeginXorDrawing();
void EndXorDrawing();
// Drawing the same line twice puts the screen back as it was.
void XorLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawLabel(int16_t x, int16_t y, const std::string& text);
void EraseLabel(int16_t x, int16_t y, const std::string& text);
void PlotSmallString(int16_t x, int16_t y, const std::string& text);
