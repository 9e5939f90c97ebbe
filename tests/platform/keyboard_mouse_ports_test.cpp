// Keyboard services, the mouse driver, the clock, and the printer and
// serial ports, as the toolkit and the pointer code call them.
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/pc.h"
#include "support/interrupt_call.h"
#include "support/test_machine.h"

namespace {

// DOS function 0x0B only reports whether a key is waiting and takes nothing, so 'q' is still there
// for the next read. DOS 0x07 and BIOS 0x00 then draw from one queue.
TEST(Keyboard, DosAndBiosReadsTakeTheQueueInOrder) {
    test::TestMachine machine;
    EXPECT_EQ(test::Interrupt(0x21, 0x0B00).Al(), 0x00);
    pc::PushKey('q');
    pc::PushExtendedKey(72);
    pc::PushKey('z');
    EXPECT_EQ(test::Interrupt(0x21, 0x0B00).Al(), 0xFF);
    EXPECT_EQ(test::Interrupt(0x21, 0x0700).Al(), 'q');
    // The BIOS read hands over an extended key whole, AL 0 with the code 72 in AH, so one call
    // uses it up and the next gets 'z'.
    const pc::Registers bios = test::Interrupt(0x16, 0x0000);
    EXPECT_EQ(bios.Al(), 0);
    EXPECT_EQ(bios.Ah(), 72);
    EXPECT_EQ(test::Interrupt(0x16, 0x0000).Al(), 'z');
    EXPECT_FALSE(pc::KeyQueued());
}

TEST(Keyboard, AWaitingReadAsksTheHostAndEndsWhenItHasNothing) {
    test::TestMachine machine;
    machine.Type("k");
    EXPECT_EQ(test::Interrupt(0x21, 0x0700).Al(), 'k');
    try {
        // The one typed key is gone, so this call leaves by throwing pc::ProgramEnd; FAIL is
        // reached only if it returns.
        test::Interrupt(0x21, 0x0700);
        FAIL() << "a read with nothing to type must end the program";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 3);
    }
}

TEST(Clock, DateAndTimeComeFromTheHost) {
    test::TestMachine machine;
    machine.host.clock = pc::DateTime{1989, 3, 5, 9, 5, 0, 42};
    const pc::Registers date = test::Interrupt(0x21, 0x2A00);
    EXPECT_EQ(date.cx, 1989);
    EXPECT_EQ(date.Dh(), 3);
    EXPECT_EQ(date.Dl(), 5);
    EXPECT_EQ(date.Al(), 0);  // a Sunday
    const pc::Registers time = test::Interrupt(0x21, 0x2C00);
    EXPECT_EQ(time.Ch(), 9);
    EXPECT_EQ(time.Cl(), 5);
    EXPECT_EQ(time.Dh(), 0);
    EXPECT_EQ(time.Dl(), 42);
}

TEST(Mouse, ResetAnswersPresentWithTwoButtonsOrNothing) {
    {
        test::TestMachine machine{pc::Adapter::Ega, true};
        const pc::Registers r = test::Interrupt(0x33, 0x0000);
        EXPECT_EQ(r.ax, 0xFFFF);
        EXPECT_EQ(r.bx, 2);
    }
    {
        test::TestMachine machine{pc::Adapter::Ega, false};
        EXPECT_EQ(test::Interrupt(0x33, 0x0000).ax, 0);
    }
}

TEST(Mouse, HostPixelsAreEighthsClampedToTheRanges) {
    test::TestMachine machine;
    test::Interrupt(0x33, 0x0000);
    test::Interrupt(0x33, 0x0007, 0, 8 * 128, 8 * 630);
    // The vertical range becomes 192 to 2672. Host row 100 gives 800, inside it; row 400 gives
    // 3200 and is held at 2672, while column 5 gives 40 and is raised to 1024.
    test::Interrupt(0x33, 0x0008, 0, 8 * 334, 8 * 24);  // given the wrong way round, as a driver accepts
    pc::SetMouse(200, 100, true, false);
    pc::Registers r = test::Interrupt(0x33, 0x0003);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 1600);
    EXPECT_EQ(r.dx, 800);
    pc::SetMouse(5, 400, false, true);
    r = test::Interrupt(0x33, 0x0003);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 8 * 128);
    EXPECT_EQ(r.dx, 8 * 334);
    // Function 4 takes the driver's own units, so these values are not multiplied by eight again.
    // The ratio set by 0x0F must leave the position alone.
    test::Interrupt(0x33, 0x0004, 0, 8 * 379, 8 * 179);
    test::Interrupt(0x33, 0x000F, 0, 2, 2);
    r = test::Interrupt(0x33, 0x0003);
    EXPECT_EQ(r.cx, 8 * 379);
    EXPECT_EQ(r.dx, 8 * 179);
    test::Interrupt(0x33, 0x0007, 0, 0, 8 * 200);  // a narrower range pulls the pointer in
    EXPECT_EQ(test::Interrupt(0x33, 0x0003).cx, 8 * 200);
}

TEST(Ports, PrinterZeroAndTheSecondSerialPortReachTheHost) {
    test::TestMachine machine;
    const pc::Registers printed = test::Interrupt(0x17, 0x0041, 0, 0, 0);
    EXPECT_EQ(printed.Ah() & 0x29, 0);  // no time-out, I/O error or paper out
    // This 'B' must not turn up in host.printer, which is why the whole text is compared at the
    // end.
    test::Interrupt(0x17, 0x0042, 0, 0, 1);       // printer 1 is not fitted
    test::Interrupt(0x14, 0x009A, 0, 0, 1);
    // Bit 7 of AH reports failure: clear for the 'P' sent to port 1, set for the 'Q' sent to port
    // 0.
    const pc::Registers sent = test::Interrupt(0x14, 0x0150, 0, 0, 1);
    EXPECT_EQ(sent.Ah() & 0x80, 0);
    EXPECT_NE(test::Interrupt(0x14, 0x0151, 0, 0, 0).Ah() & 0x80, 0);  // nothing on the first port
    EXPECT_EQ(machine.host.printer, "A");
    EXPECT_EQ(machine.host.serial, "P");
}

}  // namespace
