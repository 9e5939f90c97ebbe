// The results on the structure: the deflected shape over the undeformed
// structure, and the diagram of one end-force component on every member,
// an envelope's maxima and minima both, the largest values labelled.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "companion/draw/member_stations.h"
#include "companion/draw/picture.h"

namespace picture {

namespace {

// Values this small beside the largest are the solution's rounding, not a
// result worth a label.
constexpr double Negligible = 1e-6;

Colour SetColour(const Picture& p, size_t set)
{
    return p.Results->Envelope && set == 1 ? MinimumColour : MaximumColour;
}

std::string SetName(const Picture& p, size_t set)
{
    return p.Results->Envelope ? (set == 0 ? " max" : " min") : "";
}

// A scale of three significant figures, so that the one printed is the
// one drawn.
double Rounded(double x)
{
    if (!(x > 0) || !std::isfinite(x)) return 0;
    const double power = std::pow(10.0, std::floor(std::log10(x)) - 2);
    return std::round(x / power) * power;
}

Vector3 Along(const LargeModel& model, const CheckedElement& e, double at)
{
    const Vector3 a = NodePosition(model, e.Nodes[1]), b = NodePosition(model, e.Nodes[2]);
    return Plus(a, Times(Minus(b, a), at));
}

void Note(Picture& p, const std::string& text)
{
    p.Out.Text({p.Area.Left, p.Area.Top + p.SmallTextSize()}, text, TextStyle{Black, p.SmallTextSize()});
}

struct Labelled {
    double Size;
    size_t Set;
    int32_t Item;   // node or element
    int End;
};

// The count largest, the first of equals kept.
std::vector<Labelled> Largest(std::vector<Labelled> all, int count)
{
    const size_t n = std::min(all.size(), static_cast<size_t>(std::max(count, 0)));
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end(),
                      [](const Labelled& a, const Labelled& b) { return a.Size > b.Size; });
    all.resize(n);
    return all;
}

// The direction the diagram of a component stands out of a member in:
// the local axis of the plane the component acts in (z for Fx, Fz, Mx and
// My, y for Fy and Mz), its picture on the sheet; across the member on the
// sheet where that axis points at the eye.
SheetPoint DiagramSide(const Picture& p, const MemberAxes& axes, const std::string& name, SheetPoint a, SheetPoint b)
{
    const bool alongY = p.Model.Profile->Deflection == DeflectionRule::Spatial &&
                        ((name[0] == 'F' && name.back() == 'y') || (name[0] == 'M' && name.back() == 'z'));
    const SheetPoint side = p.View.Along(alongY ? axes.Y : axes.Z);
    if (std::hypot(side.x, side.y) > 0.1 * p.View.Scale()) return UnitOf(side);
    const SheetPoint member = UnitOf({b.x - a.x, b.y - a.y});
    return {member.y, -member.x};
}

}  // namespace

void DrawDeflectedShape(Picture& p)
{
    const LargeModel& model = p.Model;
    const size_t nodes = model.Nodes.size(), perNode = model.Profile->DofPerNode;
    double largest = 0;
    for (const ResultSet& set : p.Results->Sets)
        for (size_t n = 0; n < nodes && (n + 1) * perNode <= set.Displacements.size(); ++n)
            largest = std::max(largest, Length(NodeTranslation(*model.Profile, &set.Displacements[n * perNode])));
    const double magnify = largest > 0 ? Rounded(p.Reach() / (p.View.Scale() * largest)) : 0;
    Note(p, largest > 0 ? "Deflections drawn " + ValueText(magnify) + " times their size; largest " + ValueText(largest) +
                              " " + LengthUnit(model) +
                              ". Straight between the member ends: no results along the members yet."
                        : "No node moves in these results.");
    for (size_t s = 0; s < p.Results->Sets.size(); ++s) {
        const ResultSet& set = p.Results->Sets[s];
        const Stroke stroke{SetColour(p, s), p.LineWidth() * 1.2};
        for (size_t e = 0; e < model.Elements.size(); ++e) {
            const auto element = static_cast<int32_t>(e + 1);
            const MemberLine line = MemberResultLine(model, set, element, 0);
            std::vector<SheetPoint> points;
            for (const MemberStation& station : line.Stations)
                points.push_back(p.At(Plus(Along(model, model.Elements[e], station.At), Times(station.Translation, magnify))));
            p.Out.BeginGroup("deflected", "element " + std::to_string(element) + SetName(p, s));
            p.Out.Polyline(points, stroke);
            p.Out.EndGroup();
        }
    }
    std::vector<Labelled> all;
    for (size_t s = 0; s < p.Results->Sets.size(); ++s)
        for (size_t n = 0; n < nodes && (n + 1) * perNode <= p.Results->Sets[s].Displacements.size(); ++n) {
            const double size = Length(NodeTranslation(*model.Profile, &p.Results->Sets[s].Displacements[n * perNode]));
            if (size > Negligible * largest) all.push_back({size, s, static_cast<int32_t>(n + 1), 0});
        }
    for (const Labelled& l : Largest(all, p.Options.ValueLabels)) {
        const ResultSet& set = p.Results->Sets[l.Set];
        const Vector3 moved = Times(NodeTranslation(*model.Profile, &set.Displacements[static_cast<size_t>(l.Item - 1) * perNode]), magnify);
        const SheetPoint at = p.At(Plus(NodePosition(model, l.Item), moved));
        p.Out.BeginGroup("value", "node " + std::to_string(l.Item) + SetName(p, l.Set));
        p.Out.Text({at.x + 3 * p.Unit, at.y - 3 * p.Unit}, ValueText(l.Size) + " " + LengthUnit(model),
                   TextStyle{SetColour(p, l.Set), p.SmallTextSize()});
        p.Out.EndGroup();
    }
}

