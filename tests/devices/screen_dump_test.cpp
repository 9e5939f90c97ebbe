// The printer dump of the drawing window on each card, read back against the
// video memory it came from.
#include <gtest/gtest.h>

#include <string>

#include "devices/display.h"
#include "devices/primitives.h"
#include "devices/screen_dump.h"
#include "shell/main_program.h"
#include "support/named_cases.h"
#include "support/test_machine.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

struct DumpCase {
    const char* name;
    pc::Adapter adapter;
    int columns;      // per band
    int firstBand, lastBand;
};

const DumpCase Cases[] = {
    {"Hercules", pc::Adapter::Hercules, 583, 3, 39},
    {"Cga", pc::Adapter::Cga, 503, 3, 21},
    {"Ega", pc::Adapter::Ega, 503, 3, 39},
};

class ScreenDumpTest : public ::testing::TestWithParam<DumpCase> {
protected:
    ScreenDumpTest() : machine_(GetParam().adapter)
    {
        InitDisplay();
        SetDrawingWindow();
        Display.DrawColour = LightRed;
    }

    // The bytes a dump must send, built from the video memory pixel by pixel.
    static std::string ExpectedDump(int firstBand, int lastBand)
    {
        const int columns = Display.ClipRight - Display.ClipLeft + 1;
        std::string bytes = "\x1B\x40\x1B\x33\x18";
        for (int band = firstBand; band <= lastBand; ++band) {
            bytes += "\x1B\x2A\x04";
            bytes += static_cast<char>(columns & 0xFF);
            bytes += static_cast<char>(columns >> 8);
            for (int x = Display.ClipLeft; x <= Display.ClipRight; ++x) {
                int column = 0;
                for (int i = 0; i < 8; ++i)
                    if (test::PixelColour(x, 8 * band + i) != 0) column |= 0x80 >> i;
                bytes += static_cast<char>(column);
            }
            bytes += "\r\n";
        }
        return bytes + "\x0C\x1B\x40";
    }

    test::TestMachine machine_;
};

TEST_P(ScreenDumpTest, EmptyWindowPrintsBlankBandsOfTheWindowsWidth)
{
    const DumpCase& c = GetParam();
    ScreenDump();
    const std::string& out = machine_.host.printer;
    const int bands = c.lastBand - c.firstBand + 1;
    ASSERT_EQ(out.size(), 5u + static_cast<size_t>(bands) * (5 + c.columns + 2) + 3);
    EXPECT_EQ(out.substr(0, 5), "\x1B\x40\x1B\x33\x18");
    const std::string header{'\x1B', '\x2A', '\x04', static_cast<char>(c.columns % 256),
                             static_cast<char>(c.columns / 256)};
    EXPECT_EQ(out.substr(5, 5), header);
    // Nothing is lit, on the Hercules as on the others: no needle fires.
    EXPECT_EQ(out, ExpectedDump(c.firstBand, c.lastBand));
    EXPECT_EQ(out.find_first_not_of('\0', 10), 10u + static_cast<size_t>(c.columns));
}

TEST_P(ScreenDumpTest, DrawingIsPrintedPixelForPixelTopPixelOnBitSeven)
{
    const DumpCase& c = GetParam();
    DrawLine(Display.ClipLeft, Display.ClipTop, Display.ClipRight, Display.ClipBottom);
    DrawLabel(300, 100, "-12.500");
    PutPixel(Display.ClipRight, static_cast<int16_t>(8 * c.firstBand + 7));
    ScreenDump();
    const std::string& out = machine_.host.printer;
    EXPECT_EQ(out, ExpectedDump(c.firstBand, c.lastBand));
    // The window's top left pixel is the first column's top needle, the
    // lowest row of the first band at its right edge the last column's bottom one.
    EXPECT_EQ(static_cast<uint8_t>(out[10]), 0x80);
    EXPECT_EQ(out[10 + static_cast<size_t>(c.columns) - 1] & 0x01, 0x01);
}

INSTANTIATE_TEST_SUITE_P(EachCard, ScreenDumpTest, ::testing::ValuesIn(Cases), test::CaseName{});

}  // namespace
