// Power on and off, and the software-interrupt entry of the emulated PC.
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

MachineState Machine;

namespace {

// The machine before PowerOn, and after PowerOff: no input, a fixed clock,
// output to nowhere. A program that waits for a key ends.
class IdleHost : public Host {
public:
    void AwaitInput(InputRequest) override { throw ProgramEnd{3}; }
    DateTime Now() override { return DateTime{}; }
    void PrinterByte(uint8_t) override {}
    void SerialByte(uint8_t) override {}
};

IdleHost idleHost;

// Interrupt 11h: one floppy drive, two serial ports, one printer, and the
// start-up video mode in bits 4-5 (11b monochrome 80 x 25, 10b colour 80 x 25).
uint16_t EquipmentWord(Adapter adapter) {
    const bool monochrome = adapter == Adapter::Hercules || adapter == Adapter::None;
    return static_cast<uint16_t>(0x4000 | 0x0400 | (monochrome ? 0x0030 : 0x0020) | 0x0001);
}

}  // namespace

Host& CurrentHost() { return Machine.host != nullptr ? *Machine.host : idleHost; }

void PowerOn(Host& host, const MachineConfig& config) {
    Machine = MachineState{};
    Machine.host = &host;
    Machine.config = config;
    const uint16_t equipment = EquipmentWord(config.adapter);
    Machine.biosData[BiosEquipmentWord] = static_cast<uint8_t>(equipment & 0xFF);
    Machine.biosData[BiosEquipmentWord + 1] = static_cast<uint8_t>(equipment >> 8);
    // DOS leaves a colour card in mode 3 and a monochrome one (Hercules, or
    // a plain monochrome card when no graphics card is fitted) in mode 7.
    const bool monochrome = config.adapter == Adapter::Hercules || config.adapter == Adapter::None;
    BiosSetVideoMode(monochrome ? 7 : 3);
    ResetMouseDriver();
    LoadCharacterRom(config);
    FileSystemPowerOn(config);
}

void PowerOff() {
    FileSystemPowerOff();
    Machine.host = nullptr;
}

void Intr(uint8_t vector, Registers& r) {
    switch (vector) {
        case 0x10: VideoBios(r); return;
        case 0x11:
            r.ax = static_cast<uint16_t>(Machine.biosData[BiosEquipmentWord] |
                                         (Machine.biosData[BiosEquipmentWord + 1] << 8));
            return;
        case 0x14: SerialBios(r); return;
        case 0x16: KeyboardBios(r); return;
        case 0x17: PrinterBios(r); return;
        case 0x21: DosConsoleAndClock(r); return;
        case 0x33: MouseInterrupt(r); return;
        default: return;
    }
}

}  // namespace pc
