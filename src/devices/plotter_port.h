// The plotter's serial link: fixed in the program, the same in every
// deliverable. The BIOS initialisation byte is built from the codes.
#pragma once

#include <cstdint>

struct SerialSettings {
    uint16_t Port = 1;     // the second serial port
    uint8_t Baud = 4;      // 1200 baud
    uint8_t Parity = 3;    // even
    uint8_t Stop = 0;      // one stop bit
    uint8_t Length = 2;    // seven data bits
};

constexpr SerialSettings PlotterPort{};

constexpr uint8_t SerialInitByte(const SerialSettings& s) {
    return static_cast<uint8_t>(s.Baud * 32 + s.Parity * 8 + s.Stop * 4 + s.Length);
}
