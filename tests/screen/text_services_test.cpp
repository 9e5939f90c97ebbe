// Keyboard, clock, printer and serial wrappers.
#include <gtest/gtest.h>

#include <string>

#include "devices/bios_services.h"
#include "listing/clock_text.h"
#include "screen/text.h"
#include "support/test_machine.h"

namespace {

struct ClockCase {
    pc::DateTime when;
    const char* date;
    const char* time;
};

TEST(TextServices, DateAndTimeWithoutPadding) {
    const ClockCase cases[] = {
        {{1989, 3, 5, 9, 5, 0, 0}, "5/3/89", "9:5:0"},
        {{2001, 3, 5, 23, 59, 58, 0}, "5/3/01", "23:59:58"},
        {{1999, 12, 31, 0, 0, 7, 0}, "31/12/99", "0:0:7"},
        {{2000, 1, 1, 12, 30, 45, 0}, "1/1/00", "12:30:45"},
    };
    for (const ClockCase& c : cases) {
        test::TestMachine machine;
        machine.host.clock = c.when;
        EXPECT_EQ(DateText(), c.date);
        EXPECT_EQ(TimeText(), c.time);
    }
}

TEST(TextServices, KeysArriveOneByteAtATime) {
    test::TestMachine machine;
    EXPECT_FALSE(KeyWaiting());
    machine.Type("a");
    machine.host.keys.push_back(0);
    machine.host.keys.push_back(72);  // up arrow
    EXPECT_TRUE(KeyWaiting());
    ReadKey();
    EXPECT_EQ(Screen.LastKey, 'a');
    ReadKey();
    EXPECT_EQ(Screen.LastKey, 0);
    ReadKey();
    EXPECT_EQ(Screen.LastKey, 72);
    EXPECT_FALSE(KeyWaiting());
}

TEST(TextServices, PrinterAndPlotterGetTheBytesUnchanged) {
    test::TestMachine machine;
    PrintText(std::string("\x1B@line\r\n", 8));
    SerialInit();
    SerialText("PU   128.000,   334.000;LBx\x03");
    EXPECT_EQ(machine.host.printer, std::string("\x1B@line\r\n", 8));
    EXPECT_EQ(machine.host.serial, "PU   128.000,   334.000;LBx\x03");
}

// Reals go into the 8-character table fields in exponent notation.
TEST(TextServices, RealTextInExponentNotation) {
    EXPECT_EQ(RealText(1.5, 8), " 1.5E+00");
    EXPECT_EQ(RealText(-1250.0, 8), "-1.3E+03");
    EXPECT_EQ(RealText(1.5, 10), " 1.500E+00");
}

TEST(TextServices, VideoModeRoundTrip) {
    test::TestMachine machine(pc::Adapter::Cga);
    EXPECT_EQ(GetVideoMode(), 3);
    SetVideoMode(6);
    EXPECT_EQ(GetVideoMode(), 6);
    SetVideoMode(3);
    EXPECT_EQ(GetVideoMode(), 3);
}

}  // namespace
