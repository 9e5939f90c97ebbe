// The printer's status is never read: an off-line printer leaves the BIOS
// call to time out and the dump goes on.
#include "devices/screen_dump.h"

#include <string>

#include "devices/bios_services.h"
#include "devices/display.h"
#include "devices/primitives.h"

namespace {

const std::string PrinterReset{"\x1B\x40"};
const std::string LineSpacing24{"\x1B\x33\x18"};   // 24/216 inch: the bands touch
const std::string BitImageMode4{"\x1B\x2A\x04"};
const std::string BandEnd{"\r\n"};
const std::string FormFeed{"\x0C"};

void DumpBand(int16_t band)
{
    const int columns = Display.ClipRight - Display.ClipLeft + 1;
    std::string bytes = BitImageMode4;
    bytes += static_cast<char>(columns % 256);
    bytes += static_cast<char>(columns / 256);
    for (int x = Display.ClipLeft; x <= Display.ClipRight; ++x)
        bytes += static_cast<char>(ReadColumnByte(static_cast<int16_t>(x), band));
    bytes += BandEnd;
    PrintText(bytes);
}

}  // namespace

void ScreenDump()
{
    PrintText(PrinterReset + LineSpacing24);
    for (int band = Display.ClipTop / 8; band <= Display.ClipBottom / 8 - 2; ++band)
        DumpBand(static_cast<int16_t>(band));
    PrintText(FormFeed + PrinterReset);
}
