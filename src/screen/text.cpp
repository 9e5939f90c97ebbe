// Character cells: text, blank boxes and frames, written through the main
// font a whole byte at a time in graphics mode, or straight into the text
// screen otherwise.
#include "screen/text.h"

#include "devices/display.h"
#include "devices/ega_registers.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t CgaStatusPort = 0x3DA;
constexpr uint8_t HorizontalRetraceBit = 0x01;
// The wait for a retrace gives up after this many reads, so a machine whose
// status port never moves cannot hang the program; on a CGA it is a few reads.
constexpr int RetraceReadLimit = 1000;

// Byte address of a cell's pixel row: y counts pixels and goes through the RowOffset table, while
// column counts bytes, one per character.
uint16_t CellOffset(int y, int column) {
    return static_cast<uint16_t>(Display.RowOffset[static_cast<size_t>(y)] + column);
}

// Writing into CGA text memory outside a horizontal retrace shows snow.
void WaitForHorizontalRetrace() {
    // Lets a retrace already under way finish, since too little of it may be left for a write.
    for (int i = 0; i < RetraceReadLimit && (pc::InPort(CgaStatusPort) & HorizontalRetraceBit); ++i) {
    }
    // Then waits for the next one to begin, so the caller writes at its start.
    for (int i = 0; i < RetraceReadLimit && !(pc::InPort(CgaStatusPort) & HorizontalRetraceBit); ++i) {
    }
}

void WriteTextInTextMode(int16_t row, int16_t column, uint8_t attribute, const std::string& text) {
    // The BIOS keeps the current video mode at 0040:0049. Mode 7 is monochrome text, with its
    // memory at B000 instead of B800 and no need to wait for a retrace.
    const bool monochrome = pc::PeekB(0x0040, 0x0049) == 7;
    const uint16_t segment = monochrome ? 0xB000 : 0xB800;
    // A cell takes two bytes, character then attribute, in rows of 80: row 2, column 5 starts at
    // (160 + 5) * 2 = 330, with its attribute at 331.
    int offset = (row * 80 + column) * 2;
    for (const char ch : text) {
        if (!monochrome) WaitForHorizontalRetrace();
        pc::PokeB(segment, static_cast<uint16_t>(offset), static_cast<uint8_t>(ch));
        pc::PokeB(segment, static_cast<uint16_t>(offset + 1), attribute);
        offset += 2;
    }
}

// The attribute holds the background in its high four bits and the foreground in its low four:
// 0x1E gives 1 and 14. EGA draws them in two passes, background then glyphs; Hercules and CGA have
// no colours here, so a non-zero background inverts the glyph instead.
void WriteTextInGraphics(int16_t row, int16_t column, uint8_t attribute, const std::string& text) {
    const uint16_t segment = Display.GraphicsSegment;
    const int n = static_cast<int>(text.size());
    const int y0 = row * Display.CharHeight;
    const bool ega = Display.DisplayKind == DisplayEga;
    const bool inverted = attribute / 16 != 0;
    if (ega) {
        // Background of the whole string first, over the full cell height.
        SetEgaColour(attribute / 16);
        WriteGraphicsController(GcBitMask, 0xFF);
        for (int y = y0; y < y0 + Display.CharHeight; ++y) {
            if (!PixelRowExists(y)) continue;
            for (int j = 0; j < n; ++j) pc::PokeB(segment, CellOffset(y, column + j), 0xFF);
        }
        SetEgaColour(attribute % 16);
    }
    for (int i = 0; i < Display.CharHeight; ++i) {
        const int y = y0 + i;
        // Cells may be taller than the glyphs; the rows below a glyph have no font bytes and must
        // not be read from MainFont.
        if (!PixelRowExists(y) || i >= GlyphBytes) continue;
        for (int j = 0; j < n; ++j) {
            // The cast keeps codes above 127, such as the frame characters, from becoming negative
            // and indexing outside the font.
            const size_t code = static_cast<uint8_t>(text[static_cast<size_t>(j)]);
            uint8_t glyphRow = Display.MainFont[code * GlyphBytes + static_cast<size_t>(i)];
            const uint16_t target = CellOffset(y, column + j);
            if (ega) {
                // Limits the write to the glyph's set pixels. The others are refilled from the
                // latches, so the read must come between this and the write.
                WriteGraphicsController(GcBitMask, glyphRow);
                (void)pc::PeekB(segment, target);  // loads the latches with the background
                pc::PokeB(segment, target, glyphRow);
            } else if (Display.DisplayKind == DisplayHercules || Display.DisplayKind == DisplayCga) {
                if (inverted) glyphRow = static_cast<uint8_t>(~glyphRow);
                pc::PokeB(segment, target, glyphRow);
            }
        }
    }
}

}  // namespace

