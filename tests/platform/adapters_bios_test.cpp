// What each fitted card answers to the probes, the video BIOS services and
// the equipment word, as the start-up detection and the toolkit rely on.
#include <gtest/gtest.h>

#include <set>

#include "platform/frame.h"
#include "platform/pc.h"
#include "support/interrupt_call.h"
#include "support/named_cases.h"
#include "support/test_machine.h"

namespace {

using test::PrintTo;

// Checks the emulated video hardware through the doors a DOS program would use: interrupt 10h and
// 11h calls, port reads and writes, and peeks and pokes into video memory. The parameterised test
// powers up a machine once per table row and compares its answers with the row. The other tests
// fit one card each and look at its memory layout, status port, mode setting, pixel reading or
// scrolling. These calls take no machine argument, so a TestMachine has to be standing before the
// first of them.
struct AdapterCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t startMode;
    // Compared with the equipment word masked by 0x30, so a row may use bits 4 and 5 alone: 0x20
    // means an 80-column colour display, 0x30 a monochrome one.
    uint16_t equipmentVideoBits;
    bool egaAnswers;
    bool herculesRetraceToggles;
};

class EachAdapter : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(EachAdapter, StartModeEquipmentAndProbes) {
    const AdapterCase& c = GetParam();
    test::TestMachine machine{c.adapter};
    EXPECT_EQ(test::Interrupt(0x10, 0x0F00).Al(), c.startMode);
    // The BIOS data area keeps the current mode at 0040:0049, and it must agree with what service
    // 0Fh has just answered.
    EXPECT_EQ(pc::PeekB(0x0040, 0x0049), c.startMode);

    pc::Registers equipment;
    pc::Intr(0x11, equipment);
    EXPECT_EQ(equipment.ax & 0x30, c.equipmentVideoBits);

    // BH goes in as FFh because 0 is a real answer: without an EGA the register must come back
    // untouched, and a zero going in would hide the difference.
    const pc::Registers info = test::Interrupt(0x10, 0x1200, 0xFF10, 0x0000);
    if (c.egaAnswers) {
        EXPECT_EQ(info.Bh(), 0);
        EXPECT_EQ(info.Cl(), 9);
    } else {
        EXPECT_EQ(info.Bh(), 0xFF);  // left as the caller had it
        EXPECT_EQ(info.Cl(), 0);
    }

    // A set keeps distinct values, so eight reads of bit 7 give size 2 if the bit toggles and size
    // 1 if it is stuck.
    std::set<uint8_t> retrace;
    for (int i = 0; i < 8; ++i) retrace.insert(pc::InPort(0x3BA) & 0x80);
    EXPECT_EQ(retrace.size() == 2, c.herculesRetraceToggles);
}

INSTANTIATE_TEST_SUITE_P(Cards, EachAdapter,
                         ::testing::Values(AdapterCase{"Ega", pc::Adapter::Ega, 3, 0x20, true, false},
                                           AdapterCase{"Cga", pc::Adapter::Cga, 3, 0x20, false, false},
                                           AdapterCase{"Hercules", pc::Adapter::Hercules, 7, 0x30, false, true},
                                           AdapterCase{"None", pc::Adapter::None, 7, 0x30, false, false}),
                         test::CaseName{});

TEST(HerculesMemory, IsSixtyFourKilobytesAndAPlainCardMirrors) {
    test::TestMachine hercules{pc::Adapter::Hercules};
    // The two offsets lie 4000h apart, so on a card that repeats its memory the second write would
    // land on the first and 0x11 would be lost.
    pc::PokeB(0xB000, 0x3FFF, 0x11);
    pc::PokeB(0xB000, 0x7FFF, 0x22);
    EXPECT_EQ(pc::PeekB(0xB000, 0x3FFF), 0x11);
    // Segment B000h with offset 8005h is linear address B8005h, the same byte as B800:0005.
    pc::PokeB(0xB000, 0x8005, 0x33);
    EXPECT_EQ(pc::PeekB(0xB800, 0x0005), 0x33);  // page 1 shows at B800h too
}

TEST(HerculesMemory, PlainMonochromeCardRepeatsItsFourKilobytes) {
    test::TestMachine none{pc::Adapter::None};
    // 3FFFh, 7FFFh and 0FFFh share their low twelve bits, so in a 4 KB memory they are one cell.
    pc::PokeB(0xB000, 0x3FFF, 0x44);
    EXPECT_EQ(pc::PeekB(0xB000, 0x7FFF), 0x44);
    EXPECT_EQ(pc::PeekB(0xB000, 0x0FFF), 0x44);
}

