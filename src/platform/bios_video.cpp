// Interrupt 10h, the video BIOS: the services the programs use (set and get
// mode, cursor, scroll up, read pixel, EGA information) for the fitted card.
#include <algorithm>

#include "platform/frame.h"
#include "platform/machine_state.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint8_t TextColour = 3, CgaGraphics = 6, TextMonochrome = 7, EgaGraphics = 0x10;
constexpr int TextColumns = 80, TextRows = 25;
constexpr uint8_t BlankAttribute = 0x07;

bool ModeSupported(uint8_t mode) {
    switch (Machine.config.adapter) {
        case Adapter::Ega: return mode == TextColour || mode == CgaGraphics || mode == EgaGraphics;
        case Adapter::Cga: return mode == TextColour || mode == CgaGraphics;
        case Adapter::Hercules:
        case Adapter::None: return mode == TextMonochrome;
    }
    return false;
}

void FillText(uint8_t* cells, size_t bytes) {
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = BlankAttribute;
    }
}

// What the BIOS programs when it sets a mode: write mode 0, replace, all
// planes, full bit mask, Read Map 0.
void ResetEgaRegisters() {
    EgaRegisters& ega = Machine.ega;
    ega.graphics.fill(0);
    ega.graphics[7] = 0x0F;
    ega.graphics[8] = 0xFF;
    ega.sequencer.fill(0);
    ega.sequencer[2] = 0x0F;
    ega.latches.fill(0);
}

// The 6845 values of the 80 x 25 monochrome text mode.
constexpr std::array<uint8_t, 12> MonochromeTextCrtc = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                                        0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

uint8_t* TextPage() {
    return Machine.biosData[BiosVideoMode] == TextMonochrome ? Machine.monochromeMemory.data()
                                                             : Machine.colourMemory.data();
}

// Function 06h: move the window's rows up by AL (0 blanks it) and fill the
// freed rows with blanks in attribute BH.
void ScrollUp(const Registers& r) {
    const uint8_t mode = Machine.biosData[BiosVideoMode];
    if (mode != TextColour && mode != TextMonochrome) return;
    const int top = r.Ch(), left = r.Cl();
    const int bottom = std::min<int>(r.Dh(), TextRows - 1), right = std::min<int>(r.Dl(), TextColumns - 1);
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    const int lines = (r.Al() == 0 || r.Al() >= height) ? height : r.Al();
    uint8_t* page = TextPage();
    for (int row = top; row <= bottom; ++row) {
        const int source = row + lines;
        for (int column = left; column <= right; ++column) {
            uint8_t* cell = page + (row * TextColumns + column) * 2;
            if (source <= bottom) {
                const uint8_t* from = page + (source * TextColumns + column) * 2;
                cell[0] = from[0];
                cell[1] = from[1];
            } else {
                cell[0] = ' ';
                cell[1] = r.Bh();
            }
        }
    }
}

// Function 0Dh: the colour of pixel (CX, DX) in the BIOS graphics modes
// (mode 6 answers 0 or 1).
uint8_t ReadPixel(uint16_t x, uint16_t y) {
    switch (CurrentPicture()) {
        case Picture::CgaGraphics: return PixelColour(x, y) != 0 ? 1 : 0;
        case Picture::EgaGraphics: return PixelColour(x, y);
        default: return 0;
    }
}

}  // namespace

bool BiosSetVideoMode(uint8_t mode) {
    mode &= 0x7F;
    if (!ModeSupported(mode)) return false;
    Machine.biosData[BiosVideoMode] = mode;
    Machine.biosData[BiosColumns] = TextColumns;
    Machine.biosData[BiosCursorPosition] = 0;
    Machine.biosData[BiosCursorPosition + 1] = 0;
    switch (mode) {
        case TextMonochrome:
            FillText(Machine.monochromeMemory.data(), Machine.monochromeMemory.size());
            Machine.hercules.configuration = 0;
            Machine.hercules.modeControl = 0x29;  // 80 columns, video on, blink
            std::copy(MonochromeTextCrtc.begin(), MonochromeTextCrtc.end(), Machine.hercules.crtc.begin());
            break;
        case TextColour:
            FillText(Machine.colourMemory.data(), Machine.colourMemory.size());
            break;
        case CgaGraphics:
            Machine.colourMemory.fill(0);
            break;
        case EgaGraphics:
            for (auto& plane : Machine.ega.planes) plane.fill(0);
            break;
        default:
            break;
    }
    if (Machine.config.adapter == Adapter::Ega) ResetEgaRegisters();
    return true;
}

void VideoBios(Registers& r) {
    switch (r.Ah()) {
        case 0x00:
            BiosSetVideoMode(r.Al());
            return;
        case 0x02:
            if (r.Bh() != 0) return;  // the programs show page 0 only
            Machine.biosData[BiosCursorPosition] = r.Dl();
            Machine.biosData[BiosCursorPosition + 1] = r.Dh();
            return;
        case 0x06:
            ScrollUp(r);
            return;
        case 0x0D:
            r.SetAl(ReadPixel(r.cx, r.dx));
            return;
        case 0x0F:
            r.SetAl(Machine.biosData[BiosVideoMode]);
            r.SetAh(Machine.biosData[BiosColumns]);
            r.SetBh(0);
            return;
        case 0x12:
            // Only an EGA BIOS knows the information call; other cards leave
            // the registers as they were, which is how programs tell.
            if (r.Bl() == 0x10 && Machine.config.adapter == Adapter::Ega) {
                r.SetBh(0);     // colour monitor
                r.SetBl(3);     // 256 KB
                r.SetCh(0);     // feature bits
                r.SetCl(9);     // switch setting: enhanced colour display
            }
            return;
        default:
            return;
    }
}

}  // namespace pc
