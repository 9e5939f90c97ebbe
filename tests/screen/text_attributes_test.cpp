// How an attribute looks on each card and in text mode.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "screen/text.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

uint8_t GlyphRow(char c, int row) {
    return Display.MainFont[static_cast<size_t>(static_cast<uint8_t>(c)) * GlyphBytes + static_cast<size_t>(row)];
}

uint8_t CellByte(int row, int column, int pixelRow) {
    return pc::PeekB(Display.GraphicsSegment,
                     static_cast<uint16_t>(Display.RowOffset[static_cast<size_t>(row * 8 + pixelRow)] + column));
}

struct MonoCard {
    const char* name;
    pc::Adapter adapter;
};

class TextOnMonochromeBitmap : public ::testing::TestWithParam<MonoCard> {};

TEST_P(TextOnMonochromeBitmap, SixteenOrMoreIsInvertedBelowIsPlain) {
    test::TestMachine machine(GetParam().adapter);
    InitDisplay();
    WriteText(2, 3, 0x70, "A");
    WriteText(3, 3, 0x10, "A");
    WriteText(4, 3, 0x0F, "A");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CellByte(2, 3, i), static_cast<uint8_t>(~GlyphRow('A', i))) << i;
        EXPECT_EQ(CellByte(3, 3, i), static_cast<uint8_t>(~GlyphRow('A', i))) << i;
        EXPECT_EQ(CellByte(4, 3, i), GlyphRow('A', i)) << i;
    }
    // Text replaces what was in the cell; nothing of the old glyph shows through.
    WriteText(2, 3, 0x07, " ");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CellByte(2, 3, i), 0) << i;

    ClearBox(5, 4, 6, 6, 0xF0);
    for (int row = 5; row <= 6; ++row)
        for (int col = 4; col <= 6; ++col)
            for (int i = 0; i < 8; ++i) EXPECT_EQ(CellByte(row, col, i), 0xFF);
    EXPECT_EQ(CellByte(5, 7, 0), 0);
    EXPECT_EQ(CellByte(7, 4, 0), 0);
    ClearBox(5, 4, 5, 4, 0x0F);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CellByte(5, 4, i), 0);
    EXPECT_EQ(CellByte(5, 5, 0), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(HerculesAndCga, TextOnMonochromeBitmap,
                         ::testing::Values(MonoCard{"Hercules", pc::Adapter::Hercules},
                                           MonoCard{"Cga", pc::Adapter::Cga}),
                         test::CaseName{});

TEST(TextOnEga, ForegroundOnBackgroundOverTheFullCellIncludingSpaces) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    const std::string text = "A B";
    WriteText(1, 10, 0x1F, text);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 8; ++i)
            for (int bit = 0; bit < 8; ++bit) {
                const bool on = (GlyphRow(text[static_cast<size_t>(j)], i) >> (7 - bit)) & 1;
                ASSERT_EQ(test::PixelColour((10 + j) * 8 + bit, 8 + i), on ? White : Blue)
                    << "char " << j << " row " << i << " bit " << bit;
            }
    EXPECT_EQ(test::PixelColour(13 * 8, 8), Black);
    EXPECT_EQ(test::PixelColour(10 * 8, 16), Black);
}

TEST(TextOnEga, ClearBoxPaintsTheBackgroundColour) {
    test::TestMachine machine(pc::Adapter::Ega);
    InitDisplay();
    WriteText(3, 3, 0x0E, "XYZ");
    ClearBox(3, 3, 4, 5, 0x4F);
    EXPECT_EQ(test::LitPixels(24, 24, 47, 39), 24 * 16);
    for (int y = 24; y < 40; ++y)
        for (int x = 24; x < 48; ++x) ASSERT_EQ(test::PixelColour(x, y), Red);
    EXPECT_EQ(test::PixelColour(48, 24), Black);
}

struct TextModeCase {
    const char* name;
    pc::Adapter adapter;
    uint16_t segment;
};

class TextModeCells : public ::testing::TestWithParam<TextModeCase> {};

TEST_P(TextModeCells, CharacterAndAttributeWords) {
    test::TestMachine machine(GetParam().adapter);
    const uint16_t seg = GetParam().segment;
    WriteText(1, 2, 0x1E, "Hi");
    const uint16_t at = (1 * 80 + 2) * 2;
    EXPECT_EQ(pc::PeekB(seg, at), 'H');
    EXPECT_EQ(pc::PeekB(seg, at + 1), 0x1E);
    EXPECT_EQ(pc::PeekB(seg, at + 2), 'i');
    EXPECT_EQ(pc::PeekB(seg, at + 3), 0x1E);

    ClearBox(1, 2, 2, 3, 0x70);
    for (int row = 1; row <= 2; ++row)
        for (int col = 2; col <= 3; ++col) {
            const uint16_t cell = static_cast<uint16_t>((row * 80 + col) * 2);
            EXPECT_EQ(pc::PeekB(seg, cell), ' ');
            EXPECT_EQ(pc::PeekB(seg, cell + 1), 0x70);
        }
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, TextModeCells,
                         ::testing::Values(TextModeCase{"Ega", pc::Adapter::Ega, 0xB800},
                                           TextModeCase{"Cga", pc::Adapter::Cga, 0xB800},
                                           TextModeCase{"Hercules", pc::Adapter::Hercules, 0xB000}),
                         test::CaseName{});

TEST(TextFrame, SingleLineFrameOnTheBorderCells) {
    test::TestMachine machine(pc::Adapter::Cga);
    DrawFrame(2, 5, 5, 9, 0x07);
    auto at = [](int row, int col) { return pc::PeekB(0xB800, static_cast<uint16_t>((row * 80 + col) * 2)); };
    EXPECT_EQ(at(2, 5), 218);
    EXPECT_EQ(at(2, 9), 191);
    EXPECT_EQ(at(5, 5), 192);
    EXPECT_EQ(at(5, 9), 217);
    for (int col = 6; col <= 8; ++col) {
        EXPECT_EQ(at(2, col), 196);
        EXPECT_EQ(at(5, col), 196);
    }
    for (int row = 3; row <= 4; ++row) {
        EXPECT_EQ(at(row, 5), 179);
        EXPECT_EQ(at(row, 9), 179);
        EXPECT_NE(at(row, 7), 179);
    }
}

}  // namespace