void WriteText(int16_t row, int16_t column, uint8_t attribute, const std::string& text) {
    if (Display.GraphicsActive)
        WriteTextInGraphics(row, column, attribute, text);
    else
        WriteTextInTextMode(row, column, attribute, text);
}

// All four bounds are inclusive cells. In text mode the BIOS does the work; in graphics mode the
// attribute's background colour fills the pixel rows.
void ClearBox(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attribute) {
    if (!Display.GraphicsActive) {
        pc::Registers r;
        // Function 06h of interrupt 10h scrolls a window up; BH is the attribute given to the
        // blanked cells.
        r.SetAh(0x06);
        r.SetAl(0);  // blank the whole window
        r.SetBh(attribute);
        r.SetCh(static_cast<uint8_t>(top));
        r.SetCl(static_cast<uint8_t>(left));
        r.SetDh(static_cast<uint8_t>(bottom));
        r.SetDl(static_cast<uint8_t>(right));
        pc::Intr(0x10, r);
        return;
    }
    const bool ega = Display.DisplayKind == DisplayEga;
    uint8_t fill = 0xFF;
    if (ega) {
        SetEgaColour(attribute / 16);
        WriteGraphicsController(GcBitMask, 0xFF);
    } else if (attribute / 16 == 0) {
        // Without colours, background 0 is black and any other is lit.
        fill = 0x00;
    }
    // The + 1 takes in the whole bottom row: with a CharHeight of 14, rows 2 to 4 cover pixel rows
    // 28 to 69.
    for (int y = top * Display.CharHeight; y < (bottom + 1) * Display.CharHeight; ++y) {
        if (!PixelRowExists(y)) continue;
        for (int c = left; c <= right; ++c) pc::PokeB(Display.GraphicsSegment, CellOffset(y, c), fill);
    }
    // Leaves the foreground colour selected, as drawing text does.
    if (ega) SetEgaColour(attribute % 16);
}

void ClearWindowInterior() {
    const WindowRecord& w = Screen.WindowStack[static_cast<size_t>(Screen.WindowDepth)];
    // A window under three rows or columns is all frame: top 5 and bottom 6 would give an interior
    // from 6 to 5.
    if (w.top + 1 > w.bottom - 1 || w.left + 1 > w.right - 1) return;
    ClearBox(static_cast<int16_t>(w.top + 1), static_cast<int16_t>(w.left + 1),
             static_cast<int16_t>(w.bottom - 1), static_cast<int16_t>(w.right - 1), Display.TextAttr);
}

// Uses the single-line box characters of the PC character set. The edges stop short of the
// corners, which are written on their own at the end.
void DrawFrame(int16_t top, int16_t left, int16_t bottom, int16_t right, uint8_t attribute) {
    const int inner = right - left - 1;
    // A negative length cast to size_t would ask for an enormous string.
    if (inner > 0) {
        const std::string line(static_cast<size_t>(inner), static_cast<char>(196));
        WriteText(top, static_cast<int16_t>(left + 1), attribute, line);
        WriteText(bottom, static_cast<int16_t>(left + 1), attribute, line);
    }
    const std::string side(1, static_cast<char>(179));
    for (int row = top + 1; row <= bottom - 1; ++row) {
        WriteText(static_cast<int16_t>(row), left, attribute, side);
        WriteText(static_cast<int16_t>(row), right, attribute, side);
    }
    WriteText(top, left, attribute, std::string(1, static_cast<char>(218)));
    WriteText(top, right, attribute, std::string(1, static_cast<char>(191)));
    WriteText(bottom, left, attribute, std::string(1, static_cast<char>(192)));
    WriteText(bottom, right, attribute, std::string(1, static_cast<char>(217)));
}
