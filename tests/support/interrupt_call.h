// A software interrupt of the emulated PC called the way a test reads best:
// the registers it needs in, the registers the service left out.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace test {

inline pc::Registers Interrupt(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    pc::Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc::Intr(vector, r);
    return r;
}

}  // namespace test
