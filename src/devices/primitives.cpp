#include "devices/primitives.h"

#include <cstdlib>

#include "devices/display.h"
#include "devices/ega_registers.h"
#include "platform/pc.h"

namespace {

bool OnMonochromeBitmap() {
    return Display.DisplayKind == DisplayHercules || Display.DisplayKind == DisplayCga;
}

// The row must exist in the offset table; x must lie on the row.
bool OnScreen(int x, int y) {
    return x >= 0 && x <= Display.ScreenMaxX && PixelRowExists(y);
}

uint16_t PixelOffset(int x, int y) {
    return static_cast<uint16_t>(Display.RowOffset[static_cast<size_t>(y)] + x / 8);
}

uint8_t PixelMask(int x) { return static_cast<uint8_t>(0x80 >> (x % 8)); }

// Drawing in DrawColour over what is there.
void SelectPlainDrawing() {
    if (OnMonochromeBitmap())
        Display.DrawMode = DrawOr;
    else
        SetEgaColour(Display.DrawColour);
}

}  // namespace

void PutPixel(int16_t x, int16_t y) {
    if (x < Display.ClipLeft || x > Display.ClipRight || y < Display.ClipTop || y > Display.ClipBottom)
        return;
    if (!OnScreen(x, y)) return;
    const uint16_t segment = Display.GraphicsSegment;
    const uint16_t offset = PixelOffset(x, y);
    const uint8_t mask = PixelMask(x);
    if (OnMonochromeBitmap()) {
        const uint8_t old = pc::PeekB(segment, offset);
        if (Display.DrawMode == DrawOr)
            pc::PokeB(segment, offset, static_cast<uint8_t>(old | mask));
        else if (Display.DrawMode == DrawXor)
            pc::PokeB(segment, offset, static_cast<uint8_t>(old ^ mask));
    } else if (Display.DisplayKind == DisplayEga) {
        (void)pc::PeekB(segment, offset);  // loads the latches
        WriteGraphicsController(GcBitMask, mask);
        pc::PokeB(segment, offset, mask);
    }
}

bool PixelIsSet(int16_t x, int16_t y) {
    if (!OnScreen(x, y)) return false;
    // A lit Hercules pixel is a set bit, as on the CGA; printing the clear
    // ones would give a black page with the structure left white.
    if (Display.DisplayKind == DisplayHercules)
        return (pc::PeekB(Display.GraphicsSegment, PixelOffset(x, y)) & PixelMask(x)) != 0;
    if (Display.DisplayKind != DisplayCga && Display.DisplayKind != DisplayEga) return false;
    pc::Registers r;
    r.SetAh(0x0D);
    r.cx = static_cast<uint16_t>(x);
    r.dx = static_cast<uint16_t>(y);
    pc::Intr(0x10, r);
    return r.Al() != Display.BackColour;
}

uint8_t ReadColumnByte(int16_t x, int16_t band) {
    uint8_t column = 0;
    for (int i = 0; i < 8; ++i)
        if (PixelIsSet(x, static_cast<int16_t>(8 * band + i)))
            column = static_cast<uint8_t>(column | (0x80 >> i));
    return column;
}

void TraceLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int sx = x1 > x2 ? -1 : 1;
    const int sy = y1 > y2 ? -1 : 1;
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    int x = x1;
    int y = y1;
    PutPixel(x1, y1);
    // The error term starts at half the minor difference, so the pixels in
    // between depend on the direction the line is drawn in.
    if (dx > dy) {
        int e = dy >> 1;
        while (x != x2) {
            x += sx;
            e += dy;
            if (e >= dx) {
                e -= dx;
                y += sy;
            }
            PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
    } else {
        int e = dx >> 1;
        while (y != y2) {
            y += sy;
            e += dx;
            if (e >= dy) {
                e -= dy;
                x += sx;
            }
            PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
    }
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SelectPlainDrawing();
    TraceLine(x1, y1, x2, y2);
}

void BeginXorDrawing() {
    if (OnMonochromeBitmap()) Display.DrawMode = DrawXor;
    if (Display.DisplayKind == DisplayEga) {
        SetEgaColour(Display.DrawColour);
        WriteGraphicsController(GcFunctionSelect, FunctionXor);
    }
}

void EndXorDrawing() {
    if (Display.DisplayKind == DisplayEga) WriteGraphicsController(GcFunctionSelect, FunctionReplace);
}

void XorLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    BeginXorDrawing();
    TraceLine(x1, y1, x2, y2);
    EndXorDrawing();
}

void DrawLabel(int16_t x, int16_t y, const std::string& text) {
    SelectPlainDrawing();
    PlotSmallString(x, y, text);
}

void EraseLabel(int16_t x, int16_t y, const std::string& text) {
    const bool ega = Display.DisplayKind == DisplayEga;
    if (OnMonochromeBitmap()) Display.DrawMode = DrawXor;
    if (ega) SetEgaColour(Display.BackColour);
    PlotSmallString(x, y, text);
    if (ega) SetEgaColour(Display.DrawColour);
}

void PlotSmallString(int16_t x, int16_t y, const std::string& text) {
    const int height = Display.SmallCharHeight < GlyphBytes ? Display.SmallCharHeight : GlyphBytes;
    const int width = Display.SmallCharWidth < 8 ? Display.SmallCharWidth : 8;
    int left = x;
    for (const char ch : text) {
        const size_t glyph = static_cast<size_t>(static_cast<uint8_t>(ch)) * GlyphBytes;
        for (int i = 0; i < height; ++i) {
            const uint8_t bits = Display.SmallFont[glyph + static_cast<size_t>(i)];
            for (int j = 0; j < width; ++j)
                if (bits & (1u << j))
                    PutPixel(static_cast<int16_t>(left + Display.SmallCharWidth - j),
                             static_cast<int16_t>(y + i));
        }
        left += Display.SmallCharWidth;
    }
}
