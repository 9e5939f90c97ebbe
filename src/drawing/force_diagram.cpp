// The force diagram: one end-force component drawn square off every element,
// a positive value on the side the element's screen direction turned a
// quarter turn anticlockwise points to, the second end's value with its sign
// reversed so that the diagram shows the internal force along the element.
// The largest value of the component is drawn 1/10 of the model diagonal off
// the element (ForceScale).
#include <cmath>
#include <string>

#include "combine/combination_state.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "devices/display.h"
#include "devices/plotter.h"
#include "devices/primitives.h"
#include "drawing/diagram_frame.h"
#include "drawing/result_diagrams.h"
#include "drawing/result_sets.h"
#include "drawing/structure_drawing.h"
#include "drawing/view_math.h"
#include "job/job_header.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "profiles/profiles.h"

namespace {

constexpr int LabelRise = 7;   // pixels between a diagram corner and its value label

ScreenPoint Shifted(ScreenPoint p, ScreenPoint by)
{
    return ScreenPoint{static_cast<int16_t>(p.x + by.x), static_cast<int16_t>(p.y + by.y)};
}

void Line(DrawTarget target, ScreenPoint a, ScreenPoint b)
{
    if (target == TargetScreen)
        DrawLine(a.x, a.y, b.x, b.y);
    else
        PlotLine(a.x, PlotterY(a.y), b.x, PlotterY(b.y));
}

}  // namespace

std::string ForceComponentName()
{
    const size_t k = ShownForceComponent();
    return k >= 1 && k <= Profile->ForceHeadings.size() ? std::string(Profile->ForceHeadings[k - 1]) : std::string();
}

void ChangeForceComponent(int16_t row)
{
    // The pin types have no question: the picture keeps the axial force.
    if (Profile->ForcePrompt.empty()) return;
    std::string answer;
    Prompt(0, row, 1, std::string(Profile->ForcePrompt), answer);
    // An answer outside 1..F (an empty one reads as 0) or ESC keeps the
    // component shown.
    if (Screen.LastKey == KeyEsc) return;
    int16_t k = 0;
    if (ValInteger(answer, k) == 0 && k >= 1 && k <= Profile->ForcesPerEnd)
        Drawing.ForceComponent = static_cast<uint8_t>(k);
}

uint8_t ShownForceComponent()
{
    const uint8_t k = Drawing.ForceComponent;
    return k >= 1 && k <= Profile->ForcesPerEnd ? k : Profile->InitialForceComponent;
}

ForceOffsets ElementForceOffsets(int16_t element, DiagramSet set)
{
    ForceOffsets result;
    ElementEnds ends;
    if (!ReadElementEnds(element, ends)) return result;
    const ScreenPoint p1 = Drawing.NodeScreenPos[static_cast<size_t>(ends.first)];
    const ScreenPoint p2 = Drawing.NodeScreenPos[static_cast<size_t>(ends.second)];
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dv = static_cast<double>(p1.y) - p2.y;
    const double length = std::sqrt(dv * dv + dx * dx);
    const uint8_t k = ShownForceComponent();
    // An element of zero length on the screen has no direction to stand off.
    double a = 0.0, b = 0.0;
    if (length != 0.0) {
        const double scale = Results.ForceScale[k];
        b = (scale * JobHeader.ViewScaleY * dx) / (1.2 * length);
        a = (scale * JobHeader.ViewScaleX * dv) / length;
    }
    result.value1 = EndForce(set, element, 1, k);
    result.value2 = -EndForce(set, element, 2, k);
    result.end1 = ScreenPoint{static_cast<int16_t>(-RoundAway(result.value1 * a)),
                              static_cast<int16_t>(-RoundAway(result.value1 * b))};
    result.end2 = ScreenPoint{static_cast<int16_t>(-RoundAway(result.value2 * a)),
                              static_cast<int16_t>(-RoundAway(result.value2 * b))};
    return result;
}

void DrawForceLabels(DrawTarget target)
{
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ElementEnds ends;
        if (!ReadElementEnds(e, ends) || !FilterAdmits(ends.family)) continue;
        const ScreenPoint p1 = Drawing.NodeScreenPos[static_cast<size_t>(ends.first)];
        for (int s = 1; s <= SetsToDraw(); ++s) {
            const ForceOffsets offsets = ElementForceOffsets(e, static_cast<DiagramSet>(s));
            const std::string text = StrFixed(offsets.value1, 9, 3);
            const auto x = static_cast<int16_t>(p1.x + offsets.end1.x - 6 * Display.SmallCharWidth);
            const int rise = offsets.value1 >= 0.0 ? -LabelRise : LabelRise;
            const auto y = static_cast<int16_t>(p1.y + offsets.end1.y + rise);
            ShowLabel(target, Drawing.ValueLabelsOn, x, y, text);
        }
    }
}

void DrawForceDiagram(DrawTarget target)
{
    Drawing.DeflectionMode = false;
    StartDiagram(target, ForceComponentName());
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ElementEnds ends;
        if (!ReadElementEnds(e, ends) || !FilterAdmits(ends.family)) continue;
        DrawElement(target, e);
        const ScreenPoint p1 = Drawing.NodeScreenPos[static_cast<size_t>(ends.first)];
        const ScreenPoint p2 = Drawing.NodeScreenPos[static_cast<size_t>(ends.second)];
        Display.DrawColour = Red;
        for (int s = 1; s <= SetsToDraw(); ++s) {
            const ForceOffsets offsets = ElementForceOffsets(e, static_cast<DiagramSet>(s));
            const ScreenPoint q1 = Shifted(p1, offsets.end1);
            const ScreenPoint q2 = Shifted(p2, offsets.end2);
            Line(target, p2, q2);
            Line(target, q2, q1);
            Line(target, q1, p1);
        }
        Display.DrawColour = Cyan;
    }
    if (Drawing.ValueLabelsOn) DrawForceLabels(target);
    if (Drawing.NodeLabelsOn) DrawNodeLabels(target);
    if (Drawing.ElementLabelsOn) DrawElementLabels(target);
}
