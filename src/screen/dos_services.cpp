// The keyboard and clock services the toolkit wraps, in the terms of the DOS
// calls behind them.
#include <string>

#include "common/pascal_text.h"
#include "platform/pc.h"
#include "screen/text.h"

namespace {

pc::Registers DosCall(uint8_t function) {
    pc::Registers r;
    r.SetAh(function);
    pc::MsDos(r);
    return r;
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

void ReadKey() { Screen.LastKey = DosCall(0x07).Al(); }

bool KeyWaiting() { return DosCall(0x0B).Al() != 0; }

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
