// Whole sessions of the programs from start-up to the end: the opening help,
// the main screen on each adapter, the main menu's items and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/text/cp437.h"
#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "screen/help_viewer.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "shell/screen_cells.h"
#include "support/temp_directory.h"

namespace {

// Plays key scripts against whole programs on the headless host and checks the screen they leave.
// Run resets the program state, fixes the clock and start-up directory and hands MainProgram to
// the headless runner; the helpers then pick cells out of the returned lines. A script that ends
// while the program still wants a key gives status 3, which is how a test looks at a screen
// midway, whereas a program that ends by itself gives 0. Runs within one test share a directory,
// so a later run finds the files of an earlier one.
constexpr int ScriptRanOut = 3;

// A fresh start-up directory per test, removed afterwards.
class SessionTest : public ::testing::Test {
protected:
    // The program state outlives a run, so it is reset here for whichever test follows in this
    // process.
    ~SessionTest() override { ResetProgramState(); }

    headless::HeadlessResult Run(const char* program, const std::string& keys, pc::Adapter adapter = pc::Adapter::Ega,
                                 const std::string& dataDir = VARDO_DATA_DIR)
    {
        // One test may run several programs in turn, and each has to start from a fresh state;
        // only the files in the directory carry over.
        ResetProgramState();
        headless::HeadlessOptions options;
        options.dataDir = dataDir;
        options.adapter = adapter;
        options.dir = directory_.string();
        options.keys = keys;
        options.clock = "1989-03-05 09:05:00";
        const StructureTypeProfile* profile = FindProfile(program);
        EXPECT_NE(profile, nullptr);
        return headless::RunHeadless(options, [profile] { return MainProgram(*profile); });
    }