TEST(ColourStatus, DisplayEnableBitAlternatesSoRetraceWaitsEnd) {
    test::TestMachine machine{pc::Adapter::Cga};
    std::set<uint8_t> seen;
    // A loop that polls for one level and then the other would hang on a stuck bit, hence both
    // values must turn up within a few reads.
    for (int i = 0; i < 4; ++i) seen.insert(pc::InPort(0x3DA) & 0x01);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SetMode, ClearsTheScreenAndRefusesModesTheCardLacks) {
    test::TestMachine machine{pc::Adapter::Cga};
    // Dirties the first cell so that the clearing shows. A text mode blanks to a space with
    // attribute 07h, a graphics mode to zero bytes.
    pc::PokeB(0xB800, 0, 'X');
    pc::PokeB(0xB800, 1, 0x4F);
    test::Interrupt(0x10, 0x0003);
    EXPECT_EQ(pc::PeekB(0xB800, 0), ' ');
    EXPECT_EQ(pc::PeekB(0xB800, 1), 0x07);
    test::Interrupt(0x10, 0x0006);
    EXPECT_EQ(pc::PeekB(0xB800, 0), 0);
    EXPECT_EQ(pc::PeekB(0xB800, 1), 0);
    test::Interrupt(0x10, 0x0010);  // no EGA on this machine
    // The refused call leaves the machine in mode 6 rather than in some half-set state.
    EXPECT_EQ(test::Interrupt(0x10, 0x0F00).Al(), 6);
    EXPECT_EQ(pc::CurrentPicture(), pc::Picture::CgaGraphics);
}

TEST(ReadPixel, AnswersTheColourInModesSixAndSixteen) {
    {
        test::TestMachine machine{pc::Adapter::Cga};
        test::Interrupt(0x10, 0x0006);
        pc::PokeB(0xB800, 0x2000 + 80 * 2 + 1, 0x20);  // row 5, pixel 10
        EXPECT_EQ(test::Interrupt(0x10, 0x0D00, 0, 10, 5).Al(), 1);
        EXPECT_EQ(test::Interrupt(0x10, 0x0D00, 0, 11, 5).Al(), 0);
        EXPECT_EQ(test::Interrupt(0x10, 0x0D00, 0, 10, 4).Al(), 0);
    }
    {
        test::TestMachine machine{pc::Adapter::Ega};
        test::Interrupt(0x10, 0x0010);
        // A word written to 3CEh carries the register index in its low byte and the value in its
        // high byte.
        pc::OutPortW(0x3CE, 0x0C00);  // Set/Reset light red
        // Enables Set/Reset on all four planes, so the colour comes from that register and not
        // from the byte poked.
        pc::OutPortW(0x3CE, 0x0F01);
        pc::OutPortW(0x3CE, 0x0108);  // Bit Mask: the rightmost pixel only
        // The read loads the latches, from which the pixels shut out by the Bit Mask are written
        // back.
        pc::PeekB(0xA000, 80 * 300 + 2);
        pc::PokeB(0xA000, 80 * 300 + 2, 0xFF);
        // Byte 2 of the row holds pixels 16 to 23, and mask 01h picks the last of them; its
        // neighbour 22 stays black.
        EXPECT_EQ(test::Interrupt(0x10, 0x0D00, 0, 23, 300).Al(), 12);
        EXPECT_EQ(test::Interrupt(0x10, 0x0D00, 0, 22, 300).Al(), 0);
    }
}

TEST(ScrollUp, BlanksOrMovesTheWindowInTheAttribute) {
    test::TestMachine machine{pc::Adapter::Ega};
    // Writes the character byte alone, at (row * 80 + column) * 2, and leaves the attribute as it
    // was.
    auto put = [](int row, int column, char c) {
        pc::PokeB(0xB800, static_cast<uint16_t>((row * 80 + column) * 2), static_cast<uint8_t>(c));
    };
    put(2, 3, 'a');
    put(3, 3, 'b');
    put(2, 9, 'z');  // outside the window
    test::Interrupt(0x10, 0x0601, 0x7000, 0x0203, 0x0305);  // one line up, rows 2..3, columns 3..5
    EXPECT_EQ(pc::TextCellAt(2, 3).character, 'b');
    EXPECT_EQ(pc::TextCellAt(3, 3).character, ' ');
    EXPECT_EQ(pc::TextCellAt(3, 3).attribute, 0x70);
    EXPECT_EQ(pc::TextCellAt(2, 9).character, 'z');
    test::Interrupt(0x10, 0x0600, 0x1E00, 0x0000, 0x184F);  // AL 0: the whole window
    EXPECT_EQ(pc::TextCellAt(2, 9).character, ' ');
    EXPECT_EQ(pc::TextCellAt(24, 79).attribute, 0x1E);
}

}  // namespace
