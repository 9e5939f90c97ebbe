// The picture a host shows: the interleaved banks of CGA and Hercules, the
// EGA planes through the palette, and text mode from its cells.
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/pc.h"
#include "support/interrupt_call.h"
#include "support/test_machine.h"

namespace {

// As the programs switch the card: graphics allowed, page 0 cleared, on.
void HerculesGraphics() {
    pc::OutPort(0x3BF, 0x01);
    for (uint32_t offset = 0; offset < 0x8000; ++offset) pc::PokeB(0xB000, static_cast<uint16_t>(offset), 0);
    pc::OutPort(0x3B8, 0x0A);
}

TEST(Frame, CgaRowsAlternateBetweenTwoBanks) {
    test::TestMachine machine{pc::Adapter::Cga};
    test::Interrupt(0x10, 0x0006);
    pc::PokeB(0xB800, 80 * 3, 0x80);           // row 6, pixel 0
    pc::PokeB(0xB800, 0x2000 + 80 * 3, 0x01);  // row 7, pixel 7
    EXPECT_EQ(pc::PixelColour(0, 6), 15);
    EXPECT_EQ(pc::PixelColour(7, 7), 15);
    EXPECT_EQ(pc::PixelColour(0, 7), 0);
    pc::Frame frame;
    pc::RenderFrame(frame);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.rgb[(6 * 640 + 0) * 3], 0xFF);
    EXPECT_EQ(frame.rgb[(6 * 640 + 1) * 3], 0x00);
}

TEST(Frame, HerculesRowsRunThroughFourBanksOfNinetyBytes) {
    test::TestMachine machine{pc::Adapter::Hercules};
    EXPECT_EQ(pc::CurrentPicture(), pc::Picture::Text);
    HerculesGraphics();
    EXPECT_EQ(pc::CurrentPicture(), pc::Picture::HerculesGraphics);
    pc::PokeB(0xB000, 0x6000 + 90 * 2 + 89, 0x01);  // row 4 * 2 + 3 = 11, last pixel of the row
    EXPECT_EQ(pc::PixelColour(719, 11), 15);
    EXPECT_EQ(pc::PixelColour(719, 10), 0);
    pc::Frame frame;
    pc::RenderFrame(frame);
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 348);
    // Video off: a blank picture. Without the configuration switch the card
    // stays in text.
    pc::OutPort(0x3B8, 0x02);
    EXPECT_EQ(pc::CurrentPicture(), pc::Picture::Blank);
    pc::OutPort(0x3BF, 0x00);
    pc::OutPort(0x3B8, 0x0A);
    EXPECT_EQ(pc::CurrentPicture(), pc::Picture::Text);
}

TEST(Frame, EgaPlanesGiveThePaletteColour) {
    test::TestMachine machine{pc::Adapter::Ega};
    test::Interrupt(0x10, 0x0010);
    pc::OutPortW(0x3CE, 0x0E00);
    pc::OutPortW(0x3CE, 0x0F01);
    pc::PokeB(0xA000, 80 * 349 + 79, 0xFF);
    EXPECT_EQ(pc::PixelColour(639, 349), 14);
    pc::Frame frame;
    pc::RenderFrame(frame);
    ASSERT_EQ(frame.height, 350);
    const size_t at = (349 * 640 + 639) * 3;
    EXPECT_EQ(frame.rgb[at], 0xFF);
    EXPECT_EQ(frame.rgb[at + 1], 0xFF);
    EXPECT_EQ(frame.rgb[at + 2], 0x55);
}

TEST(Frame, TextModeDrawsTheCellGlyphInItsAttribute) {
    test::TestMachine machine{pc::Adapter::Ega};
    const auto& rom = pc::CharacterRom();
    pc::PokeB(0xB800, (1 * 80 + 2) * 2, 'A');
    pc::PokeB(0xB800, (1 * 80 + 2) * 2 + 1, 0x1E);  // yellow on blue
    for (int row = 0; row < 8; ++row) {
        const uint8_t glyph = rom[static_cast<size_t>('A') * 14 + static_cast<size_t>(row)];
        for (int bit = 0; bit < 8; ++bit) {
            const bool on = glyph & (0x80 >> bit);
            EXPECT_EQ(pc::PixelColour(16 + bit, 8 + row), on ? 14 : 1) << row << "," << bit;
        }
    }
    EXPECT_NE(rom[static_cast<size_t>('A') * 14 + 2], 0) << "the 8x8 font was not found";
}

}  // namespace
