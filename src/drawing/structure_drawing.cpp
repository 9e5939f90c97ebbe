// The structure drawing. Positions come from the point table built by the
// projection; nothing here projects. Lines and labels that leave the drawing
// window are clipped pixel by pixel by the primitives.
#include "drawing/structure_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_range.h"
#include "devices/display.h"
#include "devices/plotter.h"
#include "devices/primitives.h"
#include "drawing/view.h"
#include "drawing/view_math.h"
#include "job/element_data.h"
#include "job/job_header.h"
#include "profiles/profiles.h"
#include "screen/text.h"

namespace {

constexpr int16_t AxisSymbolLength = 35;   // pixels of the longest axis

// Both upper bounds matter: the point table holds the axis points after the nodes, so a number
// above NodeCount could pick up one of those, and one above MaxDrawingPoints would lie beyond the
// table's points.
bool IsNode(int16_t node)
{
    return node >= 1 && node <= JobHeader.NodeCount && node <= MaxDrawingPoints;
}

std::string NumberText(int value)
{
    return std::to_string(value);
}

// A number wider than width is returned whole, never cut.
std::string RightAligned(int value, size_t width)
{
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void DrawNodeMark(ScreenPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            PutPixel(static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy));
}

}  // namespace

// Mirrors the row within the window: with ClipTop 20 and ClipBottom 320, row 20 becomes 320 and
// row 320 becomes 20.
double PlotterY(int y)
{
    return static_cast<double>(Display.ClipTop + Display.ClipBottom - y);
}

// ReadElement leaves its result in shared variables that the next read replaces, so the values are
// copied out. ends is filled even when the result is false; MarkUsedNodes relies on that to flag
// the one valid end.
bool ReadElementEnds(int16_t element, ElementEnds& ends)
{
    ReadElement(element);
    ends.first = ElementEndNodes[1];
    ends.second = ElementEndNodes[2];
    ends.family = ElementFamily;
    return IsNode(ends.first) && IsNode(ends.second);
}

bool FilterAdmits(int16_t family)
{
    return Drawing.FamilyFilter == 0 || Drawing.FamilyFilter == family;
}

// The plotter branch ignores `on`, since ink cannot be erased; a caller that wants no label on
// paper must not call, which is why DrawStructure tests the element toggle first.
void ShowLabel(DrawTarget target, bool on, int16_t x, int16_t y, const std::string& text)
{
    if (target == TargetPlotter)
        PlotLabel(x, PlotterY(y), text);
    else if (on)
        DrawLabel(x, y, text);
    else
        EraseLabel(x, y, text);
}

// Tests only the table's range, not NodeCount, so callers check the node first. The offsets are
// added as they stand and must be filled before DeflectionMode is turned on.
ScreenPoint DrawnNodePosition(int16_t node)
{
    if (node < 1 || node > MaxDrawingPoints) return ScreenPoint{};
    ScreenPoint p = Drawing.NodeScreenPos[static_cast<size_t>(node)];
    if (Drawing.DeflectionMode) {
        const ScreenPoint offset = Drawing.DeflectionOffsets[static_cast<size_t>(node)];
        p.x = static_cast<int16_t>(p.x + offset.x);
        p.y = static_cast<int16_t>(p.y + offset.y);
    }
    return p;
}

void MarkUsedNodes()
{
    Drawing.UsedNodes.fill(0);
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ElementEnds ends;
        // The result is ignored on purpose: an element with one bad end is not drawn, but its
        // other end still counts as used.
        ReadElementEnds(e, ends);
        if (IsNode(ends.first)) Drawing.UsedNodes[static_cast<size_t>(ends.first)] = 1;
        if (IsNode(ends.second)) Drawing.UsedNodes[static_cast<size_t>(ends.second)] = 1;
    }
}

void DrawElement(DrawTarget target, int16_t element)
{
    ElementEnds ends;
    if (!ReadElementEnds(element, ends) || !FilterAdmits(ends.family)) return;
    const ScreenPoint a = DrawnNodePosition(ends.first);
    const ScreenPoint b = DrawnNodePosition(ends.second);
    if (target == TargetScreen)
        DrawLine(a.x, a.y, b.x, b.y);
    else
        PlotLine(a.x, PlotterY(a.y), b.x, PlotterY(b.y));
}

