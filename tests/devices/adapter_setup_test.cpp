// Detection and set-up on each card the machine can be fitted with: the
// geometry, attributes and colours everything else draws with.
#include <gtest/gtest.h>

#include <string>

#include "devices/bios_services.h"
#include "devices/display.h"
#include "platform/pc.h"
#include "screen/text.h"
#include "support/named_cases.h"
#include "support/test_machine.h"

namespace {

using test::PrintTo;

// The entries of Cases are filled by position, so a field added or moved here must be moved in all
// three of them.
struct AdapterCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t kind;
    // Hercules has 7 in both places because its graphics are switched on at the card and not
    // through a BIOS mode; the other two change the mode number.
    uint8_t startMode, graphicsMode;
    int16_t maxX, maxY;
    uint16_t graphicsSegment, textSegment;
    double aspect;
    uint8_t titleAttr, textAttr, selectAttr, menuAttr;
    uint16_t drawColour;
    // The last row and column follow from the 8 x 8 cell, counted from 0: 350 lines hold 43 whole
    // rows (last 42), 200 lines hold 25 (last 24), and 720 pixels hold 90 columns (last 89).
    int16_t lastRow, lastColumn;
    // Row 5 on Hercules is in bank 1 of four, second line: 0x2000 + 90. On the CGA it is in the
    // odd bank of two, third line: 0x2000 + 2 * 80. The EGA is linear: 5 * 80 = 400.
    uint16_t rowOffset5;  // interleaved banks show in any row not a multiple of 4
};

const AdapterCase Cases[] = {
    {"Hercules", pc::Adapter::Hercules, DisplayHercules, 7, 7, 719, 349, 0xB000, 0xB000, 1.5,
     0x70, 0x07, 0x70, 0x07, 7, 42, 89, 0x2000 + 90},
    {"Cga", pc::Adapter::Cga, DisplayCga, 3, 6, 639, 199, 0xB800, 0xB800, 1.8,
     0xF0, 0x0F, 0xF0, 0x0F, 3, 24, 79, 0x2000 + 160},
    {"Ega", pc::Adapter::Ega, DisplayEga, 3, 0x10, 639, 349, 0xA000, 0xB800, 1.3,
     0x1F, 0x0E, 0x4F, 0x1F, 14, 42, 79, 400},
};

class AdapterSetup : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(AdapterSetup, InitDisplayFixesGeometryAttributesAndColours) {
    const AdapterCase& c = GetParam();
    test::TestMachine machine(c.adapter);
    InitDisplay();
    EXPECT_EQ(Display.DisplayKind, c.kind);
    EXPECT_EQ(Display.SavedVideoMode, c.startMode);
    EXPECT_TRUE(Display.GraphicsActive);
    EXPECT_EQ(Display.ScreenMaxX, c.maxX);
    EXPECT_EQ(Display.ScreenMaxY, c.maxY);
    EXPECT_EQ(Display.GraphicsSegment, c.graphicsSegment);
    EXPECT_EQ(Display.TextSegment, c.textSegment);
    EXPECT_DOUBLE_EQ(Display.PixelAspect, c.aspect);
    EXPECT_EQ(Display.TitleAttr, c.titleAttr);
    EXPECT_EQ(Display.TextAttr, c.textAttr);
    EXPECT_EQ(Display.SelectAttr, c.selectAttr);
    EXPECT_EQ(Display.MenuAttr, c.menuAttr);
    EXPECT_EQ(Display.DrawColour, c.drawColour);
    EXPECT_EQ(Display.BackColour, 0);
    EXPECT_EQ(Display.LastTextRow, c.lastRow);
    EXPECT_EQ(Display.LastTextColumn, c.lastColumn);
    EXPECT_EQ(Display.RowOffset[0], 0);
    EXPECT_EQ(Display.RowOffset[5], c.rowOffset5);
    EXPECT_EQ(Display.ClipLeft, 0);
    EXPECT_EQ(Display.ClipTop, 0);
    EXPECT_EQ(Display.ClipRight, c.maxX);
    EXPECT_EQ(Display.ClipBottom, c.maxY);
    // The halves are integer divisions of the highest coordinate: 719 gives 359 and 349 gives 174.
    EXPECT_EQ(Display.CentreX, c.maxX / 2);
    EXPECT_EQ(Display.CentreY, c.maxY / 2);
    EXPECT_TRUE(Display.MainFontLoaded);
    EXPECT_TRUE(Display.SmallFontLoaded);
    EXPECT_EQ(Display.CharHeight, 8);
    EXPECT_EQ(Display.CharWidth, 8);
    EXPECT_EQ(Display.SmallCharHeight, 6);
    EXPECT_EQ(Display.SmallCharWidth, 5);
    EXPECT_TRUE(Display.MousePresent);
    ASSERT_FALSE(Display.HomeDirectory.empty());
    // The directory has to end in a separator, so a file name can be appended to it directly.
    EXPECT_TRUE(pc::IsPathSeparator(Display.HomeDirectory.back()));
    if (c.kind != DisplayEga) {
        EXPECT_EQ(Display.DrawMode, DrawOr);
    }
}

