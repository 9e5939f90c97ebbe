// The keyboard, video mode, printer, serial port and clock services the
// toolkit wraps, in the terms of the BIOS and DOS calls behind them.
#include <string>

#include "common/pascal_text.h"
#include "devices/plotter_port.h"
#include "platform/pc.h"
#include "screen/text.h"

namespace {

pc::Registers DosCall(uint8_t function) {
    pc::Registers r;
    r.SetAh(function);
    pc::MsDos(r);
    return r;
}

void SerialCall(uint8_t function, uint8_t value) {
    pc::Registers r;
    r.SetAh(function);
    r.SetAl(value);
    r.dx = PlotterPort.Port;
    pc::Intr(0x14, r);
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

void ReadKey() { Screen.LastKey = DosCall(0x07).Al(); }

bool KeyWaiting() { return DosCall(0x0B).Al() != 0; }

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

std::string DateText() {
    const pc::Registers r = DosCall(0x2A);
    const int year = r.cx % 100;
    std::string text = Number(r.Dl());
    text += '/';
    text += Number(r.Dh());
    text += '/';
    text += static_cast<char>('0' + year / 10);
    text += static_cast<char>('0' + year % 10);
    return text;
}

std::string TimeText() {
    const pc::Registers r = DosCall(0x2C);
    std::string text = Number(r.Ch());
    text += ':';
    text += Number(r.Cl());
    text += ':';
    text += Number(r.Dh());
    return text;
}

std::string RealText(double x, int width) { return StrReal(x, width); }