// The family filter is not applied, so an element it hides still gives its ends. On false, first
// and second keep their old values.
bool ElementEndPositions(int16_t element, ScreenPoint& first, ScreenPoint& second)
{
    ElementEnds ends;
    if (!ReadElementEnds(element, ends)) return false;
    first = DrawnNodePosition(ends.first);
    second = DrawnNodePosition(ends.second);
    return true;
}

namespace {

// The label of the element in record element, reading number, centred on
// the element's midpoint.
void ElementLabel(DrawTarget target, int16_t element, int16_t number, bool shown)
{
    ElementEnds ends;
    if (!ReadElementEnds(element, ends) || !FilterAdmits(ends.family)) return;
    const std::string text = NumberText(number);
    const ScreenPoint a = DrawnNodePosition(ends.first);
    const ScreenPoint b = DrawnNodePosition(ends.second);
    // Truncated halves of the sums, so the midpoint does not depend on
    // which end is listed first.
    const auto midX = static_cast<int32_t>(std::trunc((a.x + b.x) / 2.0));
    const auto midY = static_cast<int32_t>(std::trunc((a.y + b.y) / 2.0));
    // Half the text width is taken off: with 8-pixel characters, "12" on midpoint 200 starts at
    // 200 - 16 / 2 = 192.
    const auto x = static_cast<int16_t>(midX - ((static_cast<int32_t>(text.size()) * Display.SmallCharWidth) >> 1));
    const auto y = static_cast<int16_t>(midY - (Display.SmallCharHeight >> 1));
    ShowLabel(target, shown, x, y, text);
}

}  // namespace

void DrawElementLabel(DrawTarget target, int16_t element)
{
    ElementLabel(target, element, element, Drawing.ElementLabelsOn);
}

// The position and family come from the record as it stands at the call; number is only the text,
// so an old number can be erased at an element's current place.
void ShowElementNumber(int16_t element, int16_t number, bool shown)
{
    ElementLabel(TargetScreen, element, number, shown);
}

void DrawElementLabels(DrawTarget target)
{
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) DrawElementLabel(target, e);
}

void DrawNodeLabel(DrawTarget target, int16_t node)
{
    if (JobHeader.NodeCount < 1 || !IsNode(node)) return;
    const std::string text = NumberText(node);
    const ScreenPoint p = DrawnNodePosition(node);
    // The text ends 2 pixels left of the node whatever its length: node 12 at x = 100 with 8-pixel
    // characters starts at 100 - 16 - 2 = 82.
    const auto x = static_cast<int16_t>(p.x - Display.SmallCharWidth * static_cast<int>(text.size()) - 2);
    const auto y = static_cast<int16_t>(p.y - Display.SmallCharHeight - 2);
    if (target == TargetScreen) {
        if (Drawing.NodeLabelsOn)
            DrawLabel(x, y, text);
        else
            EraseLabel(x, y, text);
        // On EGA the label calls leave the drawing colour selected, so the
        // mark is painted either way; elsewhere it is drawn or taken off.
        Display.DrawMode = Drawing.NodeLabelsOn ? DrawOr : DrawXor;
        DrawNodeMark(p);
    } else if (Drawing.NodeLabelsOn) {
        PlotLabel(x, PlotterY(y), text);
        PlotCircle(p.x, PlotterY(p.y), 1.0);
    }
}

// Relies on UsedNodes, which DrawStructure does not refresh: after elements change, MarkUsedNodes
// must run first or the labels follow the old elements.
void DrawNodeLabels(DrawTarget target)
{
    for (int16_t n = 1; n <= JobHeader.NodeCount && n <= MaxDrawingPoints; ++n)
        if (Drawing.UsedNodes[static_cast<size_t>(n)]) DrawNodeLabel(target, n);
}

