/*
 * Performs one input step for the crosshair and hands the outcome back through the shared Screen
 * and Crosshair state. ReadPointer clears the last key and button, then polls the mouse or waits
 * for a key, as Display.MousePresent decides. Both paths upper-case typed letters and leave early,
 * before the cross moves, on a key that ReturnsAtOnce accepts. Otherwise the mouse path takes over
 * the pointer's position, and the key path can shift the cross by CrosshairStep.
 */
#include "screen/read_pointer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "devices/crosshair.h"
#include "devices/display.h"
#include "devices/mouse.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/text.h"

namespace {

// Keys the sketch acts on itself: ESC, the view keys, family and property.
constexpr std::string_view ReturnKeys{"\x1B+,-./0123456789FP"};

// Zero is refused because it only announces an extended key, whose scan code is still to be read.
bool ReturnsAtOnce(uint8_t key)
{
    return key != 0 && ReturnKeys.find(static_cast<char>(key)) != std::string_view::npos;
}

uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

void ReadUpperKey()
{
    ReadKey();
    Screen.LastKey = UpperCase(Screen.LastKey);
}

void MoveCrosshair(int16_t x, int16_t y)
{
    if (x == Crosshair.CrosshairX && y == Crosshair.CrosshairY) return;
    DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
    Crosshair.CrosshairX = x;
    Crosshair.CrosshairY = y;
    DrawCrosshair(x, y);
}

// The cross follows the pointer only once no button is held: a drag ends
// where the button was let go.
void ReadPointerWithMouse()
{
    MouseState mouse;
    do {
        mouse = MouseRead();
        // Keeps the last non-zero state, since the reading that ends the loop has no button held.
        if (mouse.Buttons != 0) Crosshair.LastButton = mouse.Buttons;
        if (KeyWaiting()) {
            ReadUpperKey();
            if (Screen.LastKey == 0) {
                ReadKey();
                if (Screen.LastKey == ScanF1) ShowHelp(Screen.HelpTopic);
                // A scan code must not pass for a letter: Down is 80, the code of "P", and would
                // return at once.
                Screen.LastKey = 0;
            }
            if (ReturnsAtOnce(Screen.LastKey)) return;
        }
    } while (mouse.Buttons != 0);
    MoveCrosshair(static_cast<int16_t>(mouse.X / MouseUnitsPerPixel),
                  static_cast<int16_t>(mouse.Y / MouseUnitsPerPixel));
}

// Typed letters G to S share their codes with the keypad's scan codes, so
// without a mouse they move the cross as the keypad does.
void ReadPointerWithKeys()
{
    uint8_t key = 0;
    do {
        ReadUpperKey();
        key = Screen.LastKey;
        // Catches "P" before the G to S range can turn it into a move.
        if (ReturnsAtOnce(key)) return;
    } while (key != 0 && key != KeyEnter && (key < 'G' || key > 'S'));
    if (key == KeyEnter) return;
    if (key == 0) {
        ReadKey();
        key = Screen.LastKey;
    }
    int16_t& x = Crosshair.CrosshairX;
    int16_t& y = Crosshair.CrosshairY;
    const int16_t step = Crosshair.CrosshairStep;
    DrawCrosshair(x, y);
    switch (key) {
    case ScanF1: ShowHelp(Screen.HelpTopic); break;
    case ScanUp: y = static_cast<int16_t>(y - step); break;
    case ScanDown: y = static_cast<int16_t>(y + step); break;
    case ScanLeft: x = static_cast<int16_t>(x - step); break;
    case ScanRight: x = static_cast<int16_t>(x + step); break;
    case ScanHome: x = static_cast<int16_t>(x - step); y = static_cast<int16_t>(y - step); break;
    case ScanPgUp: x = static_cast<int16_t>(x + step); y = static_cast<int16_t>(y - step); break;
    case ScanEnd: x = static_cast<int16_t>(x - step); y = static_cast<int16_t>(y + step); break;
    case ScanPgDn: x = static_cast<int16_t>(x + step); y = static_cast<int16_t>(y + step); break;
    case ScanIns: Crosshair.CrosshairStep = std::min<uint8_t>(CrosshairStepLimit, Crosshair.CrosshairStep + 1); break;
    // At step 1 the subtraction gives 0 and the maximum brings it back to 1, so the arrow keys
    // still move the cross.
    case ScanDel: Crosshair.CrosshairStep = std::max<uint8_t>(1, Crosshair.CrosshairStep - 1); break;
    default: break;
    }
    DrawCrosshair(x, y);
    // The key has been used up here, so the caller sees none.
    Screen.LastKey = 0;
}

}  // namespace

void ReadPointer()
{
    Crosshair.LastButton = 0;
    Screen.LastKey = 0;
    if (Display.MousePresent)
        ReadPointerWithMouse();
    else
        ReadPointerWithKeys();
}
