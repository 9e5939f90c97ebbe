#include "listing/clock_text.h"

#include "platform/pc.h"

namespace {

pc::Registers DosCall(uint8_t function)
{
    pc::Registers r;
    r.SetAh(function);
    pc::MsDos(r);
    return r;
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string DateText()
{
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

std::string TimeText()
{
    const pc::Registers r = DosCall(0x2C);
    std::string text = Number(r.Ch());
    text += ':';
    text += Number(r.Cl());
    text += ':';
    text += Number(r.Dh());
    return text;
}
