// Headless runs: screen text from graphics and text cells, the key script
// fed request by request, the end when it runs out (exit status 3),
// commands, sinks and the mouse items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/headless_session.h"
#include "platform/frame.h"
#include "platform/pc.h"
#include "support/interrupt_call.h"
#include "support/temp_directory.h"

namespace {

// Runs short program bodies under RunHeadless and compares the result it returns, and the files it
// leaves, with what the body did through ports, interrupts and video memory. Options supplies the
// directory, key script and a fixed clock; a body draws with EgaCell and Glyph and takes keys with
// ReadKey. Script items are used up by key and mouse requests, so the order of requests decides
// the expected values. Once the script is empty the next request throws pc::ProgramEnd, which ends
// the endless loops. The printer outage tests share criticalCalls and clear it first.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// DOS function 7 waits for a key without echo. An extended key takes two calls: 0 first, then its
// scan code, so <F1> reads as 0 and 59.
uint8_t ReadKey() {
    pc::Registers r;
    r.SetAh(0x07);
    pc::Intr(0x21, r);
    return r.Al();
}

// One EGA character cell in mode 10h: background painted, the rows given
// in the foreground, as the toolkit writes text.
void EgaCell(int row, int column, const uint8_t* rows, uint8_t foreground, uint8_t background) {
    for (int i = 0; i < 8; ++i) {
        // Eight scan lines to a text row, 80 bytes to a line: row 2, column 10 starts at 16 * 80 +
        // 10 = 1290.
        const auto offset = static_cast<uint16_t>((row * 8 + i) * 80 + column);
        // The low byte picks the graphics controller register, the high byte is its value.
        // Set/reset holds the colour, 0x0F01 enables it on all four planes and 0xFF08 opens all
        // eight pixels, so the byte poked next does not affect the colour.
        pc::OutPortW(0x3CE, static_cast<uint16_t>(background << 8));
        pc::OutPortW(0x3CE, 0x0F01);
        pc::OutPortW(0x3CE, 0xFF08);
        pc::PokeB(0xA000, offset, 0xFF);
        pc::OutPortW(0x3CE, static_cast<uint16_t>(foreground << 8));
        pc::OutPortW(0x3CE, static_cast<uint16_t>(0x08 | (rows[i] << 8)));
        // The read fills the latches with the background just painted. Pixels masked off in the
        // next write are taken from there; without it they would get stale latch contents.
        pc::PeekB(0xA000, offset);
        pc::PokeB(0xA000, offset, 0xFF);
    }
}

// Characters are 14 bytes apart in the table, so 'A' (65) starts at 910; EgaCell uses the first
// eight bytes. Pass plain ASCII only, since a negative char would turn into a huge index.
const uint8_t* Glyph(char c) { return pc::CharacterRom().data() + static_cast<size_t>(c) * 14; }

headless::HeadlessOptions Options(const test::TempDirectory& dir, const std::string& keys) {
    headless::HeadlessOptions options;
    options.dir = dir.path.string();
    options.keys = keys;
    options.clock = "1989-03-05 09:05:00";
    return options;
}

TEST(ScreenText, GraphicsCellsShowGlyphsInvertedGlyphsBlanksAndDrawing) {
    test::TempDirectory dir;
    const auto result = headless::RunHeadless(Options(dir, ""), [] {
        test::Interrupt(0x10, 0x10);
        EgaCell(0, 0, Glyph('A'), 15, 1);  // white on blue
        EgaCell(0, 1, Glyph('b'), 0, 7);   // black on grey: the darker colour is the glyph
        uint8_t inverted[8];
        // With the rows complemented, the strokes of the 7 are left in background colour 0 and
        // their surroundings get colour 14.
        for (int i = 0; i < 8; ++i) inverted[i] = static_cast<uint8_t>(~Glyph('7')[i]);
        EgaCell(0, 2, inverted, 14, 0);
        EgaCell(0, 3, Glyph(' '), 15, 4);  // a space in red: one colour
        const uint8_t line[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
        EgaCell(0, 4, line, 3, 0);          // a drawn diagonal is no glyph
        EgaCell(0, 5, Glyph('x'), 3, 0);
        // Colour 12 goes to the leftmost pixel of the cell's top line only (mask 0x80). Set/reset
        // is still enabled from EgaCell, and the read keeps the other seven pixels.
        pc::OutPortW(0x3CE, 0x0C00);        // and a third colour in a glyph cell
        pc::OutPortW(0x3CE, 0x8008);
        pc::PeekB(0xA000, 5);
        pc::PokeB(0xA000, 5, 0xFF);
        const auto lines = headless::ScreenText();
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a lambda returning int. 350 scan lines give 43 whole rows of 8.
        EXPECT_EQ(lines.size(), 43u);
        EXPECT_EQ(lines[0].substr(0, 4), "Ab7 ");
        // The diagonal and the three-coloured x both come out as the shade character, three bytes
        // each in UTF-8; 4 + 2 + 74 cells make the 80 columns.
        EXPECT_EQ(lines[0].substr(4), "\xE2\x96\x92\xE2\x96\x92" + std::string(74, ' '));
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.scriptRanOut);
}

TEST(ScreenText, GridFollowsTheCardAndTextModeReadsTheCells) {
    struct Case {
        pc::Adapter adapter;
        size_t rows, columns;
    };
    // 640 by 200 dots make 80 by 25 cells of 8 by 8; the Hercules card's 720 by 348 make 90 by 43,
    // with four lines over.
    for (const Case c : {Case{pc::Adapter::Cga, 25, 80}, Case{pc::Adapter::Hercules, 43, 90}}) {
        test::TempDirectory dir;
        headless::HeadlessOptions options = Options(dir, "");
        options.adapter = c.adapter;
        const auto result = headless::RunHeadless(options, [&] {
            if (c.adapter == pc::Adapter::Cga) {
                test::Interrupt(0x10, 6);
            } else {
                // Bit 0 of port 3BF permits graphics; 0x0A at 3B8 then selects graphics with the
                // picture on. The 32K page is zeroed in between, as old text cells would otherwise
                // show as dots.
                pc::OutPort(0x3BF, 1);
                for (uint32_t at = 0; at < 0x8000; ++at) pc::PokeB(0xB000, static_cast<uint16_t>(at), 0);
                pc::OutPort(0x3B8, 0x0A);
            }
            return 0;
        });
        ASSERT_EQ(result.screenLines.size(), c.rows);
        for (const std::string& line : result.screenLines) EXPECT_EQ(line, std::string(c.columns, ' '));
    }
    test::TempDirectory dir;
    const auto result = headless::RunHeadless(Options(dir, ""), [] {
        // A text cell is a character byte followed by an attribute byte, so the last of 25 by 80
        // cells lies at 1999 * 2 = 3998. Only character bytes are changed here.
        pc::PokeB(0xB800, (24 * 80 + 79) * 2, 0xC4);  // ─ in the last cell
        pc::PokeB(0xB800, 0, 'V');
        return 4;
    });
    EXPECT_EQ(result.exitCode, 4);
    ASSERT_EQ(result.screenLines.size(), 25u);
    EXPECT_EQ(result.screenLines[0], "V" + std::string(79, ' '));
    EXPECT_EQ(result.screenLines[24], std::string(79, ' ') + "\xE2\x94\x80");
}

TEST(Session, ScriptRunningOutEndsWithThreeAndKeepsThatScreen) {
    test::TempDirectory dir;
    std::string typed;
    const auto result = headless::RunHeadless(Options(dir, "ab<F1>"), [&] {
        test::Interrupt(0x10, 0x10);
        EgaCell(2, 10, Glyph('Q'), 15, 0);
        try {
            // Four reads succeed: a, b, then 0 and 59 (a semicolon) for <F1>. The fifth finds no
            // script left and throws out of ReadKey.
            for (;;) typed.push_back(static_cast<char>(ReadKey()));
        } catch (const pc::ProgramEnd& end) {
            test::Interrupt(0x10, 3);  // the tidy-up puts the start-up mode back
            return end.exitCode;
        }
    });
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.scriptRanOut);
    EXPECT_EQ(typed, std::string("ab\0;", 4));
    // 43 rows show that the screen was kept from the moment the script ran out; the mode set in
    // the catch block would have left 25.
    ASSERT_EQ(result.screenLines.size(), 43u);
    EXPECT_EQ(result.screenLines[2].substr(10, 1), "Q");
}

TEST(Session, UncaughtProgramEndGivesItsCode) {
    test::TempDirectory dir;
    // The return type must be spelled out, because a lambda that only throws would be deduced as
    // void.
    const auto result = headless::RunHeadless(Options(dir, ""), []() -> int { throw pc::ProgramEnd{0}; });
    EXPECT_EQ(result.exitCode, 0);
}

TEST(Session, BadScriptClockOrDirectoryIsAUsageErrorAndNothingRuns) {
    test::TempDirectory dir;
    bool ran = false;
    auto body = [&] {
        ran = true;
        return 0;
    };
    EXPECT_EQ(headless::RunHeadless(Options(dir, "<Nope>"), body).exitCode, 1);
    headless::HeadlessOptions options = Options(dir, "");
    // 1989 is no leap year, so this is well formed but not a real date.
    options.clock = "1989-02-29 10:00:00";
    const auto result = headless::RunHeadless(options, body);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.problems.empty());
    for (const std::string& notADirectory : {dir.File("missing"), dir.File("plain.txt")}) {
        // Written before the run, so plain.txt exists but is no directory, while the other name
        // does not exist at all.
        std::ofstream(dir.File("plain.txt")) << "x";
        headless::HeadlessOptions elsewhere = Options(dir, "");
        elsewhere.dir = notADirectory;
        const auto refused = headless::RunHeadless(elsewhere, body);
        EXPECT_EQ(refused.exitCode, 1) << notADirectory;
        ASSERT_EQ(refused.problems.size(), 1u);
        EXPECT_NE(refused.problems[0].find(notADirectory), std::string::npos);
    }
    EXPECT_FALSE(ran);
}

TEST(Session, CommandsActAtTheNextRequestAndEndFilesAreWritten) {
    test::TempDirectory dir;
    // Both commands stand between the keys, so they act when y is asked for: after the 2 is on
    // screen and before the 3.
    headless::HeadlessOptions options =
        Options(dir, "x{screen " + dir.File("first.txt") + "}{shot " + dir.File("first.png") + "}y");
    options.screenFile = dir.File("end.txt");
    options.shotFile = dir.File("end.png");
    const auto result = headless::RunHeadless(options, [] {
        pc::PokeB(0xB800, 0, '1');
        ReadKey();
        pc::PokeB(0xB800, 0, '2');  // shown at the request for the second key
        ReadKey();
        pc::PokeB(0xB800, 0, '3');
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(ReadFile(dir.File("first.txt")).substr(0, 2), "2 ");
    EXPECT_EQ(ReadFile(dir.File("end.txt")).substr(0, 2), "3 ");
    // 25 lines of 80 characters and a line end, 2025 bytes; this holds because each character
    // shown is a single byte.
    EXPECT_EQ(ReadFile(dir.File("end.txt")).size(), 25u * 81u);
    for (const char* png : {"first.png", "end.png"})
        EXPECT_EQ(ReadFile(dir.File(png)).substr(1, 3), "PNG") << png;
}

TEST(Session, PrinterAndPlotterBytesAreKeptAndAppendedToTheirFiles) {
    test::TempDirectory dir;
    std::ofstream(dir.File("PRINTER.PRN")) << "old;";
    headless::HeadlessOptions options = Options(dir, "");
    options.printerFile = dir.File("PRINTER.PRN");
    options.plotterFile = dir.File("PLOTTER.PLT");
    const auto result = headless::RunHeadless(options, [] {
        for (const char c : std::string("P\x1B@")) {
            // AH stays 0, the BIOS function that prints the character in AL.
            pc::Registers r;
            r.SetAl(static_cast<uint8_t>(c));
            pc::Intr(0x17, r);
        }
        pc::Registers r;
        r.ax = 0x0153;  // send "S" on COM2
        r.dx = 1;
        pc::Intr(0x14, r);
        return 0;
    });
    EXPECT_EQ(result.printer, "P\x1B@");
    EXPECT_EQ(result.plotter, "S");
    EXPECT_EQ(ReadFile(dir.File("PRINTER.PRN")), "old;P\x1B@");
    EXPECT_EQ(ReadFile(dir.File("PLOTTER.PLT")), "S");
}

// The critical-error handler's calls, for the printer that cannot print.
std::vector<pc::CriticalError> criticalCalls;
// The call is recorded before counting, so the first one sees size 1 and answers 1 (retry); later
// ones answer 0 (ignore). This depends on criticalCalls being empty at the start.
uint8_t RetryOnceThenIgnore(const pc::CriticalError& error) {
    criticalCalls.push_back(error);
    return criticalCalls.size() == 1 ? 1 : 0;
}

TEST(Session, APrinterThatCannotPrintRaisesTheCriticalErrorOutOfPaper) {
    test::TempDirectory dir;
    criticalCalls.clear();
    headless::HeadlessOptions options = Options(dir, "");
    options.printerFile = dir.File("no-such-dir/PRINTER.PRN");
    uint8_t status = 0;
    const auto result = headless::RunHeadless(options, [&] {
        pc::SetCriticalHandler(RetryOnceThenIgnore);
        pc::Registers r;
        r.SetAl('x');
        pc::Intr(0x17, r);
        status = r.Ah();
        // Once ignored, the rest of the output goes without asking again.
        for (const char c : std::string("yz")) {
            // The previous call returned the printer status in AH, so the function number has to
            // be set to 0 again.
            r.SetAh(0);
            r.SetAl(static_cast<uint8_t>(c));
            pc::Intr(0x17, r);
        }
        return 0;
    });
    ASSERT_EQ(criticalCalls.size(), 2u);  // retried once, then ignored
    EXPECT_TRUE(criticalCalls[0].characterDevice);
    EXPECT_EQ(criticalCalls[0].code, 9);
    EXPECT_NE(status & 0x20, 0);  // paper out
    EXPECT_EQ(result.printer, "");
    EXPECT_FALSE(result.problems.empty());
}

// A sink the host refuses to write (here a full device) is an outage like a
// printer out of paper: one box, then the rest dropped quietly, and the
// program goes on; the plotter's port has no such signal and just loses it.
TEST(Session, SinksThatRefuseWritesMakeOnePrinterOutageAndNoEnd) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    test::TempDirectory dir;
    criticalCalls.clear();
    headless::HeadlessOptions options = Options(dir, "");
    // This device opens normally and fails on writing, unlike the missing directory in the
    // previous test.
    options.printerFile = "/dev/full";
    options.plotterFile = "/dev/full";
    const auto result = headless::RunHeadless(options, [] {
        pc::SetCriticalHandler([](const pc::CriticalError& error) -> uint8_t {
            criticalCalls.push_back(error);
            return 0;
        });
        for (int i = 0; i < 20000; ++i) {
            pc::Registers r;
            r.SetAl('p');
            pc::Intr(0x17, r);
            r = pc::Registers{};
            r.SetAh(0x01);
            r.SetAl('s');
            r.dx = 1;
            pc::Intr(0x14, r);
        }
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(criticalCalls.size(), 1u);
    EXPECT_EQ(criticalCalls[0].code, 9);
    // One problem for each sink, though 20000 bytes were sent to both.
    EXPECT_EQ(result.problems.size(), 2u);
}

TEST(Session, MouseItemsChangeWhatLaterMouseReadsSee) {
    test::TempDirectory dir;
    std::vector<std::array<uint16_t, 3>> reads;
    bool keyAfterThird = false;
    const auto result = headless::RunHeadless(Options(dir, "<Mouse 200 100><LeftDown>k<LeftUp>"), [&]() -> int {
        pc::Registers r;
        r.ax = 0;
        pc::Intr(0x33, r);
        for (;;) {
            r.ax = 3;
            pc::Intr(0x33, r);
            reads.push_back({r.bx, r.cx, r.dx});
            // KeyQueued comes first so that ReadKey runs only when the third mouse read has
            // already queued the k; otherwise ReadKey itself would take items from the script.
            if (reads.size() == 3) keyAfterThird = pc::KeyQueued() && ReadKey() == 'k';
        }
    });
    // One event per read; the fifth found the script used up.
    EXPECT_EQ(result.exitCode, 3);
    ASSERT_EQ(reads.size(), 4u);
    // Function 3 gives buttons in BX and position in CX and DX. Script units are multiplied by 8:
    // 200 and 100 become 1600 and 800.
    EXPECT_EQ(reads[0], (std::array<uint16_t, 3>{0, 1600, 800}));
    EXPECT_EQ(reads[1], (std::array<uint16_t, 3>{1, 1600, 800}));
    EXPECT_EQ(reads[2][0], 1);
    EXPECT_TRUE(keyAfterThird);
    EXPECT_EQ(reads[3], (std::array<uint16_t, 3>{0, 1600, 800}));
}

// A button pressed where the program put the pointer picks there: buttons
// do not move it back to where the last mouse item left it.
TEST(Session, ButtonItemsLeaveThePointerWhereTheProgramSetIt) {
    test::TempDirectory dir;
    std::vector<std::array<uint16_t, 3>> reads;
    const auto result = headless::RunHeadless(Options(dir, "<Mouse 10 20><LeftDown><LeftUp>"), [&]() -> int {
        pc::Registers r;
        r.ax = 0;
        pc::Intr(0x33, r);
        // This read uses up the <Mouse> item. Only then does function 4 move the pointer, so the
        // item cannot overwrite 2400, 1200 later.
        r.ax = 3;
        pc::Intr(0x33, r);
        r.ax = 4;
        r.cx = 2400;
        r.dx = 1200;
        pc::Intr(0x33, r);
        for (;;) {
            r.ax = 3;
            pc::Intr(0x33, r);
            reads.push_back({r.bx, r.cx, r.dx});
        }
    });
    EXPECT_EQ(result.exitCode, 3);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0], (std::array<uint16_t, 3>{1, 2400, 1200}));
    EXPECT_EQ(reads[1], (std::array<uint16_t, 3>{0, 2400, 1200}));
}

}  // namespace
