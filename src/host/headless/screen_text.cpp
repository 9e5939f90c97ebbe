#include "host/headless/screen_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "host/text/cp437.h"
#include "platform/frame.h"

namespace headless {

namespace {

constexpr int Cell = 8;
constexpr const char* DrawingCell = "\xE2\x96\x92";  // ▒

using Pattern = uint64_t;  // eight glyph rows, row 0 in the high byte

// Glyph patterns sorted for lookup. Printable characters are entered first
// so that, where two codes share a picture, the screen shows the plain one.
class GlyphIndex {
public:
    explicit GlyphIndex(const std::array<uint8_t, 3584>& rom) {
        auto add = [&](int code) {
            Pattern p = 0;
            for (int row = 0; row < Cell; ++row) p = (p << 8) | rom[static_cast<size_t>(code) * 14 + static_cast<size_t>(row)];
            entries_.push_back({p, static_cast<uint8_t>(code)});
        };
        for (int code = 32; code < 127; ++code) add(code);
        for (int code = 128; code < 256; ++code) add(code);
        for (int code = 0; code < 32; ++code) add(code);
        add(127);
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.pattern < b.pattern; });
    }

    bool Find(Pattern p, uint8_t& code) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), p,
                                   [](const Entry& e, Pattern value) { return e.pattern < value; });
        if (it == entries_.end() || it->pattern != p) return false;
        code = it->code;
        return true;
    }

private:
    struct Entry {
        Pattern pattern;
        uint8_t code;
    };
    std::vector<Entry> entries_;
};

std::pair<int, int> Grid(pc::Picture picture) {
    switch (picture) {
        case pc::Picture::EgaGraphics: return {80, 43};
        case pc::Picture::HerculesGraphics: return {90, 43};
        default: return {80, 25};
    }
}

// One graphics cell: the glyph it shows, blank, or the drawing mark.
const char* CellText(const GlyphIndex& glyphs, int row, int column) {
    const int x0 = column * Cell, y0 = row * Cell;
    const uint8_t first = pc::PixelColour(x0, y0);
    uint8_t second = first;
    bool two = false;
    Pattern high = 0;  // bit set where the pixel has the higher of the two colours
    std::array<uint8_t, Cell * Cell> pixels{};
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            const uint8_t c = pc::PixelColour(x0 + x, y0 + y);
            pixels[static_cast<size_t>(y * Cell + x)] = c;
            if (c == first) continue;
            if (!two) {
                second = c;
                two = true;
            } else if (c != second) {
                return DrawingCell;
            }
        }
    }
    if (!two) return " ";
    const uint8_t higher = std::max(first, second);
    for (const uint8_t c : pixels) high = (high << 1) | (c == higher ? 1u : 0u);
    uint8_t code = 0;
    if (glyphs.Find(high, code) || glyphs.Find(~high, code)) return hosttext::Cp437ToUtf8(code);
    return DrawingCell;
}

}  // namespace

std::vector<std::string> ScreenLines() {
    const pc::Picture picture = pc::CurrentPicture();
    const auto [columns, rows] = Grid(picture);
    std::vector<std::string> lines(static_cast<size_t>(rows));
    if (picture == pc::Picture::Blank) {
        for (std::string& line : lines) line.assign(static_cast<size_t>(columns), ' ');
        return lines;
    }
    if (picture == pc::Picture::Text) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                lines[static_cast<size_t>(row)] += hosttext::Cp437ToUtf8(pc::TextCellAt(row, column).character);
        return lines;
    }
    const GlyphIndex glyphs(pc::CharacterRom());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            lines[static_cast<size_t>(row)] += CellText(glyphs, row, column);
    return lines;
}

}  // namespace headless
