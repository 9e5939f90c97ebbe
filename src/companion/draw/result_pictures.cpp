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

// The note on how the members' results are drawn.
std::string CurveNote(bool straight)
{
    return straight ? " Straight between the member ends: the results hold no values along the members."
                    : " Curves through the values along the members.";
}

bool AnyStraight(const Picture& p)
{
    for (const ResultSet& set : p.Results->Sets)
        if (set.Along.size() != p.Model.Elements.size()) return true;
    return false;
}

// A distance from node 1 for a label: "at 3 m".
std::string Position(const Picture& p, const CheckedElement& element, double at)
{
    const double length = Length(Minus(NodePosition(p.Model, element.Nodes[2]), NodePosition(p.Model, element.Nodes[1])));
    return " at " + ValueText(at * length) + " " + LengthUnit(p.Model);
}

// Where a member's station is on the sheet, moved by its translation
// magnified.
SheetPoint Moved(const Picture& p, const CheckedElement& element, const MemberStation& station, double magnify)
{
    return p.At(Plus(Along(p.Model, element, station.At), Times(station.Translation, magnify)));
}

}  // namespace

void DrawDeflectedShape(Picture& p)
{
    const LargeModel& model = p.Model;
    const size_t nodes = model.Nodes.size(), perNode = model.Profile->DofPerNode;
    double largest = 0;
    for (const ResultSet& set : p.Results->Sets) {
        for (size_t n = 0; n < nodes && (n + 1) * perNode <= set.Displacements.size(); ++n)
            largest = std::max(largest, Length(NodeTranslation(*model.Profile, &set.Displacements[n * perNode])));
        for (size_t e = 0; e < set.Along.size() && e < model.Elements.size(); ++e)
            for (const MemberStation& station : MemberResultLine(model, set, static_cast<int32_t>(e + 1), 0).Stations)
                largest = std::max(largest, Length(station.Translation));
    }
    const double magnify = largest > 0 ? Rounded(p.Reach() / (p.View.Scale() * largest)) : 0;
    Note(p, largest > 0 ? "Deflections drawn " + ValueText(magnify) + " times their size; largest " + ValueText(largest) +
                              " " + LengthUnit(model) + "." + CurveNote(AnyStraight(p))
                        : "No node moves in these results.");
    // The nodes' movements, and each member's largest in its span where it
    // exceeds both its ends'.
    std::vector<Labelled> all;
    std::vector<std::vector<MemberStation>> peaks(p.Results->Sets.size());
    for (size_t s = 0; s < p.Results->Sets.size(); ++s) {
        const ResultSet& set = p.Results->Sets[s];
        const Stroke stroke{SetColour(p, s), p.LineWidth() * 1.2};
        for (size_t e = 0; e < model.Elements.size(); ++e) {
            const auto element = static_cast<int32_t>(e + 1);
            const MemberLine line = MemberResultLine(model, set, element, 0);
            std::vector<SheetPoint> points;
            size_t peak = 0;
            for (size_t i = 0; i < line.Stations.size(); ++i) {
                points.push_back(Moved(p, model.Elements[e], line.Stations[i], magnify));
                if (Length(line.Stations[i].Translation) > Length(line.Stations[peak].Translation)) peak = i;
            }
            p.Out.BeginGroup("deflected", "element " + std::to_string(element) + SetName(p, s));
            p.Out.Polyline(points, stroke);
            p.Out.EndGroup();
            const double size = Length(line.Stations[peak].Translation);
            const double ends = std::max(Length(line.Stations.front().Translation), Length(line.Stations.back().Translation));
            if (peak > 0 && peak + 1 < line.Stations.size() && size > ends * (1 + 1e-9) && size > Negligible * largest) {
                all.push_back({size, s, element, -static_cast<int>(peaks[s].size()) - 1});
                peaks[s].push_back(line.Stations[peak]);
            }
        }
    }
    for (size_t s = 0; s < p.Results->Sets.size(); ++s)
        for (size_t n = 0; n < nodes && (n + 1) * perNode <= p.Results->Sets[s].Displacements.size(); ++n) {
            const double size = Length(NodeTranslation(*model.Profile, &p.Results->Sets[s].Displacements[n * perNode]));
            if (size > Negligible * largest) all.push_back({size, s, static_cast<int32_t>(n + 1), 0});
        }
    for (const Labelled& l : Largest(all, p.Options.ValueLabels)) {
        const ResultSet& set = p.Results->Sets[l.Set];
        SheetPoint at{};
        std::string text = ValueText(l.Size) + " " + LengthUnit(model);
        if (l.End < 0) {
            // In the span of element l.Item.
            const CheckedElement& element = model.Elements[static_cast<size_t>(l.Item - 1)];
            const MemberStation& station = peaks[l.Set][static_cast<size_t>(-l.End - 1)];
            at = Moved(p, element, station, magnify);
            text += Position(p, element, station.At);
            p.Out.BeginGroup("value", "element " + std::to_string(l.Item) + SetName(p, l.Set));
        } else {
            const Vector3 moved = Times(NodeTranslation(*model.Profile, &set.Displacements[static_cast<size_t>(l.Item - 1) * perNode]), magnify);
            at = p.At(Plus(NodePosition(model, l.Item), moved));
            p.Out.BeginGroup("value", "node " + std::to_string(l.Item) + SetName(p, l.Set));
        }
        p.Out.Text({at.x + 3 * p.Unit, at.y - 3 * p.Unit}, text, TextStyle{SetColour(p, l.Set), p.SmallTextSize()});
        p.Out.EndGroup();
    }
}

