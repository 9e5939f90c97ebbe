#include "results/results_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "analysis/results_file.h"
#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "common/error_codes.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "drawing/drawing_state.h"
#include "drawing/result_diagrams.h"
#include "drawing/structure_drawing.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "results/combination_entry.h"
#include "results/result_tables.h"
#include "listing/results_listing.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

ResultsMenuState ResultsMenuChoice;
const GlobalReset ResultsMenuChoiceReset{ResultsMenuChoice};

namespace {

enum ResultsItem : int16_t { ItemLoadCases = 1, ItemEnvelopes, ItemDeflection, ItemForces, ItemOutput };

constexpr std::array<std::string_view, 5> ResultsItems{"<L>oad cases", "<E>nvelopes ", "<D>eflc pic ",
                                                      "<S>tress pic", "<O>utput    "};

constexpr int16_t MenuLevel = 2, MenuTop = 7, MenuLeft = 1;
constexpr uint8_t HelpResultsMenu = 22;
// Help topics and combination prompt rows by item: each prompt opens on
// the row below its item's, the output's where the pictures' does.
constexpr std::array<uint8_t, 6> ItemHelp{0, 23, 24, 25, 26, 27};
constexpr std::array<int16_t, 6> PromptRow{0, 9, 10, 11, 12, 11};

constexpr int16_t OutputRow = 13, OutputColumn = 2;

bool SingleCombination(int16_t row)
{
    Combinations.EnvelopeMode = false;
    EnterCombinations(row);
    return ComputeCombinations();
}

// The pictures and the output use the combination defined last, asking for
// one only when there is none. False when the results file could not be read.
bool CombinationDefined(int16_t row)
{
    if (!Combinations.CombinationText[1].empty()) return true;
    return SingleCombination(row);
}

// A picture or the output of the combination defined (asked for at row
// when there is none); nothing when it is still undefined.
bool ShowDefined(int16_t row, void (*show)())
{
    if (!CombinationDefined(row)) return false;
    if (!Combinations.CombinationText[1].empty()) show();
    return true;
}

// One item; false when the results could not be read, which ends the menu.
bool RunItem(int16_t choice)
{
    if (choice < ItemLoadCases || choice > ItemOutput) return true;
    const auto item = static_cast<size_t>(choice);
    Screen.HelpTopic = ItemHelp[item];
    switch (choice) {
    case ItemLoadCases: return SingleCombination(PromptRow[item]);
    case ItemEnvelopes: return DefineEnvelopes(PromptRow[item]);
    case ItemDeflection: return ShowDefined(PromptRow[item], DeflectionPlotMenu);
    case ItemForces: return ShowDefined(PromptRow[item], ForceDiagramMenu);
    case ItemOutput: return ShowDefined(PromptRow[item], ChooseOutput);
    default: return true;
    }
}

}  // namespace

void ChooseOutput()
{
    std::string answer;
    Prompt(1, OutputRow, OutputColumn, "<P>rinter, <S>creen or <F>ile > ", answer);
    // An extended key's scan code can be a letter (Down is "P", Del "S"):
    // it chooses nothing.
    if (Screen.AnswerExtended || answer.empty()) return;
    switch (answer[0]) {
    case 'P':
    case 'p': PrintResultsListing(); break;
    case 'S':
    case 's': ShowResultTables(); break;
    case 'F':
    case 'f': ReportError(ChoiceNotAvailable, ""); break;
    default: break;
    }
}

void ResultsMenu()
{
    if (JobPath.empty()) {
        ReportError(FileNameNotSpecified, "");
        return;
    }
    if (JobHeader.ResultsValid == 0) {
        ReportError(AnalysisNotCarriedOut, "");
        return;
    }
    SizeResultArrays();
    const std::string resultsName = JobPath + ".R1";
    const int16_t opened = pc::FileReset(ResultsFile, resultsName, ResultRecordSize(), true);
    if (opened != pc::IoOk) {
        // Nothing can be shown from a file that is not there.
        ReportError(opened, "", resultsName);
        FreeResultArrays();
        return;
    }
    ResultsMenuChoice.ResultsChoice = 1;
    EmptyCombination(1);
    for (;;) {
        Screen.HelpTopic = HelpResultsMenu;
        Menu(MenuLevel, "", "ESC", MenuTop, MenuLeft, static_cast<int16_t>(ResultsItems.size()), ResultsItems,
             ResultsMenuChoice.ResultsChoice);
        if (Screen.LastKey == KeyEsc) break;
        if (!RunItem(ResultsMenuChoice.ResultsChoice)) break;
    }
    DrawStructure(TargetScreen);
    ReportError(pc::FileClose(ResultsFile), "", resultsName);
    FreeResultArrays();
}
