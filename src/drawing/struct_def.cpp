// Defining elements with the crosshair: two picks make an element, a pick
// on an empty place deletes the element drawn there. Each element is in the
// element file as soon as its second end is picked.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "devices/crosshair.h"
#include "devices/display.h"
#include "devices/primitives.h"
#include "drawing/sketch.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "drawing/view_menu.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/read_pointer.h"
#include "screen/text.h"

namespace {

constexpr std::string_view ViewKeys{"+,-./0123456789"};
constexpr int16_t PromptRow = ViewMenuPromptRow(SketchMenuTop, SketchItemCount);

enum class PointerResult { Pick, Restart, Leave };

// The structure with every family and every node numbered, as the sketch
// shows it; family is the one new elements get.
void DrawSketchPicture(int16_t family)
{
    Drawing.FamilyFilter = 0;
    DrawStructure(TargetScreen);
    const int16_t last = std::min<int16_t>(JobHeader.NodeCount, MaxDrawingPoints);
    for (const int16_t n : Numbers(1, last)) DrawNodeLabel(TargetScreen, n);
    Drawing.FamilyFilter = family;
    ShowFamilyFilter(TargetScreen);
    ShowCurrentProperty();
}

// The model co-ordinates under the crosshair, for the plane programs,
// whose view is a plain scale about the view centre.
void ShowCrosshairCoordinates()
{
    if (JobHeader.ViewScaleX == 0.0 || JobHeader.ViewScaleY == 0.0) return;
    const double x = (Crosshair.CrosshairX - static_cast<double>(Display.CentreX)) / JobHeader.ViewScaleX +
                     JobHeader.ViewCentre[0];
    const double y = (static_cast<double>(Display.CentreY) - Crosshair.CrosshairY) / JobHeader.ViewScaleY +
                     JobHeader.ViewCentre[1];
    WriteText(static_cast<int16_t>(Display.LastTextRow - 2), 5, Cyan, StrFixed(x, 9, 4));
    WriteText(static_cast<int16_t>(Display.LastTextRow - 1), 5, Cyan, StrFixed(y, 9, 4));
}

void ShowEnd(int end)
{
    const int16_t last = Display.LastTextRow;
    WriteText(static_cast<int16_t>(last - 3), 1, Cyan, "Def  Node " + StrInt(end, 3));
    if (!PerspectiveView()) {
        WriteText(static_cast<int16_t>(last - 2), 1, Cyan, "x = ");
        WriteText(static_cast<int16_t>(last - 1), 1, Cyan, "y = ");
    }
}

// The line from the first pick to the crosshair while the second end is
// being pointed at; exclusive-or, so drawing it again takes it off.
struct RubberBand {
    ScreenPoint start{};
    ScreenPoint end{};
    bool shown = false;

