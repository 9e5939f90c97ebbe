// The video mode, printer and serial port services, in the terms of the BIOS
// calls behind them.
#include "devices/bios_services.h"

#include "devices/plotter_port.h"
#include "platform/pc.h"

namespace {

void SerialCall(uint8_t function, uint8_t value) {
    pc::Registers r;
    r.SetAh(function);
    r.SetAl(value);
    r.dx = PlotterPort.Port;
    pc::Intr(0x14, r);
}

}  // namespace

uint8_t GetVideoMode() {
    pc::Registers r;
    r.SetAh(0x0F);
    pc::Intr(0x10, r);
    return r.Al();
}

void SetVideoMode(uint8_t mode) {
    pc::Registers r;
    r.SetAh(0x00);
    r.SetAl(mode);
    pc::Intr(0x10, r);
}

// The status the BIOS hands back is not looked at: an off-line printer just
// makes each character time out.
void PrintText(const std::string& text) {
    for (const char ch : text) {
        pc::Registers r;
        r.SetAh(0x00);
        r.SetAl(static_cast<uint8_t>(ch));
        r.dx = 0;
        pc::Intr(0x17, r);
    }
}

void SerialInit() { SerialCall(0x00, SerialInitByte(PlotterPort)); }

void SerialText(const std::string& text) {
    for (const char ch : text) SerialCall(0x01, static_cast<uint8_t>(ch));
}