TEST_P(AdapterSetup, RestoreVideoModeGoesBackToTheStartMode) {
    const AdapterCase& c = GetParam();
    test::TestMachine machine(c.adapter);
    InitDisplay();
    // Reading the mode between set-up and restoring shows that the later result is a real change
    // on CGA and EGA. On Hercules the mode number is 7 throughout, and the GraphicsActive flag
    // tells the difference.
    EXPECT_EQ(GetVideoMode(), c.graphicsMode);
    RestoreVideoMode();
    EXPECT_EQ(GetVideoMode(), c.startMode);
    EXPECT_FALSE(Display.GraphicsActive);
}

INSTANTIATE_TEST_SUITE_P(EachCard, AdapterSetup, ::testing::ValuesIn(Cases),
                         test::CaseName{});

TEST(AdapterSetupMouse, NoDriverLeavesMouseAbsent) {
    // The second argument fits the machine without a mouse driver.
    test::TestMachine machine(pc::Adapter::Ega, false);
    InitDisplay();
    EXPECT_FALSE(Display.MousePresent);
}

// Both fonts missing and "<C>ontinue" chosen twice: blank glyphs, but the cell
// sizes are those of the real fonts, so every layout stays the same.
TEST(AdapterSetupFonts, MissingFontsAreReportedAndCellSizesKept) {
    test::TestMachine machine(pc::Adapter::Ega, true, false);
    // Two missing fonts make two reports, and the keys have to be queued before InitDisplay asks
    // for them. One is lower and one upper case, as both must be accepted.
    machine.Type("cC");
    InitDisplay();
    EXPECT_TRUE(machine.host.keys.empty()) << "both reports must have asked for a key";
    EXPECT_FALSE(Display.MainFontLoaded);
    EXPECT_FALSE(Display.SmallFontLoaded);
    EXPECT_EQ(Display.CharHeight, 8);
    EXPECT_EQ(Display.CharWidth, 8);
    EXPECT_EQ(Display.SmallCharHeight, 6);
    EXPECT_EQ(Display.SmallCharWidth, 5);
    EXPECT_EQ(Display.LastTextRow, 42);
    EXPECT_EQ(Display.LastTextColumn, 79);
    // ASSERT ends the test at the first byte that is not zero, which avoids one failure message
    // per byte of the font.
    for (uint8_t b : Display.MainFont) ASSERT_EQ(b, 0);
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST(AdapterSetupFonts, QuitAtTheMissingFontEndsTheProgram) {
    test::TestMachine machine(pc::Adapter::Cga, true, false);
    machine.Type("q");
    try {
        InitDisplay();
        // Reached if InitDisplay returns normally. Quitting is expected to arrive as the
        // ProgramEnd exception with exit code 0.
        FAIL() << "quit must end the program";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    // After quitting, the machine must be in mode 3, the text mode a CGA starts in.
    EXPECT_EQ(GetVideoMode(), 3);
}

TEST(AdapterSetupFonts, ShortFontFileIsReadAsFarAsItGoes) {
    test::TestMachine machine(pc::Adapter::Ega);
    {
        // The inner block ends the file's life before LoadFont opens the same name; the explicit
        // close also lets the test check its result.
        pc::DosFile f;
        ASSERT_EQ(pc::FileRewrite(f, "8x8.fon", 14), pc::IoOk);
        uint8_t glyph[14] = {0x81};
        ASSERT_EQ(pc::FileWrite(f, glyph, 1), pc::IoOk);
        ASSERT_EQ(pc::FileClose(f), pc::IoOk);
    }
    machine.Type("c");  // "Disk read error" for the short file
    // LoadFont is called directly, without InitDisplay, so the single queued key can be used up by
    // its report alone. Unlike a missing file, a short one still counts as loaded, and its first
    // byte 0x81 must arrive.
    LoadFont(1, "8x8.fon", 8, 8);
    EXPECT_TRUE(Display.MainFontLoaded);
    EXPECT_EQ(Display.MainFont[0], 0x81);
    EXPECT_TRUE(machine.host.keys.empty());
}

}  // namespace
