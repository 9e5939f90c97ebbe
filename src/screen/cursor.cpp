// The text cursor: a BIOS cursor in text mode, an XOR block in graphics.
#include "devices/display.h"
#include "devices/primitives.h"
#include "platform/pc.h"
#include "screen/text.h"

void ToggleCursorBlock() {
    if (Screen.CursorRow < 0 || Screen.CursorColumn < 0) return;
    const int16_t left = Display.ClipLeft, top = Display.ClipTop;
    const int16_t right = Display.ClipRight, bottom = Display.ClipBottom;
    Display.ClipLeft = 0;
    Display.ClipTop = 0;
    Display.ClipRight = Display.ScreenMaxX;
    Display.ClipBottom = Display.ScreenMaxY;
    BeginXorDrawing();
    const int x0 = Display.CharWidth * Screen.CursorColumn;
    const int y0 = Display.CharHeight * Screen.CursorRow;
    for (int i = 0; i < Display.CharWidth; ++i)
        for (int j = 0; j < Display.CharHeight; ++j)
            PutPixel(static_cast<int16_t>(x0 + i), static_cast<int16_t>(y0 + j));
    EndXorDrawing();
    Display.ClipLeft = left;
    Display.ClipTop = top;
    Display.ClipRight = right;
    Display.ClipBottom = bottom;
}

void GotoCell(int16_t row, int16_t column) {
    if (Display.GraphicsActive) {
        ToggleCursorBlock();
        Screen.CursorRow = row;
        Screen.CursorColumn = column;
        ToggleCursorBlock();
        return;
    }
    // The hiding position (-11, -11) lands off the text screen.
    pc::Registers r;
    r.SetAh(0x02);
    r.SetBh(0);
    r.SetDh(static_cast<uint8_t>(row));
    r.SetDl(static_cast<uint8_t>(column));
    pc::Intr(0x10, r);
}

void HideCursor() { GotoCell(-11, -11); }