void DrawDiagram(Picture& p, int component)
{
    const LargeModel& model = p.Model;
    const std::string name = DiagramComponents(*model.Profile)[static_cast<size_t>(component - 1)];
    const std::string unit = name[0] == 'M' ? MomentUnit(model) : ForceUnit(model);
    std::vector<std::vector<MemberLine>> lines(p.Results->Sets.size());
    double largest = 0;
    for (size_t s = 0; s < p.Results->Sets.size(); ++s)
        for (size_t e = 0; e < model.Elements.size(); ++e) {
            lines[s].push_back(MemberResultLine(model, p.Results->Sets[s], static_cast<int32_t>(e + 1), component));
            for (const MemberStation& station : lines[s].back().Stations) largest = std::max(largest, std::fabs(station.Value));
        }
    const double scale = largest > 0 ? p.Reach() / largest : 0;
    Note(p, "Diagram of " + name + " in " + unit + ": end 1 as the results give it, end 2 with its sign reversed, "
                                                 "positive towards the member's local " +
                (p.Model.Profile->Deflection == DeflectionRule::Spatial &&
                         ((name[0] == 'F' && name.back() == 'y') || (name[0] == 'M' && name.back() == 'z'))
                     ? "y"
                     : "z") +
                "; straight between the ends: no results along the members yet." +
                (p.Results->Envelope ? " Red the maxima, blue the minima." : ""));
    std::vector<Labelled> all;
    std::vector<SheetPoint> sides(model.Elements.size());
    for (size_t s = 0; s < lines.size(); ++s) {
        const Colour colour = SetColour(p, s);
        for (size_t e = 0; e < model.Elements.size(); ++e) {
            const CheckedElement& element = model.Elements[e];
            const MemberLine& line = lines[s][e];
            const SheetPoint a = p.At(NodePosition(model, element.Nodes[1])), b = p.At(NodePosition(model, element.Nodes[2]));
            const SheetPoint side = DiagramSide(p, MemberAxesOf(model, static_cast<int32_t>(e + 1)), name, a, b);
            std::vector<SheetPoint> outline;
            for (const MemberStation& station : line.Stations)
                outline.push_back(Offset(p.At(Along(model, element, station.At)), side, station.Value * scale));
            std::vector<SheetPoint> shape = outline;
            shape.push_back(b);
            shape.push_back(a);
            p.Out.BeginGroup("diagram", "element " + std::to_string(e + 1) + SetName(p, s));
            p.Out.Polygon(shape, colour, 0.12, Stroke{colour, 0});
            std::vector<SheetPoint> drawn{a};
            drawn.insert(drawn.end(), outline.begin(), outline.end());
            drawn.push_back(b);
            p.Out.Polyline(drawn, Stroke{colour, p.LineWidth()});
            p.Out.EndGroup();
            for (size_t i = 0; i < line.Stations.size(); ++i)
                if (std::fabs(line.Stations[i].Value) > Negligible * largest && (i == 0 || i + 1 == line.Stations.size()))
                    all.push_back({std::fabs(line.Stations[i].Value), s, static_cast<int32_t>(e + 1), i == 0 ? 1 : 2});
            sides[e] = side;
        }
    }
    for (const Labelled& l : Largest(all, p.Options.ValueLabels)) {
        const CheckedElement& element = model.Elements[static_cast<size_t>(l.Item - 1)];
        const MemberLine& line = lines[l.Set][static_cast<size_t>(l.Item - 1)];
        const MemberStation& station = l.End == 1 ? line.Stations.front() : line.Stations.back();
        const SheetPoint side = sides[static_cast<size_t>(l.Item - 1)];
        // Beside the diagram's corner, a little way into the member so that
        // the labels of two members meeting at a node stand apart.
        const SheetPoint a = p.At(NodePosition(model, element.Nodes[1])), b = p.At(NodePosition(model, element.Nodes[2]));
        const SheetPoint inward = UnitOf(l.End == 1 ? SheetPoint{b.x - a.x, b.y - a.y} : SheetPoint{a.x - b.x, a.y - b.y});
        const double sign = station.Value < 0 ? -1 : 1;
        SheetPoint at = Offset(p.At(Along(model, element, station.At)), side, station.Value * scale + sign * 5 * p.Unit);
        at = Offset(at, inward, 3 * p.Unit);
        // Away from the diagram where it stands out sideways; otherwise along
        // the member, away from the node.
        const double outward = side.x * sign;
        const TextAnchor anchor = std::fabs(outward) > 0.3 ? (outward > 0 ? TextAnchor::Start : TextAnchor::End)
                                  : std::fabs(inward.x) < 0.3 ? TextAnchor::Middle
                                  : inward.x > 0             ? TextAnchor::Start
                                                             : TextAnchor::End;
        p.Out.BeginGroup("value", "element " + std::to_string(l.Item) + " end " + std::to_string(l.End) + SetName(p, l.Set));
        p.Out.Text({at.x, at.y + p.SmallTextSize() * 0.35}, ValueText(station.Value) + " " + unit,
                   TextStyle{SetColour(p, l.Set), p.SmallTextSize(), anchor});
        p.Out.EndGroup();
    }
}

}  // namespace picture
