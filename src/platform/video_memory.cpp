// Real-mode memory as the programs address it: the two text/graphics buffers,
// the EGA window onto its four planes and the BIOS data area.
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint16_t BiosDataSegment = 0x0040;
constexpr uint16_t EgaSegment = 0xA000;
constexpr uint16_t MonochromeSegment = 0xB000;
constexpr uint16_t ColourSegment = 0xB800;
// The Hercules card's second page answers at B800h as well as at B000:8000h.
constexpr size_t HerculesPageOne = 0x8000;

// A plain monochrome card has 4 KB that repeats through its window; the
// Hercules card has the whole 64 KB.
uint16_t MonochromeMask() {
    return Machine.config.adapter == Adapter::Hercules ? 0xFFFF : 0x0FFF;
}

bool HasMonochromeMemory() {
    return Machine.config.adapter == Adapter::Hercules || Machine.config.adapter == Adapter::None;
}

bool HasColourMemory() {
    return Machine.config.adapter == Adapter::Cga || Machine.config.adapter == Adapter::Ega;
}

uint8_t RotateRight(uint8_t value, unsigned count) {
    count &= 7;
    if (count == 0) return value;
    return static_cast<uint8_t>((value >> count) | (value << (8 - count)));
}

// Write mode 0: each enabled plane takes Set/Reset or the rotated CPU byte,
// combined with its latch by the function, with the Bit Mask keeping the
// latched bits where it is clear.
void EgaWrite(uint16_t offset, uint8_t value) {
    EgaRegisters& ega = Machine.ega;
    const uint8_t setReset = ega.graphics[0];
    const uint8_t enableSetReset = ega.graphics[1];
    const uint8_t rotateFunction = ega.graphics[3];
    const uint8_t bitMask = ega.graphics[8];
    const uint8_t mapMask = ega.sequencer[2];
    const uint8_t rotated = RotateRight(value, rotateFunction & 7);
    const unsigned function = (rotateFunction >> 3) & 3;
    for (unsigned plane = 0; plane < 4; ++plane) {
        if ((mapMask & (1u << plane)) == 0) continue;
        uint8_t data = rotated;
        if (enableSetReset & (1u << plane)) data = (setReset & (1u << plane)) ? 0xFF : 0x00;
        const uint8_t latch = ega.latches[plane];
        switch (function) {
            case 1: data = static_cast<uint8_t>(data & latch); break;
            case 2: data = static_cast<uint8_t>(data | latch); break;
            case 3: data = static_cast<uint8_t>(data ^ latch); break;
            default: break;
        }
        ega.planes[plane][offset] = static_cast<uint8_t>((data & bitMask) | (latch & ~bitMask));
    }
}

// Read mode 0: every read fills all four latches and answers the plane that
// Read Map Select names.
uint8_t EgaRead(uint16_t offset) {
    EgaRegisters& ega = Machine.ega;
    for (unsigned plane = 0; plane < 4; ++plane) ega.latches[plane] = ega.planes[plane][offset];
    return ega.latches[ega.graphics[4] & 3];
}

}  // namespace

uint8_t PeekB(uint16_t segment, uint16_t offset) {
    switch (segment) {
        case EgaSegment:
            return Machine.config.adapter == Adapter::Ega ? EgaRead(offset) : 0;
        case MonochromeSegment:
            return HasMonochromeMemory() ? Machine.monochromeMemory[offset & MonochromeMask()] : 0;
        case ColourSegment:
            if (offset >= ColourMemorySize) return 0;
            if (Machine.config.adapter == Adapter::Hercules) return Machine.monochromeMemory[HerculesPageOne + offset];
            return HasColourMemory() ? Machine.colourMemory[offset] : 0;
        case BiosDataSegment:
            return offset < Machine.biosData.size() ? Machine.biosData[offset] : 0;
        default:
            return 0;
    }
}

void PokeB(uint16_t segment, uint16_t offset, uint8_t value) {
    switch (segment) {
        case EgaSegment:
            if (Machine.config.adapter == Adapter::Ega) EgaWrite(offset, value);
            return;
        case MonochromeSegment:
            if (HasMonochromeMemory()) Machine.monochromeMemory[offset & MonochromeMask()] = value;
            return;
        case ColourSegment:
            if (offset >= ColourMemorySize) return;
            if (Machine.config.adapter == Adapter::Hercules) Machine.monochromeMemory[HerculesPageOne + offset] = value;
            else if (HasColourMemory()) Machine.colourMemory[offset] = value;
            return;
        case BiosDataSegment:
            if (offset < Machine.biosData.size()) Machine.biosData[offset] = value;
            return;
        default:
            return;
    }
}

}  // namespace pc
