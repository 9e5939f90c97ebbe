// The loads of one load case: node forces as arrows onto the node, node
// moments as turning arrows (plane types) or double-headed vectors, member
// loads as rows of arrows over the length they cover, each with its size
// (the arrows give the sense).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "analysis/fixed_end_forces.h"
#include "companion/draw/picture.h"

namespace picture {

namespace {

constexpr double PointLoadLength = 1.0E-10;   // what a point load's shape spans
// Past this many loads in a case each value is written once: thousands of
// equal labels would only hide the structure.
constexpr size_t EveryLabelLimit = 200;

// The values written so far, when each is written once.
struct LoadLabels {
    bool OncePerValue = false;
    std::set<std::string> Written;
};

void Label(Picture& p, LoadLabels& labels, SheetPoint at, const std::string& text, const TextStyle& style)
{
    if (labels.OncePerValue && !labels.Written.insert(text).second) return;
    p.Out.Text({at.x, at.y + p.SmallTextSize() * 0.35}, text, style);
}

SheetPoint OnSheet(const Picture& p, const Vector3& d) { return UnitOf(p.View.Along(d)); }

// The intensity of a shape at x along the member.
double IntensityAt(const LoadShape& s, double x)
{
    if (x < s.a || x > s.a + s.b + s.c) return 0;
    if (x <= s.a + s.b) return s.b > 0 ? s.w1 + (s.w2 - s.w1) * (x - s.a) / s.b : s.w1;
    return s.c > 0 ? s.w2 + (s.w3 - s.w2) * (x - s.a - s.b) / s.c : s.w2;
}

bool PointLoad(const LoadShape& s) { return s.b == PointLoadLength && s.c == 0; }

void MemberLoad(Picture& p, LoadLabels& labels, const LargeElementLoad& load, const LoadShape& shape, double largest,
                size_t row)
{
    const CheckedElement& element = p.Model.Elements[static_cast<size_t>(load.Element - 1)];
    const MemberAxes axes = MemberAxesOf(p.Model, load.Element);
    const Vector3 start = NodePosition(p.Model, element.Nodes[1]);
    const SheetPoint push = OnSheet(p, LoadDirection(*p.Model.Profile, axes, load.Load));
    const TextStyle label{LoadColour, p.SmallTextSize(), TextAnchor::Middle};
    const double width = 0.6 * p.Unit, head = 3.5 * p.Unit;
    const auto pointAt = [&](double x) { return p.At(Plus(start, Times(axes.X, x))); };
    p.Out.BeginGroup("load", "element " + std::to_string(load.Element) + " row " + std::to_string(row));
    if (PointLoad(shape)) {
        const double value = load.Load.q[0];
        const SheetPoint at = pointAt(shape.a), toward = value < 0 ? SheetPoint{-push.x, -push.y} : push;
        const SheetPoint tail = Offset(at, toward, -p.Reach());
        Arrow(p, tail, at, LoadColour, width * 1.4, head * 1.2);
        const SheetPoint text = Offset(tail, toward, -p.SmallTextSize() * 0.9);
        Label(p, labels, text, ValueText(std::fabs(value)) + " " + ForceUnit(p.Model), label);
        p.Out.EndGroup();
        return;
    }
    const double from = std::max(shape.a, 0.0), to = std::min(shape.a + shape.b + shape.c, axes.Length);
    const SheetPoint a = pointAt(from), b = pointAt(to);
    const int arrows = std::clamp(static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (9 * p.Unit)), 2, 24);
    std::vector<SheetPoint> tails;
    for (int i = 0; i <= arrows; ++i) {
        const double x = from + (to - from) * i / arrows, w = IntensityAt(shape, x);
        const SheetPoint at = pointAt(x);
        const SheetPoint tail = Offset(at, push, -p.Reach() * w / largest);
        tails.push_back(tail);
        if (std::fabs(w) > 1e-12 * largest) Arrow(p, tail, at, LoadColour, width, head);
    }
    p.Out.Polyline(tails, Stroke{LoadColour, width});
    // The intensity at each end of each straight piece, once where two meet.
    std::vector<std::pair<double, double>> marks = {{from, shape.w1}, {std::min(shape.a + shape.b, to), shape.w2}};
    if (shape.c > 0) marks.emplace_back(to, shape.w3);
    double shown = HUGE_VAL;
    for (const auto& [x, w] : marks) {
        if (w == shown) continue;
        shown = w;
        const SheetPoint at = Offset(pointAt(x), push, -p.Reach() * w / largest - p.SmallTextSize() * 0.9 * (w < 0 ? -1 : 1));
        Label(p, labels, at, ValueText(std::fabs(w)) + " " + IntensityUnit(p.Model), label);
    }
    p.Out.EndGroup();
}

void NodeLoad(Picture& p, LoadLabels& labels, const LargeNodeLoad& load)
{
    const StructureTypeProfile& profile = *p.Model.Profile;
    const SheetPoint node = p.At(NodePosition(p.Model, load.Node));
    const TextStyle label{LoadColour, p.SmallTextSize(), TextAnchor::Middle};
    const double width = 0.9 * p.Unit, head = 4.5 * p.Unit, length = p.Reach() * 0.9;
    for (int j = 1; j <= profile.DofPerNode && j <= NodeDofLimit; ++j) {
        const double value = load.Values[static_cast<size_t>(j)];
        if (value == 0) continue;
        const Freedom f = FreedomOf(profile, j);
        Vector3 axis{};
        axis[static_cast<size_t>(f.Axis)] = value < 0 ? -1 : 1;
        const SheetPoint toward = OnSheet(p, axis);
        const std::string name = std::string(f.Rotation ? "M" : "F") + static_cast<char>('x' + f.Axis);
        p.Out.BeginGroup("load", "node " + std::to_string(load.Node) + " " + name);
        SheetPoint text;
        std::string unit = ForceUnit(p.Model);
        if (!f.Rotation) {
            const SheetPoint tail = Offset(node, toward, -length);
            Arrow(p, tail, node, LoadColour, width, head);
            text = Offset(tail, toward, -p.SmallTextSize() * 0.9);
        } else if (profile.Deflection == DeflectionRule::InPlane) {
            // About y, which points into the sheet: a positive moment turns
            // clockwise as seen.
            unit = MomentUnit(p.Model);
            const double r = 9 * p.Unit, sense = value > 0 ? -1 : 1;
            std::vector<SheetPoint> arc;
            for (int i = 0; i <= 24; ++i) {
                const double angle = M_PI * 0.75 + sense * 1.5 * M_PI * i / 24;
                arc.push_back({node.x + r * std::cos(angle), node.y - r * std::sin(angle)});
            }
            p.Out.Polyline(arc, Stroke{LoadColour, width});
            const SheetPoint end = arc.back(), before = arc[arc.size() - 3];
            Arrow(p, before, end, LoadColour, width, head);
            text = {node.x, node.y - r - p.SmallTextSize() * 0.8};
        } else {
            // A moment vector: a double-headed arrow along its axis.
            unit = MomentUnit(p.Model);
            const SheetPoint tip = Offset(node, toward, length);
            Arrow(p, node, tip, LoadColour, width, head);
            Arrow(p, node, Offset(tip, toward, -head * 0.8), LoadColour, width, head);
            text = Offset(tip, toward, p.SmallTextSize() * 0.9);
        }
        Label(p, labels, text, ValueText(std::fabs(value)) + " " + unit, label);
        p.Out.EndGroup();
    }
}

}  // namespace

