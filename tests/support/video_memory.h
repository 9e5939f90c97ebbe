// Looking at the emulated screen from a test: every byte of video memory at
// once, and the colour of one pixel in the current graphics mode.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/display.h"
#include "platform/pc.h"

namespace test {

inline void SelectReadPlane(uint8_t plane) {
    pc::OutPortW(0x3CE, static_cast<uint16_t>(0x04 | (plane << 8)));
}

// B000h (64 KB), B800h (32 KB) and, on an EGA, its four 64 KB planes.
inline std::vector<uint8_t> VideoSnapshot() {
    std::vector<uint8_t> bytes;
    for (uint32_t off = 0; off < 0x10000; ++off) bytes.push_back(pc::PeekB(0xB000, static_cast<uint16_t>(off)));
    for (uint32_t off = 0; off < 0x8000; ++off) bytes.push_back(pc::PeekB(0xB800, static_cast<uint16_t>(off)));
    if (Display.DisplayKind == DisplayEga) {
        for (uint8_t plane = 0; plane < 4; ++plane) {
            SelectReadPlane(plane);
            for (uint32_t off = 0; off < 0x10000; ++off)
                bytes.push_back(pc::PeekB(0xA000, static_cast<uint16_t>(off)));
        }
        SelectReadPlane(0);
    }
    return bytes;
}

// EGA: the palette index 0..15 from the planes. Hercules and CGA: 1 when the
// pixel's bit is set, else 0.
inline int PixelColour(int x, int y) {
    const uint16_t offset = static_cast<uint16_t>(Display.RowOffset[static_cast<size_t>(y)] + x / 8);
    const int bit = 7 - x % 8;
    if (Display.DisplayKind != DisplayEga) return (pc::PeekB(Display.GraphicsSegment, offset) >> bit) & 1;
    int colour = 0;
    for (uint8_t plane = 0; plane < 4; ++plane) {
        SelectReadPlane(plane);
        colour |= ((pc::PeekB(0xA000, offset) >> bit) & 1) << plane;
    }
    SelectReadPlane(0);
    return colour;
}

// How many pixels of the rectangle are not colour 0.
inline int LitPixels(int left, int top, int right, int bottom) {
    int lit = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) lit += PixelColour(x, y) != 0;
    return lit;
}

}  // namespace test