void DrawDiagram(Picture& p, int component)
{
    const LargeModel& model = p.Model;
    const std::string name = DiagramComponents(*model.Profile)[static_cast<size_t>(component - 1)];
    const std::string unit = name[0] == 'M' ? MomentUnit(model) : ForceUnit(model);
    const size_t place = DiagramPlace(*model.Profile, component);
    double largest = 0;
    for (const ResultSet& set : p.Results->Sets)
        for (size_t e = 0; e < model.Elements.size(); ++e)
            for (const MemberStation& station : MemberResultLine(model, set, static_cast<int32_t>(e + 1), component).Stations)
                largest = std::max(largest, std::fabs(station.Value));
    const double scale = largest > 0 ? p.Reach() / largest : 0;
    Note(p, "Diagram of " + name + " in " + unit + ": the force of the part towards node 2 on the part towards node 1, "
                                                 "positive towards the member's local " +
                (p.Model.Profile->Deflection == DeflectionRule::Spatial &&
                         ((name[0] == 'F' && name.back() == 'y') || (name[0] == 'M' && name.back() == 'z'))
                     ? "y"
                     : "z") +
                "." + CurveNote(AnyStraight(p)) + (p.Results->Envelope ? " Red the maxima, blue the minima." : ""));
    // Each member's largest and smallest, or its end values where the
    // results hold none along it; End 1 the largest, 2 the smallest.
    std::vector<Labelled> all;
    std::vector<SheetPoint> sides(model.Elements.size());
    std::vector<std::vector<std::array<MemberStation, 2>>> marked(p.Results->Sets.size());
    for (size_t s = 0; s < p.Results->Sets.size(); ++s) {
        const Colour colour = SetColour(p, s);
        const ResultSet& set = p.Results->Sets[s];
        marked[s].resize(model.Elements.size());
        for (size_t e = 0; e < model.Elements.size(); ++e) {
            const CheckedElement& element = model.Elements[e];
            const MemberLine line = MemberResultLine(model, set, static_cast<int32_t>(e + 1), component);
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
            sides[e] = side;
            std::array<MemberStation, 2>& m = marked[s][e];
            if (line.Straight) {
                m = {line.Stations.front(), line.Stations.back()};
                if (m[0].Value < m[1].Value) std::swap(m[0], m[1]);
            } else {
                const AlongExtreme& x = set.Along[e].Extremes[place];
                const double length = line.Stations.back().At > 0 ? set.Along[e].Stations.back().X : 0;
                m[0].Value = x.Max;
                m[0].At = length > 0 ? x.XMax / length : 0;
                m[1].Value = x.Min;
                m[1].At = length > 0 ? x.XMin / length : 0;
            }
            // An envelope's maxima labelled on its maxima, its minima on its minima.
            for (int k = 0; k < 2; ++k) {
                if (p.Results->Envelope && static_cast<size_t>(k) != s) continue;
                if (k == 1 && m[1].Value == m[0].Value && m[1].At == m[0].At) continue;
                if (std::fabs(m[static_cast<size_t>(k)].Value) > Negligible * largest)
                    all.push_back({std::fabs(m[static_cast<size_t>(k)].Value), s, static_cast<int32_t>(e + 1), k + 1});
            }
        }
    }
    for (const Labelled& l : Largest(all, p.Options.ValueLabels)) {
        const CheckedElement& element = model.Elements[static_cast<size_t>(l.Item - 1)];
        const MemberStation& station = marked[l.Set][static_cast<size_t>(l.Item - 1)][static_cast<size_t>(l.End - 1)];
        const SheetPoint side = sides[static_cast<size_t>(l.Item - 1)];
        const bool atEnd = station.At <= 0 || station.At >= 1;
        // Beside the diagram, at an end a little way into the member so that
        // the labels of two members meeting at a node stand apart.
        const SheetPoint a = p.At(NodePosition(model, element.Nodes[1])), b = p.At(NodePosition(model, element.Nodes[2]));
        const SheetPoint inward = UnitOf(station.At < 0.5 ? SheetPoint{b.x - a.x, b.y - a.y} : SheetPoint{a.x - b.x, a.y - b.y});
        const double sign = station.Value < 0 ? -1 : 1;
        SheetPoint at = Offset(p.At(Along(model, element, station.At)), side, station.Value * scale + sign * 5 * p.Unit);
        if (atEnd) at = Offset(at, inward, 3 * p.Unit);
        // Away from the diagram where it stands out sideways; otherwise along
        // the member, away from the node.
        const double outward = side.x * sign;
        const TextAnchor anchor = std::fabs(outward) > 0.3 ? (outward > 0 ? TextAnchor::Start : TextAnchor::End)
                                  : !atEnd || std::fabs(inward.x) < 0.3 ? TextAnchor::Middle
                                  : inward.x > 0                        ? TextAnchor::Start
                                                                        : TextAnchor::End;
        p.Out.BeginGroup("value", "element " + std::to_string(l.Item) + (l.End == 1 ? " max" : " min") + SetName(p, l.Set));
        p.Out.Text({at.x, at.y + p.SmallTextSize() * 0.35},
                   ValueText(station.Value) + " " + unit + (atEnd ? "" : Position(p, element, station.At)),
                   TextStyle{SetColour(p, l.Set), p.SmallTextSize(), anchor});
        p.Out.EndGroup();
    }
}

}  // namespace picture
