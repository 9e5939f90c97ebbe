// Turns video memory into the picture the monitor shows: the EGA planes
// through the standard palette, the interleaved CGA and Hercules banks as two
// colours, the text modes from their cells with the 8x8 glyphs.
#include "platform/frame.h"

#include "platform/machine_state.h"

namespace pc {

namespace {

// Pixels are computed on demand from the shared Machine state, and nothing is cached, so a change
// to video memory or registers shows at the next call. RenderFrame asks PixelColour for each
// pixel; that asks CurrentPicture which layout is showing, checks the coordinates, and hands them
// to the decoder for that layout. The decoders index memory unchecked and rely on that check. They
// return indices into the sixteen-entry palette, which RenderFrame turns into RGB bytes.
constexpr uint8_t ColourText = 3, CgaMode = 6, MonochromeText = 7, EgaMode = 0x10;
constexpr int TextColumns = 80, TextRows = 25, CellSize = 8;
constexpr uint8_t Lit = 15, Dark = 0, MonochromeNormal = 7;
constexpr size_t HerculesPageOne = 0x8000;

constexpr std::array<Rgb, 16> Palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The buffer follows the BIOS mode byte, not the fitted adapter: mode 7 reads the B000h memory,
// any other mode B800h.
const uint8_t* TextMemory() {
    return CurrentVideoMode() == MonochromeText ? Machine.monochromeMemory.data()
                                                : Machine.colourMemory.data();
}

// Foreground and background of a text attribute: a colour card shows both
// nibbles (bit 7 is blink, not a colour); a monochrome card knows normal,
// bright, reverse and invisible.
void AttributeColours(uint8_t attribute, uint8_t& foreground, uint8_t& background) {
    if (CurrentVideoMode() != MonochromeText) {
        foreground = attribute & 0x0F;
        background = (attribute >> 4) & 0x07;
        return;
    }
    // The mask 0x77 drops blink (bit 7) and intensity (bit 3), so 0x78 and 0xF0 count as reverse
    // too, and 0x08 stays invisible.
    if ((attribute & 0x77) == 0x70) {
        foreground = Dark;
        background = MonochromeNormal;
    } else if ((attribute & 0x77) == 0x00) {
        foreground = Dark;
        background = Dark;
    } else {
        foreground = (attribute & 0x08) ? Lit : MonochromeNormal;
        background = Dark;
    }
}

uint8_t TextPixel(int x, int y) {
    // Cells are two bytes, character then attribute. Pixel (17, 9) lies in row 1, column 2, at
    // byte (80 + 2) * 2 = 164.
    const uint8_t* cell = TextMemory() + ((y / CellSize) * TextColumns + x / CellSize) * 2;
    uint8_t foreground = 0, background = 0;
    AttributeColours(cell[1], foreground, background);
    // Glyphs lie 14 bytes apart though eight rows are drawn: row 1 of character 65 is byte 65 * 14
    // + 1 = 911.
    const uint8_t row = Machine.characterRom[cell[0] * GlyphStride + static_cast<size_t>(y % CellSize)];
    return (row & (0x80u >> (x % CellSize))) ? foreground : background;
}

uint8_t CgaPixel(int x, int y) {
    // Even scan lines fill the first 8 KB bank, odd ones the bank at 0x2000. Pixel (10, 3) is byte
    // 0x2000 + 80 + 1, mask 0x20.
    const size_t offset = 0x2000u * (y & 1) + 80u * static_cast<size_t>(y >> 1) + static_cast<size_t>(x >> 3);
    return (Machine.colourMemory[offset] & (0x80u >> (x & 7))) ? Lit : Dark;
}

uint8_t HerculesPixel(int x, int y) {
    // The second page shows only when mode control selects it (bit 7) and the configuration
    // register permits it (bit 1).
    const bool pageOne = (Machine.hercules.modeControl & 0x80) && (Machine.hercules.configuration & 0x02);
    // Four banks, chosen by y mod 4, hold 90-byte lines. On page zero, pixel (8, 5) is byte 0x2000
    // + 90 + 1.
    const size_t offset = (pageOne ? HerculesPageOne : 0) + 0x2000u * (y & 3) +
                          90u * static_cast<size_t>(y >> 2) + static_cast<size_t>(x >> 3);
    return (Machine.monochromeMemory[offset] & (0x80u >> (x & 7))) ? Lit : Dark;
}

uint8_t EgaPixel(int x, int y) {
    const size_t offset = 80u * static_cast<size_t>(y) + static_cast<size_t>(x >> 3);
    const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
    uint8_t colour = 0;
    // Each plane gives one bit of the index, plane 0 the lowest: a pixel set in planes 0 and 2 is
    // colour 5.
    for (unsigned plane = 0; plane < 4; ++plane)
        if (Machine.ega.planes[plane][offset] & bit) colour = static_cast<uint8_t>(colour | (1u << plane));
    return colour;
}

}  // namespace

uint8_t CurrentVideoMode() { return Machine.biosData[BiosVideoMode]; }

Picture CurrentPicture() {
    // A Hercules picture is judged from the card's registers, without the BIOS mode byte. Graphics
    // needs both mode bit 1 and configuration bit 0; with video on, anything less is text.
    if (Machine.config.adapter == Adapter::Hercules) {
        const HerculesRegisters& h = Machine.hercules;
        if ((h.modeControl & 0x08) == 0) return Picture::Blank;
        if ((h.modeControl & 0x02) && (h.configuration & 0x01)) return Picture::HerculesGraphics;
        return Picture::Text;
    }
    switch (CurrentVideoMode()) {
        case ColourText:
        case MonochromeText: return Picture::Text;
        case CgaMode: return Picture::CgaGraphics;
        case EgaMode: return Picture::EgaGraphics;
        default: return Picture::Blank;
    }
}

int PictureWidth(Picture picture) { return picture == Picture::HerculesGraphics ? 720 : 640; }

// Blank shares the 640 x 200 size of text, so a switched-off screen still renders as a full black
// frame.
int PictureHeight(Picture picture) {
    switch (picture) {
        case Picture::EgaGraphics: return 350;
        case Picture::HerculesGraphics: return 348;
        default: return 200;
    }
}

uint8_t PixelColour(int x, int y) {
    const Picture picture = CurrentPicture();
    if (x < 0 || y < 0 || x >= PictureWidth(picture) || y >= PictureHeight(picture)) return 0;
    switch (picture) {
        case Picture::Text: return TextPixel(x, y);
        case Picture::CgaGraphics: return CgaPixel(x, y);
        case Picture::EgaGraphics: return EgaPixel(x, y);
        case Picture::HerculesGraphics: return HerculesPixel(x, y);
        case Picture::Blank: return 0;
    }
    return 0;
}

const std::array<Rgb, 16>& EgaPalette() { return Palette; }

void RenderFrame(Frame& frame) {
    const Picture picture = CurrentPicture();
    frame.width = PictureWidth(picture);
    frame.height = PictureHeight(picture);
    frame.rgb.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3);
    uint8_t* out = frame.rgb.data();
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgb& c = Palette[PixelColour(x, y) & 0x0F];
            *out++ = c.r;
            *out++ = c.g;
            *out++ = c.b;
        }
    }
}

TextCell TextCellAt(int row, int column) {
    // A position off the screen yields the default cell, a space with attribute 7, rather than
    // reading beyond the page.
    if (row < 0 || row >= TextRows || column < 0 || column >= TextColumns) return TextCell{};
    const uint8_t* cell = TextMemory() + (row * TextColumns + column) * 2;
    return TextCell{cell[0], cell[1]};
}

const std::array<uint8_t, 3584>& CharacterRom() { return Machine.characterRom; }

}  // namespace pc
