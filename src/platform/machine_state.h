// The state of the emulated PC behind pc.h and host.h: video memory, adapter
// registers, BIOS data, keyboard queue, mouse driver and the fitted cards.
// Private to platform/: program code sees the machine only through pc.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/host.h"
#include "platform/pc.h"

namespace pc {

constexpr size_t FontBytes = 3584;         // 256 glyphs of 14 bytes, as the .fon files hold them
constexpr size_t GlyphStride = 14;
constexpr size_t MonochromeMemorySize = 0x10000;
constexpr size_t ColourMemorySize = 0x8000;
constexpr size_t EgaPlaneSize = 0x10000;
constexpr size_t KeyboardQueueSize = 4096;  // generous, so that nothing typed ahead is lost

struct EgaRegisters {
    std::array<std::array<uint8_t, EgaPlaneSize>, 4> planes{};
    std::array<uint8_t, 4> latches{};
    std::array<uint8_t, 9> graphics{};    // Graphics Controller registers 0..8 (3CEh/3CFh)
    uint8_t graphicsIndex = 0;
    std::array<uint8_t, 5> sequencer{};   // Sequencer registers 0..4 (3C4h/3C5h)
    uint8_t sequencerIndex = 0;
};

struct HerculesRegisters {
    std::array<uint8_t, 18> crtc{};       // 6845 registers as last written
    uint8_t crtcIndex = 0;
    uint8_t modeControl = 0;              // 3B8h
    uint8_t configuration = 0;            // 3BFh
    uint8_t statusReads = 0;              // the retrace bit follows the count of reads
};

struct KeyboardQueue {
    std::array<uint8_t, KeyboardQueueSize> bytes{};
    size_t head = 0;
    size_t count = 0;
};

struct MouseDriver {
    int x = 0, y = 0;                     // driver units (eighths of a pixel by the programs' ranges)
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool left = false, right = false;
};

struct MachineState {
    Host* host = nullptr;
    MachineConfig config;
    std::array<uint8_t, MonochromeMemorySize> monochromeMemory{};  // B000h
    std::array<uint8_t, ColourMemorySize> colourMemory{};          // B800h
    std::array<uint8_t, 256> biosData{};                          // 0040h
    EgaRegisters ega;
    HerculesRegisters hercules;
    uint8_t colourStatusReads = 0;        // 3DAh retrace bits follow the count of reads
    KeyboardQueue keyboard;
    MouseDriver mouse;
    bool printerIgnored = false;          // the user chose to go on without the printer
    std::array<uint8_t, FontBytes> characterRom{};  // the 8x8 glyphs text modes are shown with
};

// The one machine; written by PowerOn and by every service of platform/.
extern MachineState Machine;

// The host that feeds the machine; a machine not yet powered on has a host
// with no input, so a program that waits ends instead of hanging.
Host& CurrentHost();

// BIOS data area offsets the services keep up to date.
constexpr uint16_t BiosEquipmentWord = 0x10;
constexpr uint16_t BiosVideoMode = 0x49;
constexpr uint16_t BiosColumns = 0x4A;
constexpr uint16_t BiosCursorPosition = 0x50;  // column, then row, of page 0

// Set-mode of the video BIOS (also used at power-on); false when the fitted
// card has no such mode, which leaves everything as it was.
bool BiosSetVideoMode(uint8_t mode);
// Loads the character generator glyphs from 8x8.fon (start-up directory, then
// data directory); all blank when neither has it.
void LoadCharacterRom(const MachineConfig& config);
// Takes one byte from the keyboard queue, asking the host until there is one.
uint8_t TakeKey();
void ResetMouseDriver();

// The services behind Intr, one per interrupt.
void VideoBios(Registers& r);
void KeyboardBios(Registers& r);
void SerialBios(Registers& r);
void PrinterBios(Registers& r);
void DosConsoleAndClock(Registers& r);
void MouseInterrupt(Registers& r);

}  // namespace pc