// In perspective the axis directions come from the projected axis points stored after the nodes,
// so ProjectNodes must have run; the flat view uses fixed directions. With 100 nodes the origin is
// point 101 and the axis ends are 102 to 104.
void DrawAxisTriad(DrawTarget target)
{
    const int16_t nodes = JobHeader.NodeCount;
    if (Display.DisplayKind == DisplayCga || nodes < 1) return;
    const int axes = std::min<int>({Profile->AxisPoints, 3, static_cast<int>(Profile->AxisLabels.size())});
    const int origin = nodes + 1;
    const bool perspective = PerspectiveView();
    if (perspective && origin + axes > MaxDrawingPoints) return;

    double vx[3] = {1.0, 0.0, 0.0};
    // Negative because rows grow downwards, and divided by the pixel aspect to even out non-square
    // pixels: an aspect of 1.25 gives 35 / 1.25 = 28 rows.
    double vy[3] = {0.0, -1.0 / Display.PixelAspect, 0.0};
    double factor = AxisSymbolLength;
    if (perspective) {
        const ScreenPoint o = Drawing.NodeScreenPos[static_cast<size_t>(origin)];
        double longest = 0.0;
        for (int k = 0; k < axes; ++k) {
            const ScreenPoint end = Drawing.NodeScreenPos[static_cast<size_t>(origin + 1 + k)];
            vx[k] = static_cast<double>(end.x) - o.x;
            vy[k] = static_cast<double>(end.y) - o.y;
            longest = std::max(longest, std::hypot(vx[k], vy[k]));
        }
        // Scales the longest axis to 35 pixels and keeps the proportions: if it measures 70, the
        // factor is 0.5 and an axis of 40 becomes 20. When every end falls on the origin, the
        // divisor 1 avoids a division by zero.
        factor = AxisSymbolLength / (longest == 0.0 ? 1.0 : longest);
    }

    // The symbol stands in the side panel, left of the drawing window.
    const int16_t savedClipLeft = Display.ClipLeft;
    Display.ClipLeft = 0;
    const auto ox = static_cast<int16_t>(7 * Display.CharWidth);
    const auto oy = static_cast<int16_t>(Display.CharHeight * (Display.LastTextRow - 10));
    for (int k = 0; k < axes; ++k) {
        const auto ex = static_cast<int16_t>(ox + RoundAway(factor * vx[k]));
        const auto ey = static_cast<int16_t>(oy + RoundAway(factor * vy[k]));
        const std::string letter(Profile->AxisLabels[static_cast<size_t>(k)]);
        if (target == TargetScreen) {
            DrawLine(ox, oy, ex, ey);
            DrawLabel(ex, static_cast<int16_t>(ey - Display.SmallCharHeight - 1), letter);
        } else {
            PlotLine(ox, PlotterY(oy), ex, PlotterY(ey));
            PlotLabel(ex, PlotterY(ey) + Display.SmallCharHeight + 1, letter);
        }
    }
    // The clip edge is shared by all drawing, so it must be put back or later lines would run into
    // the side panel.
    Display.ClipLeft = savedClipLeft;
}

void ShowFamilyFilter(DrawTarget target)
{
    // "all" and the padded number are both three characters wide, so a new value covers the old
    // one; the screen row is not among those ClearDrawingArea clears.
    const std::string text =
        "Fam  No = " + (Drawing.FamilyFilter == 0 ? std::string("all") : RightAligned(Drawing.FamilyFilter, 3));
    if (target == TargetScreen)
        WriteText(static_cast<int16_t>(Display.LastTextRow - 5), 1, Cyan, text);
    else
        PlotLabel(15.0, 5.0, text);
}

void ShowCurrentProperty()
{
    WriteText(static_cast<int16_t>(Display.LastTextRow - 4), 1, Cyan,
              "Prop No = " + RightAligned(Drawing.CurrentProperty, 3));
}

void ClearDrawingArea()
{
    const int16_t lastRow = Display.LastTextRow;
    ClearBox(3, 16, static_cast<int16_t>(lastRow - 1), static_cast<int16_t>(Display.LastTextColumn - 1), 0);
    // This box takes in the property row, so ShowCurrentProperty has to be called again after
    // DrawStructure, as the sketch does.
    ClearBox(static_cast<int16_t>(lastRow - 4), 1, static_cast<int16_t>(lastRow - 1), 13, 0);
    if (Display.DisplayKind != DisplayCga)
        ClearBox(static_cast<int16_t>(lastRow - 16), 1, static_cast<int16_t>(lastRow - 7), 13, 0);
}

void DrawStructure(DrawTarget target)
{
    // Must come before any drawing, or DrawnNodePosition would still add the deflection offsets.
    Drawing.DeflectionMode = false;
    if (target == TargetScreen) ClearDrawingArea();
    // Tested after the clearing, so a job without nodes leaves an empty window instead of the
    // previous picture.
    if (JobHeader.NodeCount < 1) return;
    DrawAxisTriad(target);
    ShowFamilyFilter(target);
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) DrawElement(target, e);
    if (Drawing.NodeLabelsOn) DrawNodeLabels(target);
    if (Drawing.ElementLabelsOn) DrawElementLabels(target);
}
