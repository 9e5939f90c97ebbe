// Pop-up windows: what a window covers is saved byte for byte when it opens
// and put back when it closes, so nothing underneath is ever redrawn.
#include <algorithm>

#include "common/error_codes.h"
#include "common/report.h"
#include "devices/display.h"
#include "devices/ega_registers.h"
#include "platform/pc.h"
#include "screen/text.h"

namespace {

constexpr int16_t DeepestWindow = 6;
const char* const WindowStackErrorText = "Window stack error - Press any key";

// Ends the program whatever the user answers. The report is itself a window:
// it may take the reserve entry beyond the sixth, and is never shown twice.
[[noreturn]] void EndOnWindowStackError() {
    if (Screen.StackErrorShown) throw pc::ProgramEnd{0};
    Screen.StackErrorShown = true;
    ReportError(WindowStackError, WindowStackErrorText);
    ReadKey();
    throw pc::ProgramEnd{0};
}

struct Extent {
    int firstRow, rows, width;
};

// Pixel rows in graphics mode, character rows in text mode.
Extent ExtentOf(const WindowRecord& w) {
    const int width = std::max(0, w.right - w.left + 1);
    if (Display.GraphicsActive) {
        const int first = w.top * Display.CharHeight;
        return {first, std::max(0, (w.bottom + 1) * Display.CharHeight - first), width};
    }
    return {w.top, std::max(0, w.bottom - w.top + 1), 2 * width};
}

uint16_t RowStart(const WindowRecord& w, int y) {
    if (Display.GraphicsActive)
        return static_cast<uint16_t>(Display.RowOffset[static_cast<size_t>(y)] + w.left);
    return static_cast<uint16_t>((y * 80 + w.left) * 2);
}

bool RowSaved(int y) { return !Display.GraphicsActive || PixelRowExists(y); }

// Saving and restoring walk the same rows and bytes; on EGA each row is
// taken plane by plane, the buffer holding four whole plane images.
void TransferWindow(WindowRecord& w, bool save) {
    const Extent e = ExtentOf(w);
    const size_t size = static_cast<size_t>(e.rows) * static_cast<size_t>(e.width);
    const bool planes = Display.GraphicsActive && Display.DisplayKind == DisplayEga;
    const uint16_t segment = Display.GraphicsActive ? Display.GraphicsSegment : Display.TextSegment;
    if (save) {
        w.size = static_cast<uint16_t>(size);
        w.saved = std::make_unique<uint8_t[]>(planes ? 4 * size : size);
    } else if (planes) {
        WriteGraphicsController(GcSetReset, 0x00);
        WriteGraphicsController(GcEnableSetReset, 0x00);
        WriteGraphicsController(GcBitMask, 0xFF);
    }
    const int planeCount = planes ? 4 : 1;
    for (int r = 0; r < e.rows; ++r) {
        const int y = e.firstRow + r;
        if (!RowSaved(y)) continue;
        const uint16_t start = RowStart(w, y);
        for (int p = 0; p < planeCount; ++p) {
            if (planes && save) WriteGraphicsController(GcReadMapSelect, static_cast<uint8_t>(p));
            if (planes && !save) WriteSequencer(SeqMapMask, static_cast<uint8_t>(1u << p));
            uint8_t* buffer = w.saved.get() + static_cast<size_t>(p) * size + static_cast<size_t>(r * e.width);
            for (int k = 0; k < e.width; ++k) {
                const auto offset = static_cast<uint16_t>(start + k);
                if (save)
                    buffer[k] = pc::PeekB(segment, offset);
                else
                    pc::PokeB(segment, offset, buffer[k]);
            }
        }
    }
    if (planes && !save) WriteSequencer(SeqMapMask, 0x0F);
}

}  // namespace

void PushWindow(int16_t top, int16_t left, int16_t bottom, int16_t right, bool framed) {
    const int16_t limit = Screen.StackErrorShown ? WindowStackSize : DeepestWindow;
    if (Screen.WindowDepth + 1 > limit) EndOnWindowStackError();
    ++Screen.WindowDepth;
    WindowRecord& w = Screen.WindowStack[static_cast<size_t>(Screen.WindowDepth)];
    w.top = top;
    w.left = left;
    w.bottom = bottom;
    w.right = right;
    TransferWindow(w, true);
    ClearWindowInterior();
    if (framed) DrawFrame(top, left, bottom, right, Display.TextAttr);
}

void PopWindow() {
    if (Screen.WindowDepth <= 0) EndOnWindowStackError();
    WindowRecord& w = Screen.WindowStack[static_cast<size_t>(Screen.WindowDepth)];
    if (w.saved) TransferWindow(w, false);
    w.saved.reset();
    w.size = 0;
    --Screen.WindowDepth;
}
