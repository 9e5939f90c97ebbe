// The main procedure: the start-up sequence, the main menu until ESC, and the
// way back to how the program found the machine.
#include "shell/main_program.h"

#include <array>
#include <string_view>

#include "combine/combinations.h"
#include "common/error_codes.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "devices/bios_services.h"
#include "devices/display.h"
#include "devices/mouse.h"
#include "files/file_manager.h"
#include "files/open_job.h"
#include "input/input_menu.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "results/results_menu.h"
#include "screen/error_box.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/report_answers.h"
#include "screen/text.h"
#include "shell/analysis_window.h"
#include "shell/title_bar.h"

ShellState Shell;
const GlobalReset ShellReset{Shell};

namespace {

constexpr std::array<std::string_view, 6> MainItems{"<F>iles     ", "<I>nput     ", "<A>nalysis  ",
                                                    "<R>esults   ", "<D>esign    ", "<M>anual    "};
enum MainItem : int16_t { ItemFiles = 1, ItemInput, ItemAnalysis, ItemResults, ItemDesign, ItemManual };

constexpr int16_t MainHelpTopic = 1, OpeningHelpTopic = 33;

// The help and manual are looked for in the start-up directory; a port keeps
// them with its other data, which the bare name reaches.
std::string DataFilePath(const std::string& name)
{
    const std::string inHome = Display.HomeDirectory + name;
    pc::DosFile probe;
    if (pc::FileReset(probe, inHome, 1, true) != 0)
        return name;
    pc::FileClose(probe);
    return inHome;
}

void DrawScreenFrames()
{
    Display.DrawColour = Cyan;
    const int16_t lastRow = Display.LastTextRow, lastColumn = Display.LastTextColumn;
    DrawFrame(2, 15, lastRow, lastColumn, Cyan);
    DrawFrame(static_cast<int16_t>(lastRow - 6), 0, lastRow, 14, Cyan);
}

// Everything the main procedure does before the first menu. Returns false
// when there is no screen to run on.
bool StartUp()
{
    InstallCriticalHandler();
    InitDisplay();
    // Detection has already told the user (error 2007); with no card there
    // is no screen to go on with.
    if (Display.DisplayKind == DisplayNone)
        return false;
    JobHeader.JobName.clear();
    JobHeader.JobNumber.clear();
    ShowTitleBar();
    Help.HelpFilePath = DataFilePath("VARDO.HLP");
    Help.ManualFilePath = DataFilePath("VARDO.DOC");
    ShowHelp(OpeningHelpTopic);
    SetDrawingWindow();
    EmptyCombinations();
    SerialInit();
    JobPath.clear();
    InitFileManager();
    DrawScreenFrames();
    return true;
}

bool JobOpen() { return !JobPath.empty(); }

// Input, Analysis and Results open the job's table files for the time they
// run, so that no file is left open between menu actions.
void RunWithJobFiles(void (*action)())
{
    OpenTableFiles();
    if (!JobOpen())
        ReportError(FileNameNotSpecified, "");
    else
        action();
    CloseJob();
}

// The file manager leaves the chosen name in JobPath; leaving it with ESC
// leaves the open job there, which is then opened again with its name and
// number prompts.
void ChooseJob()
{
    FileManager(4, 1);
    OpenJob();
    CurrentLoadCase = 2;
    LoadKindShown = ElementLoadTable;
    // A new job starts with no combination to show.
    EmptyCombination(1);
    ShowTitleBar();
}

void MainMenuLoop()
{
    for (;;) {
        Screen.HelpTopic = MainHelpTopic;
        Menu(1, "Main", "ESC", 2, 0, static_cast<int16_t>(MainItems.size()), MainItems, Shell.MainChoice);
        if (Screen.LastKey == KeyEsc)
            return;
        switch (Shell.MainChoice) {
        case ItemFiles:
            ChooseJob();
            break;
        case ItemInput:
            RunWithJobFiles(InputMenu);
            break;
        case ItemAnalysis:
            RunWithJobFiles(RunAnalysis);
            break;
        case ItemResults:
            RunWithJobFiles(ResultsMenu);
            break;
        case ItemDesign:
            OpenTableFiles();
            ReportError(ChoiceNotAvailable, "");
            CloseJob();
            break;
        case ItemManual:
            Help.ManualMode = true;
            ShowHelp(0);
            Help.ManualMode = false;
            break;
        default:
            break;
        }
    }
}

void ShutDown()
{
    RestoreVideoMode();
    pc::ChDir(Display.HomeDirectory);
}

}  // namespace

// Text rows 0 to 2 hold the title bar and menus, columns 0 to 15 the side
// panel; the rest is the drawing window.
void SetDrawingWindow()
{
    Display.ClipTop = static_cast<int16_t>(3 * Display.CharHeight);
    Display.ClipBottom = static_cast<int16_t>(Display.CharHeight * Display.LastTextRow - 2);
    Display.ClipLeft = static_cast<int16_t>(16 * Display.CharWidth);
    Display.ClipRight = static_cast<int16_t>(Display.CharWidth * Display.LastTextColumn - 2);
    Display.CentreX = static_cast<uint16_t>(static_cast<uint16_t>(Display.ClipLeft + Display.ClipRight) >> 1);
    Display.CentreY = static_cast<uint16_t>(static_cast<uint16_t>(Display.ClipTop + Display.ClipBottom) >> 1);
    if (Display.MousePresent) {
        MouseSetXRange(static_cast<int16_t>(8 * Display.ClipLeft), static_cast<int16_t>(8 * Display.ClipRight));
        MouseSetYRange(static_cast<int16_t>(8 * Display.ClipTop), static_cast<int16_t>(8 * Display.ClipBottom));
    }
}

int MainProgram(const StructureTypeProfile& profile)
{
    // The profile is a constant of the program: everything below may read it.
    UseProfile(profile);
    AnswerReportsOnScreen();
    try {
        if (StartUp())
            MainMenuLoop();
        ShutDown();
        return 0;
    } catch (const pc::ProgramEnd& end) {
        // The program ends from inside an action (quit from an error box, the
        // window closed, the script ran out): the job's files are closed and
        // its header written, so nothing typed is lost. Any error box this
        // raises can no longer stop the end.
        try {
            if (pc::FileIsOpen(JobFiles.Header))
                CloseJob();
        } catch (const pc::ProgramEnd&) {
        }
        return end.exitCode;
    }
}
