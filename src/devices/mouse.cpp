#include "devices/mouse.h"

#include "platform/pc.h"

namespace {

constexpr uint8_t MouseInterrupt = 0x33;

pc::Registers MouseCall(uint16_t function, int16_t cx = 0, int16_t dx = 0) {
    pc::Registers r;
    r.ax = function;
    r.cx = static_cast<uint16_t>(cx);
    r.dx = static_cast<uint16_t>(dx);
    pc::Intr(MouseInterrupt, r);
    return r;
}

}  // namespace

bool MouseReset() { return MouseCall(0).ax == 0xFFFF; }

MouseState MouseRead() {
    const pc::Registers r = MouseCall(3);
    return MouseState{r.bx, static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx)};
}

void MouseSetPosition(int16_t x, int16_t y) { MouseCall(4, x, y); }

void MouseSetXRange(int16_t minimum, int16_t maximum) { MouseCall(7, minimum, maximum); }

void MouseSetYRange(int16_t minimum, int16_t maximum) { MouseCall(8, minimum, maximum); }

void MouseSetRatio(int16_t horizontal, int16_t vertical) { MouseCall(0x0F, horizontal, vertical); }
