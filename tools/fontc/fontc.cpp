// fontc: turns a font drawn as text art into the 3584-byte glyph file the
// programs load (256 glyphs of 14 bytes, one byte per pixel row).
//
//   fontc WIDTH HEIGHT INPUT.txt OUTPUT.fon
//
// The art file holds blocks of the form
//   glyph 41 A
//   ..###...
//   ...            (HEIGHT rows of WIDTH characters, "#" set, "." clear)
// Lines that are empty or start with ";" are comments. A row's leftmost pixel
// goes to bit WIDTH-1, so an 8-wide font fills whole bytes and a 5-wide font
// uses bits 4..0. Unlisted codes stay blank. Any malformed line stops the
// build with the line number, so a bad glyph never reaches the data files.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int GlyphCount = 256;
constexpr int GlyphBytes = 14;
constexpr int FileSize = GlyphCount * GlyphBytes;

[[noreturn]] void Fail(const std::string& where, int line, const std::string& what) {
    std::cerr << where << ":" << line << ": " << what << "\n";
    std::exit(1);
}

bool IsComment(const std::string& line) {
    return line.empty() || line[0] == ';' || line == "\r";
}

std::string WithoutCr(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: fontc WIDTH HEIGHT INPUT.txt OUTPUT.fon\n";
        return 1;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string input = argv[3];
    const std::string output = argv[4];
    if (width < 1 || width > 8 || height < 1 || height > GlyphBytes) {
        std::cerr << "fontc: width must be 1..8 and height 1..14\n";
        return 1;
    }

    std::ifstream in(input);
    if (!in) {
        std::cerr << "fontc: cannot read " << input << "\n";
        return 1;
    }

    std::array<uint8_t, FileSize> font{};
    std::array<bool, GlyphCount> seen{};
    std::string line;
    int lineNo = 0;
    int glyphs = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        line = WithoutCr(line);
        if (IsComment(line)) continue;

        std::istringstream header(line);
        std::string word, hex;
        header >> word >> hex;
        if (word != "glyph" || hex.size() != 2)
            Fail(input, lineNo, "expected \"glyph XX\" with a two-digit hex code");
        char* end = nullptr;
        const long code = std::strtol(hex.c_str(), &end, 16);
        if (*end != '\0' || code < 0 || code >= GlyphCount)
            Fail(input, lineNo, "bad glyph code \"" + hex + "\"");
        if (seen[code]) Fail(input, lineNo, "glyph " + hex + " is defined twice");
        seen[code] = true;
        ++glyphs;

        for (int row = 0; row < height; ++row) {
            if (!std::getline(in, line)) Fail(input, lineNo, "glyph " + hex + " is cut short");
            ++lineNo;
            line = WithoutCr(line);
            if (static_cast<int>(line.size()) != width)
                Fail(input, lineNo, "row must be exactly " + std::to_string(width) + " pixels");
            uint8_t bits = 0;
            for (int col = 0; col < width; ++col) {
                if (line[col] == '#')
                    bits = static_cast<uint8_t>(bits | (1u << (width - 1 - col)));
                else if (line[col] != '.')
                    Fail(input, lineNo, "pixels are \"#\" or \".\"");
            }
            font[static_cast<size_t>(code) * GlyphBytes + row] = bits;
        }
    }
    if (glyphs == 0) Fail(input, lineNo, "no glyphs");

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(font.data()), FileSize);
    out.close();
    if (!out) {
        std::cerr << "fontc: cannot write " << output << "\n";
        return 1;
    }
    std::ifstream check(output, std::ios::binary | std::ios::ate);
    if (!check || check.tellg() != FileSize) {
        std::cerr << "fontc: " << output << " is not " << FileSize << " bytes\n";
        return 1;
    }
    return 0;
}
