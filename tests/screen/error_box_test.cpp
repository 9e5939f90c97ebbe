// The error box and the critical-error box: texts, geometry, the keys they
// take, and how quitting or aborting leaves the machine.
#include <gtest/gtest.h>

#include <string>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "devices/display.h"
#include "platform/file_system.h"
#include "platform/pc.h"
#include "screen/error_box.h"
#include "devices/bios_services.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "menu_keys.h"
#include "support/test_machine.h"

namespace {

using namespace test;

// A box caught waiting is how these tests read the screen: when the typed keys run out, the wait
// for an answer throws pc::ProgramEnd and the window stays up. Where a key does answer it, the box
// must close itself again. ErrorBox is reset before and after each test because a program global
// outlives the fixture.
class ErrorBoxTest : public ::testing::Test {
protected:
    ErrorBoxTest()
    {
        InitDisplay();
        ResetProgramGlobal(ErrorBox);
    }
    ~ErrorBoxTest() override { ResetProgramGlobal(ErrorBox); }

    // Integer division: a last column of 79 gives 39. A text of n characters starts at Centre() -
    // n / 2, so the 15 of "File not found " begin at 32.
    int Centre() const { return Display.LastTextColumn / 2; }

    TestMachine machine_;
};

TEST_F(ErrorBoxTest, MessageTexts)
{
    // The codes without a text of their own fall back to "Error Code n ", even one such as 2039
    // that lies between two known codes. Trailing blanks count in the comparison, and they also
    // shift the centring.
    struct Case {
        int16_t code;
        const char* text;
    };
    const Case cases[] = {
        {2, "File not found "},           {12, "Invalid file access code "},
        {15, "Invalid drive number "},    {17, "Cannot rename across drives"},
        {100, "Disk read error"},         {106, "Invalid numeric format"},
        {2000, "Zero length Element"},    {2014, "Cant find specified Section file"},
        {2029, "No Boundary Conditions specified"},
        {2038, "Badly conditioned matrix"}, {2040, "Family No out of range"},
        {2041, "Invalid filename"},       {2039, "Error Code 2039 "},
        {999, "Error Code 999 "},         {1234, "Error Code 1234 "},
        {-7, "Error Code -7 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorMessage(c.code), c.text) << c.code;
}

TEST_F(ErrorBoxTest, CodeZeroShowsNothing)
{
    // No key is typed, so a box opened here would wait and end the test with ProgramEnd.
    const std::string before = ScreenDump();
    ReportError(0, "anything");
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(ErrorBoxTest, TheBoxShowsItsFourLinesCentred)
{
    const int c = Centre();
    EXPECT_THROW(ReportError(2, "JOB1.G1"), pc::ProgramEnd);   // caught waiting for the answer
    EXPECT_EQ(CellsAt(19, c - 2, 5), "ERROR");
    EXPECT_EQ(CellsAt(20, c - 7, 15), "File not found ");
    EXPECT_EQ(CellsAt(21, c - 3, 7), "JOB1.G1");
    EXPECT_EQ(CellsAt(22, c - 10, 20), "<C>ontinue or <Q>uit");
    // Short texts give the least width: c - 14 to c + 14, rows 18 to 23.
    EXPECT_EQ(RowCells(18)[static_cast<size_t>(c - 14)], U'┌');
    EXPECT_EQ(RowCells(23)[static_cast<size_t>(c + 14)], U'┘');
}

TEST_F(ErrorBoxTest, LongTextsWidenTheBoxAndAreCutAt50)
{
    const int c = Centre();
    // Cut from 70 to 50 characters, the detail fills c - 25 to c + 24, so c + 25 is the first
    // blank after it. The border stands two columns out from the text, at c - 27.
    const std::string detail(70, 'd');
    EXPECT_THROW(ReportError(1234, detail), pc::ProgramEnd);
    EXPECT_EQ(CellsAt(21, c - 25, 50), std::string(50, 'd'));
    EXPECT_EQ(CellsAt(21, c + 25, 1), " ");
    EXPECT_EQ(RowCells(18)[static_cast<size_t>(c - 27)], U'┌');
    EXPECT_EQ(CellsAt(20, c - 8, 16), "Error Code 1234 ");
}

TEST_F(ErrorBoxTest, ContinueTakesCOnlyAndPutsTheScreenBack)
{
    // Text inside the box's area makes the later comparison prove a real restore, not blanks over
    // blanks.
    WriteText(20, 30, 0x0E, "under the box");
    const std::string before = ScreenDump();
    // Other keys, PgDn (scan code 81, the code of "Q") among them, are ignored.
    machine_.Type("x\r" + KeyPgDn + Extended(46) + "c");
    ReportError(2, "JOB1.G1");
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_EQ(Screen.LastKey, 'C');
    EXPECT_TRUE(machine_.host.keys.empty());
}

TEST_F(ErrorBoxTest, TheAttributesComeBack)
{
    // Both attributes are read before the box opens, since anything drawn afterwards through these
    // globals would take on whatever the box left in them.
    const uint8_t text = Display.TextAttr, menu = Display.MenuAttr;
    machine_.Type("C");
    ReportError(2020, "");
    EXPECT_EQ(Display.TextAttr, text);
    EXPECT_EQ(Display.MenuAttr, menu);
}

TEST_F(ErrorBoxTest, QuitEndsWithStatusZeroInTheStartModeAndHomeDirectory)
{
    for (const char* key : {"q", "Q"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(pc::MkDir("elsewhere"), 0);
        // Quitting must change back to the home directory; started from there, the check below
        // would pass without any change being made.
        ASSERT_EQ(pc::ChDir("elsewhere"), 0);
        machine_.Type(key);
        try {
            ReportError(2020, "");
            ADD_FAILURE() << "the box returned";
        } catch (const pc::ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 0);
        }
        EXPECT_EQ(GetVideoMode(), Display.SavedVideoMode);
        std::string here;
        ASSERT_EQ(pc::GetDir(0, here), 0);
        // HomeDirectory ends in a separator, so one is added where GetDir gives none.
        if (!here.empty() && here.back() != pc::PathSeparator())
            here += pc::PathSeparator();
        EXPECT_EQ(here, Display.HomeDirectory);
        // The relative name resolves only because quitting went back to the home directory.
        ASSERT_EQ(pc::RmDir("elsewhere"), 0);
        // Quitting left by an exception and in the start video mode, so the screen state and the
        // display are set up afresh for the second key.
        ResetProgramGlobal(Screen);
        InitDisplay();
    }
}

uint8_t PreviousHandler(const pc::CriticalError&) { return 0; }

TEST_F(ErrorBoxTest, CriticalBoxForADiskAndItsAnswers)
{
    // Installed first, so that there is a known handler for the abort at the end to put back.
    pc::SetCriticalHandler(&PreviousHandler);
    InstallCriticalHandler();
    EXPECT_EQ(pc::GetCriticalHandler(), &CriticalErrorHandler);
    const int c = Centre();
    // Not a printer, drive 0, error code 2: the box shows these as "Drive  A:" and "Drive not
    // ready".
    const pc::CriticalError notReady{false, 0, 2};

    const std::string before = ScreenDump();
    // The x is ignored and the lower-case r accepted. The handler returns the DOS answers: 0
    // ignore, 1 retry, 2 abort.
    machine_.Type("xr");
    EXPECT_EQ(CriticalErrorHandler(notReady), 1);
    EXPECT_EQ(ScreenDump(), before);
    machine_.Type("I");
    EXPECT_EQ(CriticalErrorHandler(notReady), 0);
    EXPECT_EQ(Screen.WindowDepth, 0);

    EXPECT_THROW(CriticalErrorHandler(notReady), pc::ProgramEnd);
    EXPECT_EQ(CellsAt(19, c - 4, 9), "I/O ERROR");
    EXPECT_EQ(CellsAt(20, c - 4, 9), "Drive  A:");
    EXPECT_EQ(CellsAt(21, c - 7, 15), "Drive not ready");
    EXPECT_EQ(CellsAt(22, c - 13, 26), "<A>bort  <R>etry  <I>gnore");
    EXPECT_EQ(RowCells(18)[static_cast<size_t>(c - 15)], U'┌');
    // The handler left by an exception with its box still up, so the test removes it before the
    // next one opens.
    PopWindow();

    machine_.Type("a");
    // Abort returns 2 to its caller and does not throw, but by then the video mode and the
    // previous handler are already restored.
    EXPECT_EQ(CriticalErrorHandler(notReady), 2);
    EXPECT_EQ(GetVideoMode(), Display.SavedVideoMode);
    EXPECT_EQ(pc::GetCriticalHandler(), &PreviousHandler);
}

TEST_F(ErrorBoxTest, CriticalBoxForAPrinterHasNoDriveLine)
{
    const int c = Centre();
    EXPECT_THROW(CriticalErrorHandler(pc::CriticalError{true, 0, 9}), pc::ProgramEnd);
    // The 29 blanks span the whole inside of the box, c - 14 to c + 14, where a disk error names
    // its drive.
    EXPECT_EQ(CellsAt(20, c - 14, 29), std::string(29, ' '));
    EXPECT_EQ(CellsAt(21, c - 10, 20), "Printer out of paper");
    EXPECT_EQ(CriticalErrorText(13), "");
}

TEST_F(ErrorBoxTest, AFileOnADriveNotReadyIsAnsweredInTheCriticalBox)
{
    InstallCriticalHandler();
    const std::string floppy = (machine_.directory / "FLOPPY").string();
    pc::SetDriveNotReady(floppy, 0);
    pc::DosFile file;
    // Retry meets the same fault and asks again; ignore lets the open fail.
    machine_.Type("ri");
    EXPECT_NE(pc::FileReset(file, floppy + "/JOB1.G1", 259), 0);
    EXPECT_TRUE(machine_.host.keys.empty());
    EXPECT_EQ(Screen.WindowDepth, 0);

    // Here the abort is answered inside a file call, and the program ends from there: FileReset
    // must not return.
    machine_.Type("a");
    try {
        pc::FileReset(file, floppy + "/JOB1.G1", 259);
        ADD_FAILURE() << "abort did not end the program";
    } catch (const pc::ProgramEnd&) {
    }
    EXPECT_EQ(GetVideoMode(), Display.SavedVideoMode);
    // Lifts the fault so that it is not left set for a later test.
    pc::ClearDriveNotReady();
}

}  // namespace