    void Erase()
    {
        if (shown) XorLine(start.x, start.y, end.x, end.y);
        shown = false;
    }
    void DrawTo(int16_t x, int16_t y)
    {
        Erase();
        end = ScreenPoint{x, y};
        XorLine(start.x, start.y, x, y);
        shown = true;
    }
};

// "F" or "P". With a mouse the crosshair is not redrawn around each step,
// so it is taken off while the prompt is up.
void PromptOverCrosshair(uint8_t key)
{
    if (Display.MousePresent) DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
    if (key == 'F')
        PromptFamily(PromptRow);
    else
        PromptProperty(PromptRow);
    if (Display.MousePresent) DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
}

// Reads the pointer until a pick, a restart of the element or the end of
// the definition.
PointerResult PointAt(int end, RubberBand& band)
{
    for (;;) {
        const int16_t oldX = Crosshair.CrosshairX, oldY = Crosshair.CrosshairY;
        ReadPointer();
        const bool moved = Crosshair.CrosshairX != oldX || Crosshair.CrosshairY != oldY;
        if (moved && !PerspectiveView()) ShowCrosshairCoordinates();
        const uint8_t key = Screen.LastKey;
        if (IsKeyOf(ViewKeys, key)) {
            const int16_t family = Drawing.FamilyFilter;
            Display.DrawColour = Cyan;
            ApplyViewKey(key);
            // The redrawn picture has no rubber band to take off.
            band.shown = false;
            DrawSketchPicture(family);
            Display.DrawColour = Red;
            CentreCrosshair();
            return PointerResult::Restart;
        }
        if (end == 2 && moved) band.DrawTo(Crosshair.CrosshairX, Crosshair.CrosshairY);
        if (key == 'F' || key == 'P') {
            band.Erase();
            PromptOverCrosshair(key);
            return PointerResult::Restart;
        }
        if (key == KeyEsc || (Crosshair.LastButton & RightButton) != 0) return PointerResult::Leave;
        if (key == KeyEnter || (Crosshair.LastButton & LeftButton) != 0) return PointerResult::Pick;
    }
}

// The new element from the two picks, written as the next record of the
// element file. A full element table takes no more.
void AddElement(TableRecord& record, int16_t first, int16_t second)
{
    if (JobHeader.ElementCount >= ElementLimit) {
        ReportError(DataError, "Max Elements = " + std::to_string(ElementLimit));
        return;
    }
    const ScreenPoint a = DrawnNodePosition(first), b = DrawnNodePosition(second);
    DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
    Display.DrawColour = Cyan;
    DrawLine(a.x, a.y, b.x, b.y);
    Display.DrawColour = Red;
    DrawCrosshair(Crosshair.CrosshairX, Crosshair.CrosshairY);
    SetCellText(record, 1, std::to_string(first));
    SetCellText(record, 2, std::to_string(second));
    SetCellText(record, 3, std::to_string(Drawing.CurrentProperty));
    SetCellText(record, 4, std::to_string(Drawing.FamilyFilter));
    JobHeader.InputUnchanged = 0;
    JobHeader.ResultsValid = 0;
    ++JobHeader.ElementCount;
    WriteTableRecord(ElementTable, JobHeader.ElementCount, record);
    KeepJobHeader();
    if (Drawing.ElementLabelsOn) DrawElementLabel(TargetScreen, JobHeader.ElementCount);
    Display.DrawColour = Red;
}

}  // namespace

int16_t PickNode(int16_t x, int16_t y)
{
    for (int16_t n = std::min<int16_t>(JobHeader.NodeCount, MaxDrawingPoints); n >= 1; --n) {
        const ScreenPoint p = DrawnNodePosition(n);
        if (std::abs(p.x - x) < PickTolerance && std::abs(p.y - y) < PickTolerance) return n;
    }
    return 0;
}

void StructDef()
{
    if (JobHeader.NodeCount < 1) {
        ReportError(NoCoordinates, "");
        return;
    }
    std::string answer;
    Prompt(0, PromptRow, 1, "Calculate orthogonal grid ? ", answer);
    if (Screen.LastKey != KeyEsc && !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) OrthogonalGrid();

    TableRecord record;
    Drawing.CurrentProperty = 1;
    const bool nodeLabels = Drawing.NodeLabelsOn;
    Drawing.NodeLabelsOn = true;
    DrawSketchPicture(1);
    Display.DrawColour = Red;
    CentreCrosshair();

    for (;;) {
        std::array<int16_t, 3> picks{};
        RubberBand band;
        PointerResult result = PointerResult::Pick;
        for (int end = 1; end <= 2; ++end) {
            ShowEnd(end);
            result = PointAt(end, band);
            if (result != PointerResult::Pick) break;
            picks[static_cast<size_t>(end)] = PickNode(Crosshair.CrosshairX, Crosshair.CrosshairY);
            if (end == 1) {
                band.start = ScreenPoint{Crosshair.CrosshairX, Crosshair.CrosshairY};
                if (picks[1] == 0) {
                    DeleteElementAt(Crosshair.CrosshairX, Crosshair.CrosshairY);
                    result = PointerResult::Restart;
                    break;
                }
            } else {
                band.Erase();
                if (picks[2] != 0 && picks[2] != picks[1]) AddElement(record, picks[1], picks[2]);
            }
        }
        band.Erase();
        if (result == PointerResult::Leave) break;
    }

    Drawing.FamilyFilter = 0;
    Drawing.NodeLabelsOn = nodeLabels;
    if (JobHeader.InputUnchanged == 0) MarkUsedNodes();
    Display.DrawColour = Cyan;
}
