// The built glyph files: their layout, and a real glyph for every character
// the programs put on the screen or on a drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadFontFile(const std::string& name) {
    std::ifstream in(std::string(VARDO_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool GlyphIsBlank(const std::vector<uint8_t>& font, int code) {
    for (int row = 0; row < 14; ++row)
        if (font[static_cast<size_t>(code * 14 + row)] != 0) return false;
    return true;
}

TEST(FontFiles, MainFontHasEveryCharacterTheScreensShow) {
    const auto font = ReadFontFile("8x8.fon");
    ASSERT_EQ(font.size(), 3584u);
    std::vector<int> shown;
    for (int c = 33; c <= 126; ++c) shown.push_back(c);
    for (int c : {179, 191, 192, 196, 217, 218, 24, 25, 26, 27, 0xEB, 0xE9, 0xE1, 0xED, 0xB1})
        shown.push_back(c);
    for (int c : shown) EXPECT_FALSE(GlyphIsBlank(font, c)) << "glyph " << c;
    EXPECT_TRUE(GlyphIsBlank(font, ' '));
    for (int c = 0; c < 256; ++c)
        for (int row = 8; row < 14; ++row) EXPECT_EQ(font[static_cast<size_t>(c * 14 + row)], 0);
    // The frame pieces must join: the horizontal bar runs edge to edge and the
    // vertical bar fills every row.
    const int bar = 196 * 14, side = 179 * 14;
    bool fullRow = false;
    for (int row = 0; row < 8; ++row) fullRow |= font[static_cast<size_t>(bar + row)] == 0xFF;
    EXPECT_TRUE(fullRow);
    for (int row = 0; row < 8; ++row) EXPECT_NE(font[static_cast<size_t>(side + row)], 0) << row;
}

TEST(FontFiles, SmallFontHasLabelCharactersInFivePixels) {
    const auto font = ReadFontFile("6x4.fon");
    ASSERT_EQ(font.size(), 3584u);
    const std::string labels =
        "0123456789+-.,Ee()[]ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (char c : labels) EXPECT_FALSE(GlyphIsBlank(font, static_cast<uint8_t>(c))) << c;
    EXPECT_TRUE(GlyphIsBlank(font, ' '));
    for (int c = 0; c < 256; ++c)
        for (int row = 0; row < 14; ++row) {
            const uint8_t bits = font[static_cast<size_t>(c * 14 + row)];
            if (row >= 6) {
                EXPECT_EQ(bits, 0) << c;
            }
            EXPECT_EQ(bits & 0xE0, 0) << "glyph " << c << " is wider than five pixels";
        }
    // Digits keep the rightmost column blank so that numbers stay readable.
    for (char c = '0'; c <= '9'; ++c)
        for (int row = 0; row < 6; ++row) EXPECT_EQ(font[static_cast<size_t>(c * 14 + row)] & 1, 0) << c;
}

}  // namespace
