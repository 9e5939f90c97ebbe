// Display state: which adapter the program runs on, its mode and geometry,
// the fonts, the text attributes and the drawing window. Written by
// InitDisplay and the main procedure's screen set-up; read by everything that
// draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum DisplayKindCode : uint8_t { DisplayNone = 0, DisplayHercules = 1, DisplayCga = 2, DisplayEga = 3 };

// The sixteen standard EGA palette indices.
enum EgaColour : uint8_t {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
    DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
    LightMagenta = 13, Yellow = 14, White = 15
};

enum DrawModeCode : uint8_t { DrawOr = 2, DrawXor = 3 };

constexpr int FontFileSize = 3584;     // 256 glyphs of 14 bytes
constexpr int GlyphBytes = 14;

struct DisplayState {
    uint8_t DisplayKind = DisplayNone;
    uint8_t SavedVideoMode = 3;
    bool GraphicsActive = false;
    int16_t ScreenMaxX = 639, ScreenMaxY = 199;
    uint16_t GraphicsSegment = 0xB800, TextSegment = 0xB800;
    std::array<uint16_t, 350> RowOffset{};
    double PixelAspect = 1.0;
    uint8_t CharHeight = 8, CharWidth = 8;
    uint8_t SmallCharHeight = 6, SmallCharWidth = 5;
    std::array<uint8_t, FontFileSize> MainFont{}, SmallFont{};
    bool MainFontLoaded = false, SmallFontLoaded = false;
    int16_t LastTextRow = 24, LastTextColumn = 79;
    int16_t ClipLeft = 0, ClipTop = 0, ClipRight = 639, ClipBottom = 199;
    uint16_t CentreX = 0, CentreY = 0;
    uint16_t DrawColour = 7, BackColour = 0;
    uint8_t DrawMode = DrawOr;
    uint8_t TitleAttr = 0x70, TextAttr = 0x07, SelectAttr = 0x70, MenuAttr = 0x07;
    bool MousePresent = false;
    std::string HomeDirectory;  // ends in the host's path separator
};

// The one display state of the run (owned by devices/, written by InitDisplay
// and the main procedure's screen set-up).
extern DisplayState Display;

// Whether pixel row y of the current mode has an entry in RowOffset.
inline bool PixelRowExists(int y) {
    return y >= 0 && y <= Display.ScreenMaxY && y < static_cast<int>(Display.RowOffset.size());
}

// Adapter detection and set-up, run once by the main procedure before anything
// is drawn: DetectDisplay, SetUpDisplay and SetGraphicsMode in that order.
void InitDisplay();
void DetectDisplay();
void ProbeHercules();
void SetUpDisplay();
void SetGraphicsMode();
// Back to the BIOS mode found at start (program end, quit, critical abort).
void RestoreVideoMode();
// EGA only: Set/Reset = colour, Enable Set/Reset = all planes.
void SetEgaColour(uint16_t colour);
// which: 1 main font, 2 small font. A missing file leaves a blank glyph table
// but the cell size is set all the same, so every layout stays the same.
void LoadFont(int which, const std::string& fileName, uint8_t height, uint8_t width);

