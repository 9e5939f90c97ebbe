#include "input/input_menu.h"

#include <array>
#include <string_view>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "drawing/sketch.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "input/data_check_window.h"
#include "listing/data_listing.h"
#include "input/load_case_editor.h"
#include "input/table_editor.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

InputMenuState Input;
const GlobalReset InputReset{Input};

namespace {

enum InputItem : int16_t {
    ItemCoordinates = 1,
    ItemElements = 2,
    ItemProperties = 3,
    ItemSupports = 4,
    ItemLoadCases = 5,
    ItemSketch = 6,
    ItemDataCheck = 7,
    ItemOutput = 8,
};

constexpr std::array<std::string_view, 8> InputItems{
    "<C>o-ords   ", "<E>lements  ", "<P>roperties", "<B>oun conds",
    "<L>oad cases", "<S>ketch    ", "<D>ata check", "<O>utput    ",
};

constexpr int16_t MenuLevel = 2, MenuTop = 5, MenuLeft = 1;
constexpr int16_t TableLeft = 2, TableRight = 35, TableHeight = 17;
constexpr int16_t MenuCheckTop = 13, AnalysisCheckTop = 6;

// Help topics of the menu and of each item, in item order.
constexpr uint8_t HelpInputMenu = 12;
constexpr std::array<uint8_t, 9> ItemHelp{0, 13, 14, 15, 16, 17, 18, 19, 20};

void EditJobTable(int16_t kind, int16_t top, int16_t& count)
{
    EditTable(kind, top, TableLeft, static_cast<int16_t>(top + TableHeight), TableRight,
              Profile->TableHeadingBlock[static_cast<size_t>(kind)], count);
    PopWindow();
}

// One action of the menu; returns the data check's choice, or the data
// check item when the action was no failed check.
int16_t RunAction(int16_t choice)
{
    const int16_t top = TableWindowTop(choice);
    int16_t result = ItemDataCheck;
    if (choice >= ItemCoordinates && choice <= ItemOutput) Screen.HelpTopic = ItemHelp[static_cast<size_t>(choice)];
    switch (choice) {
    case ItemCoordinates:
        EditJobTable(CoordinateTable, top, JobHeader.NodeCount);
        if (JobHeader.InputUnchanged == 0) {
            FitView();
            DrawStructure(TargetScreen);
        }
        break;
    case ItemElements:
        EditJobTable(ElementTable, top, JobHeader.ElementCount);
        if (JobHeader.InputUnchanged == 0) {
            MarkUsedNodes();
            DrawStructure(TargetScreen);
        }
        break;
    case ItemProperties: EditJobTable(PropertyTable, top, JobHeader.PropertyCount); break;
    case ItemSupports: EditJobTable(SupportTable, top, JobHeader.SupportCount); break;
    case ItemLoadCases:
        EditLoadCases(LoadKindShown, top, TableLeft, static_cast<int16_t>(top + TableHeight), TableRight);
        PopWindow();
        break;
    case ItemSketch: SketchMenu(); break;
    case ItemDataCheck: CheckData(MenuCheckTop, result); break;
    case ItemOutput: PrintJobData(); break;
    default: break;
    }
    return result;
}

}  // namespace

int16_t TableWindowTop(int16_t choice)
{
    return Display.DisplayKind == DisplayCga ? int16_t{6} : static_cast<int16_t>(choice + 6);
}

void RunInputAction(bool checkMode, int16_t& choice)
{
    for (;;) {
        const int16_t result = RunAction(choice);
        if (!checkMode) {
            if (result == ItemDataCheck) return;
            choice = result;
            continue;
        }
        CheckData(AnalysisCheckTop, choice);
        if (JobHeader.InputUnchanged == 1) return;
    }
}

void InputMenu()
{
    Screen.HelpTopic = HelpInputMenu;
    JobHeader.InputUnchanged = 1;
    if (JobPath.empty()) {
        ReportError(FileNameNotSpecified, "");
        return;
    }
    for (;;) {
        Menu(MenuLevel, "", "ESC", MenuTop, MenuLeft, static_cast<int16_t>(InputItems.size()), InputItems,
             Input.InputChoice);
        if (Screen.LastKey == KeyEsc) return;
        RunInputAction(false, Input.InputChoice);
    }
}