void DrawLoads(Picture& p, int loadCase)
{
    if (loadCase == 1) {
        p.Out.Text({p.Area.Left, p.Area.Top + p.SmallTextSize()},
                   "Load case 1 is the self weight: each member's density times its area, along global -z.",
                   TextStyle{LoadColour, p.SmallTextSize()});
        return;
    }
    if (loadCase < 2 || loadCase > LoadCaseLimit) return;
    const auto& memberLoads = p.Model.ElementLoads[static_cast<size_t>(loadCase)];
    const LoadShapeRules& rules = FormulationOf(p.Model.Profile->Element).LoadRules;
    std::vector<LoadShape> shapes;
    double largest = 0;
    for (const LargeElementLoad& load : memberLoads) {
        const bool known = load.Element >= 1 && static_cast<size_t>(load.Element) <= p.Model.Elements.size();
        shapes.push_back(known ? LoadShapeOf(load.Load, MemberAxesOf(p.Model, load.Element).Length, rules) : LoadShape{});
        if (known && !PointLoad(shapes.back()))
            largest = std::max({largest, std::fabs(shapes.back().w1), std::fabs(shapes.back().w2), std::fabs(shapes.back().w3)});
    }
    const auto& nodeLoads = p.Model.NodeLoads[static_cast<size_t>(loadCase)];
    LoadLabels labels;
    labels.OncePerValue = memberLoads.size() + nodeLoads.size() > EveryLabelLimit;
    if (labels.OncePerValue)
        p.Out.Text({p.Area.Left, p.Area.Top + p.SmallTextSize()},
                   std::to_string(memberLoads.size() + nodeLoads.size()) + " loads: each value is written once.",
                   TextStyle{LoadColour, p.SmallTextSize()});
    for (size_t r = 0; r < memberLoads.size(); ++r) {
        const LargeElementLoad& load = memberLoads[r];
        if (load.Element < 1 || static_cast<size_t>(load.Element) > p.Model.Elements.size()) continue;
        if (!PointLoad(shapes[r]) && largest == 0) continue;
        MemberLoad(p, labels, load, shapes[r], largest, r + 1);
    }
    for (const LargeNodeLoad& load : nodeLoads)
        if (load.Node >= 1 && static_cast<size_t>(load.Node) <= p.Model.Nodes.size()) NodeLoad(p, labels, load);
}

}  // namespace picture
