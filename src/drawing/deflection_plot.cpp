// The deflected shape: every element drawn between its two displaced node
// positions, the undeformed structure left out. The largest displacement of
// the combination is drawn as 1/25 of the model diagonal (DeflectionScale).
#include <cmath>
#include <string>

#include "combine/combination_state.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "devices/display.h"
#include "drawing/diagram_frame.h"
#include "drawing/result_diagrams.h"
#include "drawing/result_sets.h"
#include "drawing/structure_drawing.h"
#include "drawing/view_math.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

namespace {

// Keeps a node number inside the fixed drawing tables, which hold entries up to MaxDrawingPoints
// even if the job has more nodes. As the loop condition below, it stops at the smaller of the two
// limits.
bool IsDrawnNode(int16_t node)
{
    return node >= 1 && node <= JobHeader.NodeCount && node <= MaxDrawingPoints;
}

}  // namespace

// Returns the zero offset when DeflectionMode is off or the node is not drawable, so a caller can
// add the result to a node position without testing first.
ScreenPoint DeflectionOffset(int16_t node, DiagramSet set)
{
    if (!Drawing.DeflectionMode || !IsDrawnNode(node)) return ScreenPoint{};
    const double m = Results.DeflectionScale;
    const double u1 = NodeComponent(set, node, 1);
    // A component the profile's nodes do not have counts as zero and is never asked for.
    const double u2 = Profile->DofPerNode >= 2 ? NodeComponent(set, node, 2) : 0.0;
    const double u3 = Profile->DofPerNode >= 3 ? NodeComponent(set, node, 3) : 0.0;
    // Displacement times DeflectionScale times view scale gives pixels: 0.02 with a scale of 50
    // and ViewScaleX of 10 moves the node 10 pixels.
    const double sx = JobHeader.ViewScaleX * m;
    const double sy = JobHeader.ViewScaleY * m;
    ScreenPoint offset;
    switch (Profile->Deflection) {
    case DeflectionRule::Spatial: {
        // The same turn as the node positions; the perspective divisor is
        // not applied to the offsets.
        const double c = std::cos(JobHeader.ViewAngle), s = std::sin(JobHeader.ViewAngle);
        offset.x = static_cast<int16_t>(RoundAway((u1 * c - u2 * s) * sx));
        // Screen y grows downwards, so an upward displacement needs a negative offset; the other
        // two rules negate y likewise.
        offset.y = static_cast<int16_t>(-RoundAway(u3 * sy));
        break;
    }
    // The single component is drawn vertically and x stays zero.
    case DeflectionRule::OutOfPlane:
        offset.y = static_cast<int16_t>(-RoundAway(u1 * sy));
        break;
    case DeflectionRule::InPlane:
        offset.x = static_cast<int16_t>(RoundAway(u1 * sx));
        offset.y = static_cast<int16_t>(-RoundAway(u2 * sy));
        break;
    }
    return offset;
}

// The number a label shows: the unscaled size of the displacement, without sign, whatever
// DeflectionMode says. Spatial components 3, 4 and 0 give 5.
double DeflectionValue(int16_t node, DiagramSet set)
{
    const double u1 = NodeComponent(set, node, 1);
    switch (Profile->Deflection) {
    case DeflectionRule::Spatial: {
        const double u2 = NodeComponent(set, node, 2), u3 = NodeComponent(set, node, 3);
        return std::sqrt(u1 * u1 + u2 * u2 + u3 * u3);
    }
    case DeflectionRule::OutOfPlane: return std::fabs(u1);
    case DeflectionRule::InPlane: return std::hypot(u1, NodeComponent(set, node, 2));
    }
    return 0.0;
}

void FillDeflectionOffsets()
{
    // Clearing the whole table first leaves zero, not an old offset, in entries past the last
    // drawn node.
    Drawing.DeflectionOffsets.fill(ScreenPoint{});
    for (int16_t n = 1; IsDrawnNode(n); ++n)
        Drawing.DeflectionOffsets[static_cast<size_t>(n)] = DeflectionOffset(n, FirstSet);
}

// Also run alone from the picture menu after the value labels are toggled, so it sets the mode
// itself; otherwise every offset would be zero. ShowLabel gets the toggle, and the positions come
// out the same for on and off while the view is unchanged.
void DrawDeflectionLabels(DrawTarget target)
{
    Drawing.DeflectionMode = true;
    for (int16_t n = 1; IsDrawnNode(n); ++n) {
        if (!Drawing.UsedNodes[static_cast<size_t>(n)]) continue;
        const ScreenPoint p = Drawing.NodeScreenPos[static_cast<size_t>(n)];
        for (int k = 1; k <= SetsToDraw(); ++k) {
            const auto set = static_cast<DiagramSet>(k);
            const ScreenPoint offset = DeflectionOffset(n, set);
            const std::string text = StrFixed(DeflectionValue(n, set), 9, 3);
            // Four character widths to the left roughly centre the nine-character number under the
            // displaced node. With p.x 100, offset 3 and width 6 the label starts at 79.
            const auto x = static_cast<int16_t>(p.x + offset.x - 4 * Display.SmallCharWidth);
            const auto y = static_cast<int16_t>(p.y + offset.y + 5);
            ShowLabel(target, Drawing.ValueLabelsOn, x, y, text);
        }
    }
}

void DrawDeflectionPlot(DrawTarget target)
{
    Drawing.DeflectionMode = true;
    StartDiagram(target, std::string(DeflectionsTitle));
    // Must follow the mode switch, which DeflectionOffset tests, and precede the elements.
    // Refilling for each picture picks up a changed view scale or angle.
    FillDeflectionOffsets();
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) DrawElement(target, e);
    if (Drawing.ValueLabelsOn) DrawDeflectionLabels(target);
    if (Drawing.NodeLabelsOn) DrawNodeLabels(target);
    if (Drawing.ElementLabelsOn) DrawElementLabels(target);
}
