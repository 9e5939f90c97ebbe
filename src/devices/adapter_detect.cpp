// Which adapter the machine has, decided from what the hardware answers and
// never from configuration.
#include "devices/bios_services.h"
#include "devices/display.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t HerculesStatusPort = 0x3BA;
constexpr uint8_t VerticalRetraceBit = 0x80;
constexpr uint16_t MonochromeSegment = 0xB000;
constexpr uint8_t MonochromeTextMode = 7;

// The retrace bit of a Hercules card toggles; a plain monochrome card's port
// does not, so a bounded wait for a change tells the two apart.
bool RetraceToggles() {
    const uint8_t first = pc::InPort(HerculesStatusPort) & VerticalRetraceBit;
    for (int round = 0; round < 256; ++round)
        for (int read = 0; read < 64; ++read)
            if ((pc::InPort(HerculesStatusPort) & VerticalRetraceBit) != first) return true;
    return false;
}

}  // namespace

void ProbeHercules() {
    if (!RetraceToggles()) return;
    // A card with only 16 KB mirrors 3FFFh at 7FFFh; the Hercules has 64 KB.
    const uint8_t low = pc::PeekB(MonochromeSegment, 0x3FFF);
    pc::PokeB(MonochromeSegment, 0x3FFF, static_cast<uint8_t>(low + 1));
    const uint8_t high = pc::PeekB(MonochromeSegment, 0x7FFF);
    pc::Registers r;
    pc::Intr(0x11, r);
    const bool monochromeStart = (r.ax & 0x30) == 0x30;
    if (pc::PeekB(MonochromeSegment, 0x3FFF) != high && monochromeStart)
        Display.DisplayKind = DisplayHercules;
}

void DetectDisplay() {
    Display.SavedVideoMode = GetVideoMode();
    Display.DisplayKind = DisplayNone;
    if (Display.SavedVideoMode == MonochromeTextMode) {
        ProbeHercules();
        return;
    }
    pc::Registers r;
    r.SetAh(0x12);
    r.SetBl(0x10);
    pc::Intr(0x10, r);
    if (r.Bh() == 0 || r.Bh() == 1) Display.DisplayKind = DisplayEga;
    // A low switch setting means an EGA driving a CGA-class monitor.
    if (r.Cl() < 5) Display.DisplayKind = DisplayNone;
    if (Display.DisplayKind == DisplayNone) Display.DisplayKind = DisplayCga;
}
