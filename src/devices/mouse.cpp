#include "devices/mouse.h"

#include "platform/pc.h"

namespace {

constexpr uint8_t MouseInterrupt = 0x33;

void SetRange(uint16_t function, int16_t minimum, int16_t maximum) {
    pc::Registers r;
    r.ax = function;
    r.cx = static_cast<uint16_t>(minimum);
    r.dx = static_cast<uint16_t>(maximum);
    pc::Intr(MouseInterrupt, r);
}

}  // namespace

bool MouseReset() {
    pc::Registers r;
    r.ax = 0;
    pc::Intr(MouseInterrupt, r);
    return r.ax == 0xFFFF;
}

void MouseSetXRange(int16_t minimum, int16_t maximum) { SetRange(7, minimum, maximum); }

void MouseSetYRange(int16_t minimum, int16_t maximum) { SetRange(8, minimum, maximum); }
