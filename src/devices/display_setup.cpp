// Putting the detected adapter into its graphics mode with the geometry,
// attributes and colours the rest of the program draws with, and back.
#include <string>

#include "common/error_codes.h"
#include "common/report.h"
#include "devices/bios_services.h"
#include "devices/display.h"
#include "devices/ega_registers.h"
#include "devices/mouse.h"
#include "platform/pc.h"

namespace {

struct AdapterValues {
    int16_t maxX, maxY;
    uint16_t graphicsSegment, textSegment;
    double pixelAspect;
    bool colours;  // the Hercules keeps the power-on attributes and colours
    uint8_t titleAttr, textAttr, selectAttr, menuAttr;
    uint16_t drawColour;
};

constexpr AdapterValues HerculesValues{719, 349, 0xB000, 0xB000, 1.5, false, 0x70, 0x07, 0x70, 0x07, LightGrey};
constexpr AdapterValues CgaValues{639, 199, 0xB800, 0xB800, 1.8, true, 0xF0, 0x0F, 0xF0, 0x0F, Cyan};
constexpr AdapterValues EgaValues{639, 349, 0xA000, 0xB800, 1.3, true, 0x1F, 0x0E, 0x4F, 0x1F, Yellow};

const AdapterValues* ValuesFor(uint8_t kind) {
    switch (kind) {
    case DisplayHercules: return &HerculesValues;
    case DisplayCga: return &CgaValues;
    case DisplayEga: return &EgaValues;
    default: return nullptr;
    }
}

void TakeValues(const AdapterValues& v) {
    Display.ScreenMaxX = v.maxX;
    Display.ScreenMaxY = v.maxY;
    Display.GraphicsSegment = v.graphicsSegment;
    Display.TextSegment = v.textSegment;
    Display.PixelAspect = v.pixelAspect;
    if (!v.colours) return;
    Display.TitleAttr = v.titleAttr;
    Display.TextAttr = v.textAttr;
    Display.SelectAttr = v.selectAttr;
    Display.MenuAttr = v.menuAttr;
    Display.DrawColour = v.drawColour;
    Display.BackColour = Black;
    SetEgaColour(Display.DrawColour);
}

uint16_t RowOffsetOf(int y) {
    switch (Display.DisplayKind) {
    case DisplayHercules: return static_cast<uint16_t>(0x2000 * (y % 4) + 90 * (y / 4));
    case DisplayCga: return static_cast<uint16_t>(0x2000 * (y % 2) + 80 * (y / 2));
    case DisplayEga: return static_cast<uint16_t>(80 * y);
    default: return 0;
    }
}

// No adapter to draw on: the programs go on in the text mode they found, so
// the tables and listings still work; drawing has nowhere to go.
void SetUpWithoutAdapter() {
    const uint16_t segment = Display.SavedVideoMode == 7 ? 0xB000 : 0xB800;
    Display.TextSegment = segment;
    Display.GraphicsSegment = segment;
    ReportError(GraphicsCardMissing, "");
}

void ReadHomeDirectory() {
    std::string directory;
    const int16_t result = pc::GetDir(0, directory);
    ReportError(result, "");
    if (directory.empty() || !pc::IsPathSeparator(directory.back())) directory += pc::PathSeparator();
    Display.HomeDirectory = directory;
}

void ProgramHerculesGraphics() {
    static constexpr uint8_t Crtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                         0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
    pc::OutPort(0x3BF, 1);     // configuration: graphics allowed
    pc::OutPort(0x3B8, 2);     // graphics, video off while the timing changes
    for (uint8_t reg = 0; reg < 12; ++reg) {
        pc::OutPort(0x3B4, reg);
        pc::OutPort(0x3B5, Crtc[reg]);
    }
    for (uint32_t offset = 0; offset < 0x8000; ++offset)
        pc::PokeB(0xB000, static_cast<uint16_t>(offset), 0);
    pc::OutPort(0x3B8, 0x0A);  // graphics, video on, page 0
}

}  // namespace

void SetEgaColour(uint16_t colour) {
    if (Display.DisplayKind != DisplayEga) return;
    WriteGraphicsController(GcSetReset, static_cast<uint8_t>(colour));
    WriteGraphicsController(GcEnableSetReset, 0x0F);
}

void SetUpDisplay() {
    if (const AdapterValues* values = ValuesFor(Display.DisplayKind))
        TakeValues(*values);
    else
        SetUpWithoutAdapter();

    if (!Display.MainFontLoaded) LoadFont(1, "8x8.fon", 8, 8);
    if (!Display.SmallFontLoaded) LoadFont(2, "6x4.fon", 6, 5);

    if (Display.DisplayKind == DisplayHercules || Display.DisplayKind == DisplayCga)
        Display.DrawMode = DrawOr;

    if (Display.DisplayKind != DisplayNone) {
        const int rows = Display.ScreenMaxY + 1;
        for (int y = 0; y < rows && y < static_cast<int>(Display.RowOffset.size()); ++y)
            Display.RowOffset[y] = RowOffsetOf(y);
    }

    Display.MousePresent = MouseReset();
    if (Display.MousePresent) {
        MouseSetXRange(0, static_cast<int16_t>(8 * Display.ScreenMaxX));
        MouseSetYRange(0, static_cast<int16_t>(8 * Display.ScreenMaxY));
    }

    ReadHomeDirectory();

    Display.ClipLeft = 0;
    Display.ClipTop = 0;
    Display.ClipRight = Display.ScreenMaxX;
    Display.ClipBottom = Display.ScreenMaxY;
    Display.CentreX = static_cast<uint16_t>(static_cast<uint16_t>(Display.ScreenMaxX) >> 1);
    Display.CentreY = static_cast<uint16_t>(static_cast<uint16_t>(Display.ScreenMaxY) >> 1);
}

void SetGraphicsMode() {
    switch (Display.DisplayKind) {
    case DisplayHercules: ProgramHerculesGraphics(); break;
    case DisplayCga: SetVideoMode(6); break;
    case DisplayEga: SetVideoMode(0x10); break;
    default: return;  // stays in text mode with its 80 x 25 grid
    }
    Display.GraphicsActive = true;
    Display.LastTextColumn = static_cast<int16_t>((Display.ClipRight + 1) / Display.CharWidth - 1);
    Display.LastTextRow = static_cast<int16_t>((Display.ClipBottom + 1) / Display.CharHeight - 1);
}

void InitDisplay() {
    DetectDisplay();
    SetUpDisplay();
    SetGraphicsMode();
}

void RestoreVideoMode() {
    SetVideoMode(Display.SavedVideoMode);
    // Anything still written after this (a last error box) must go to the
    // text screen that is now showing.
    Display.GraphicsActive = false;
    Display.LastTextRow = 24;
    Display.LastTextColumn = 79;
}
