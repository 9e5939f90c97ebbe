// The keyboard services the toolkit wraps, in the terms of the DOS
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

}  // namespace

void ReadKey() { Screen.LastKey = DosCall(0x07).Al(); }

bool KeyWaiting() { return DosCall(0x0B).Al() != 0; }

std::string RealText(double x, int width) { return StrReal(x, width); }