    test::TempDirectory temporary_;
    // Refers into temporary_ and is declared after it, so the path exists by the time the
    // reference is bound.
    const std::filesystem::path& directory_ = temporary_.path;
};

std::u32string Cells(const std::string& line) { return test::Utf8Cells(line); }

std::string At(const headless::HeadlessResult& r, int row, int column, int count)
{
    // A row off the screen gives a text that fails the comparison readably. Past the right edge
    // the result is just shorter, and a character outside ASCII, such as a frame corner, shows as
    // '#'.
    if (row < 0 || row >= static_cast<int>(r.screenLines.size()))
        return "<no row>";
    const std::u32string cells = Cells(r.screenLines[static_cast<size_t>(row)]);
    std::string text;
    for (int k = column; k < column + count && k < static_cast<int>(cells.size()); ++k)
        text += cells[static_cast<size_t>(k)] < 0x80 ? static_cast<char>(cells[static_cast<size_t>(k)]) : '#';
    return text;
}

char32_t CellAt(const headless::HeadlessResult& r, int row, int column)
{
    // A row that does not exist throws here, so callers check the number of lines first; a column
    // past the end gives '?'.
    const std::u32string cells = Cells(r.screenLines.at(static_cast<size_t>(row)));
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : U'?';
}

bool Shows(const headless::HeadlessResult& r, const std::string& text)
{
    // Looks at one row at a time, so a text broken over two rows is not found.
    for (const std::string& line : r.screenLines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(SessionTest, EscTwiceEndsWithStatusZero)
{
    // The first Esc closes the opening help, the second leaves the main menu.
    const headless::HeadlessResult r = Run("rigid2d", "<Esc><Esc>");
    EXPECT_FALSE(r.scriptRanOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.problems.empty());
}

TEST_F(SessionTest, TheOpeningScreenIsHelpTopic33)
{
    // With no keys at all the run stops at the first one the program waits for, which leaves the
    // opening screen in view.
    const headless::HeadlessResult r = Run("pin3d", "");
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    ASSERT_EQ(r.screenLines.size(), 43u);
    EXPECT_EQ(At(r, 30, 50, 19), "STRUCTURAL ANALYSIS");
    EXPECT_EQ(At(r, 29, 62, 4), "Help");
    EXPECT_EQ(At(r, 0, 0, 13), "PIN FRAMES 3D");
}

TEST_F(SessionTest, MainScreenOnEachAdapter)
{
    struct Program {
        const char* name;
        std::string title;
    };
    struct Adapter {
        pc::Adapter adapter;
        int columns, rows;
    };
    const Program programs[] = {{"rigid3d", "RIGID FRAMES 3D"}, {"grid2d", "GRID FRAMES 2D"},
                                {"rigid2d", "RIGID FRAMES 2D"}, {"pin3d", "PIN FRAMES 3D"},
                                {"pin2d", "PIN FRAMES 2D"}};
    const Adapter adapters[] = {{pc::Adapter::Ega, 80, 43}, {pc::Adapter::Cga, 80, 25},
                                {pc::Adapter::Hercules, 90, 43}};
    const char* items[] = {"<F>iles     ", "<I>nput     ", "<A>nalysis  ",
                           "<R>esults   ", "<D>esign    ", "<M>anual    "};
    for (const Program& p : programs) {
        for (const Adapter& a : adapters) {
            SCOPED_TRACE(std::string(p.name) + " on a grid of " + std::to_string(a.columns) + " x " +
                         std::to_string(a.rows));
            const headless::HeadlessResult r = Run(p.name, "<Esc>", a.adapter);
            EXPECT_EQ(r.exitCode, ScriptRanOut);
            ASSERT_EQ(static_cast<int>(r.screenLines.size()), a.rows);
            EXPECT_EQ(static_cast<int>(Cells(r.screenLines[0]).size()), a.columns);
            // The right and bottom positions below are counted from these, so one set of checks
            // serves all three grids.
            const int lastRow = a.rows - 1, lastColumn = a.columns - 1;
            const int len = static_cast<int>(p.title.size());

            EXPECT_EQ(At(r, 0, 0, len), p.title);
            EXPECT_EQ(At(r, 0, len, 5), "     ");
            // A title of 15 characters puts the job label at column 20, one of 13 at column 18.
            EXPECT_EQ(At(r, 0, len + 5, 6), "Job : ");
            // On 80 columns the label fills 70 to 78, which leaves the last column free.
            EXPECT_EQ(At(r, 0, lastColumn - 9, 9), "Job No : ");

            EXPECT_EQ(At(r, 2, 5, 4), "Main");
            // The items take rows 3 to 8 and columns 1 to 12, inside a frame whose corners are at
            // row 2, column 0 and row 9, column 13.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(At(r, 3 + i, 1, 12), items[i]);
            EXPECT_EQ(At(r, 9, 5, 3), "ESC");
            EXPECT_EQ(CellAt(r, 2, 0), U'┌');
            EXPECT_EQ(CellAt(r, 9, 13), U'┘');

            // The drawing area's frame and the information box's.
            EXPECT_EQ(CellAt(r, 2, 15), U'┌');
            EXPECT_EQ(CellAt(r, 2, lastColumn), U'┐');
            EXPECT_EQ(CellAt(r, lastRow, 15), U'└');
            EXPECT_EQ(CellAt(r, lastRow, lastColumn), U'┘');
            // The information box keeps seven rows at the bottom: rows 18 to 24 of 25, or 36 to 42
            // of 43.
            EXPECT_EQ(CellAt(r, lastRow - 6, 0), U'┌');
            EXPECT_EQ(CellAt(r, lastRow - 6, 14), U'┐');
            EXPECT_EQ(CellAt(r, lastRow, 0), U'└');
            EXPECT_EQ(CellAt(r, lastRow, 14), U'┘');
        }
    }
}

TEST_F(SessionTest, DesignReportsChoiceNotAvailable)
{
    headless::HeadlessResult r = Run("rigid2d", "<Esc>d");
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    EXPECT_EQ(At(r, 19, 37, 5), "ERROR");
    EXPECT_EQ(At(r, 20, 29, 20), "Choice not available");
    EXPECT_EQ(At(r, 22, 29, 20), "<C>ontinue or <Q>uit");

    // After c the report has gone and the menu item is back on the screen; the program waits for
    // the next key.
    r = Run("rigid2d", "<Esc>dc");
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    EXPECT_FALSE(Shows(r, "Choice not available"));
    EXPECT_EQ(At(r, 7, 1, 12), "<D>esign    ");

    r = Run("rigid2d", "<Esc>dq");
    EXPECT_FALSE(r.scriptRanOut);
    EXPECT_EQ(r.exitCode, 0);
}

TEST_F(SessionTest, InputAnalysisAndResultsNeedAJob)
{
    for (const char* key : {"i", "a", "r"}) {
        SCOPED_TRACE(key);
        headless::HeadlessResult r = Run("pin2d", std::string("<Esc>") + key);
        // The message is centred on column 39: 23 characters start at 28, where the 20 of "Choice
        // not available" start at 29.
        EXPECT_EQ(At(r, 20, 39 - 11, 23), "File name not specified");
        // c dismisses the report and Esc then leaves the main menu, so the refused item has not
        // ended the program.
        r = Run("pin2d", std::string("<Esc>") + key + "c<Esc>");
        EXPECT_EQ(r.exitCode, 0);
    }
}

TEST_F(SessionTest, F1AtTheMainMenuShowsTopicOne)
{
    const headless::HeadlessResult r = Run("rigid3d", "<Esc><F1><PgDn>");
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    EXPECT_TRUE(Shows(r, "Help"));
    // The second page of topic 1 starts with its thirteenth line.
    EXPECT_NE(At(r, 30, 50, 29), "MAIN MENU                    ");
    // Shows that the heading does stand at this place before paging; the inequality above would
    // also hold on an empty screen.
    const headless::HeadlessResult first = Run("rigid3d", "<Esc><F1>");
    EXPECT_EQ(At(first, 30, 50, 9), "MAIN MENU");
}

TEST_F(SessionTest, ManualWithoutItsFileAndHelpAfterwards)
{
    // A data folder with everything but the manual.
    const std::filesystem::path data = directory_ / "data";
    std::filesystem::create_directory(data);
    // VARDO.DOC, the file ManualLinesOnScreen reads, is the one left out.
    for (const char* name : {"8x8.fon", "6x4.fon", "VARDO.HLP"})
        std::filesystem::copy_file(std::filesystem::path(VARDO_DATA_DIR) / name, data / name);

    headless::HeadlessResult r = Run("grid2d", "<Esc>m", pc::Adapter::Ega, data.string());
    EXPECT_TRUE(Shows(r, "Manual file missing"));
    // Manual mode ends with the item: F1 shows help again.
    r = Run("grid2d", "<Esc>mc<F1>", pc::Adapter::Ega, data.string());
    EXPECT_EQ(At(r, 30, 50, 9), "MAIN MENU");
}

// The built manual's records as the screen shows them.
std::vector<std::string> ManualLinesOnScreen()
{
    std::ifstream file(std::string(VARDO_DATA_DIR) + "/VARDO.DOC", std::ios::binary);
    std::vector<std::string> lines;
    std::string record(ManualRecordSize, '\0');
    // Records have a fixed size, and a shorter rest at the end of the file fails the read and is
    // dropped.
    while (file.read(record.data(), ManualRecordSize)) {
        std::string line;
        // Only the shown part of each record counts, turned into UTF-8 so that it can be compared
        // with the screen lines.
        for (size_t k = 0; k < ManualShownBytes; ++k)
            line += hosttext::Cp437ToUtf8(static_cast<uint8_t>(record[k]));
        lines.push_back(line);
    }
    return lines;
}

TEST_F(SessionTest, TheManualPagesToItsLastLineInEveryProgramOnEveryAdapter)
{
    const std::vector<std::string> manual = ManualLinesOnScreen();
    // Stops here on an empty manual, since the subtraction below would wrap around.
    ASSERT_FALSE(manual.empty());
    size_t last = manual.size() - 1;
    // Steps back over blank lines at the end, because finding a blank line on the screen would
    // prove nothing.
    while (last > 0 && manual[last].find_first_not_of(' ') == std::string::npos)
        --last;
    const std::string pageDown = "<PgDn>";
    std::string toLastLine, pastTheEnd;
    for (size_t k = 0; k < last / 12; ++k)
        toLastLine += pageDown;
    // More pages than the smallest screen has: the last stays in the first row.
    for (int k = 0; k < 90; ++k)
        pastTheEnd += pageDown;

    for (const char* program : {"rigid3d", "grid2d", "rigid2d", "pin3d", "pin2d"})
        for (pc::Adapter adapter : {pc::Adapter::Ega, pc::Adapter::Cga, pc::Adapter::Hercules}) {
            SCOPED_TRACE(std::string(program) + " on adapter " + std::to_string(static_cast<int>(adapter)));
            headless::HeadlessResult r = Run(program, "<Esc>m", adapter);
            EXPECT_TRUE(Shows(r, manual[0].substr(0, 20)));

            r = Run(program, "<Esc>m" + toLastLine, adapter);
            EXPECT_TRUE(Shows(r, manual[last]));

            r = Run(program, "<Esc>m" + pastTheEnd, adapter);
            EXPECT_EQ(r.exitCode, ScriptRanOut);
            // However often the key is pressed past the end, the manual stays open and no error is
            // reported.
            EXPECT_TRUE(Shows(r, "Manual"));
            EXPECT_FALSE(Shows(r, "ERROR"));
        }
}

TEST_F(SessionTest, FilesOpensAJobAndAgainAfterEsc)
{
    // f and o choose from the menus; the three prompts then take the file name, the job's title
    // and its number.
    const std::string openJob = "<Esc>foJOB1<Enter>My frame<Enter>42<Enter>";
    headless::HeadlessResult r = Run("rigid2d", openJob);
    EXPECT_EQ(At(r, 0, 20, 14), "Job : My frame");
    // The number pushes the label left: without one it starts at column 70, with two digits at 68,
    // and the text still ends at column 78.
    EXPECT_EQ(At(r, 0, 78 - 10, 11), "Job No : 42");
    EXPECT_TRUE(std::filesystem::exists(directory_ / "JOB1.G1"));

    // ESC in the file manager opens the same job again: its prompts come back.
    r = Run("rigid2d", openJob + "f<Esc>");
    EXPECT_TRUE(Shows(r, "Job Name > My frame"));
}

TEST_F(SessionTest, AnEndInsideAnActionKeepsWhatWasTyped)
{
    // Two nodes typed, and the script runs out in the input menu: the row
    // count reaches the job's header only when its files are closed.
    headless::HeadlessResult r = Run("pin2d", "<Esc>foJOB1<Enter><Enter><Enter>ic0<Enter>0<Enter>5<Enter>3<Enter><Esc>");
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    // The state was reset between the runs, so the count of 2 can only come from the files the
    // first run closed.
    r = Run("pin2d", "<Esc>foJOB1<Enter><Enter><Enter>ic");
    EXPECT_TRUE(Shows(r, "No of Nodes =  2"));
}

TEST_F(SessionTest, NoAdapterIsReportedAndEndsTheProgram)
{
    // The report waits for a key, so an empty script stops with it still on the screen, in 25
    // lines of text.
    headless::HeadlessResult r = Run("rigid2d", "", pc::Adapter::None);
    EXPECT_EQ(r.exitCode, ScriptRanOut);
    EXPECT_TRUE(Shows(r, "Graphics card does not exist"));
    ASSERT_EQ(r.screenLines.size(), 25u);
    // Continuing ends the program just as quitting does, with status 0 and no further key.
    for (const char* key : {"c", "q"}) {
        SCOPED_TRACE(key);
        r = Run("rigid2d", key, pc::Adapter::None);
        EXPECT_FALSE(r.scriptRanOut);
        EXPECT_EQ(r.exitCode, 0);
    }
}

}  // namespace
