// The supports as engineers draw them, one symbol per supported node: a
// clamp where every freedom is held, a pin where every translation is, a
// roller against each translation held alone, a square round the node for
// rotations held, a spring for each spring, and the prescribed movements
// written beside the node.
#include <cmath>
#include <string>
#include <vector>

#include "companion/draw/picture.h"

namespace picture {

namespace {

struct Held {
    std::vector<int> Translations, Rotations;   // global axes held fixed
    std::vector<std::pair<Freedom, double>> Springs, Prescribed;
    int TypeTranslations = 0, TypeRotations = 0;
};

Held HeldAt(const StructureTypeProfile& profile, const LargeSupport& support)
{
    Held held;
    for (int j = 1; j <= profile.DofPerNode && j <= NodeDofLimit; ++j) {
        const Freedom f = FreedomOf(profile, j);
        ++(f.Rotation ? held.TypeRotations : held.TypeTranslations);
        const SupportCondition& c = support.Conditions[static_cast<size_t>(j)];
        if (c.Kind == SupportKind::Restrained) {
            (f.Rotation ? held.Rotations : held.Translations).push_back(f.Axis);
            if (c.Value != 0) held.Prescribed.emplace_back(f, c.Value);
        } else if (c.Kind == SupportKind::Spring) {
            held.Springs.emplace_back(f, c.Value);
        }
    }
    return held;
}

// The sheet direction of a global axis, a unit vector.
SheetPoint AxisOnSheet(const Picture& p, int axis)
{
    Vector3 d{};
    d[static_cast<size_t>(axis)] = 1;
    return UnitOf(p.View.Along(d));
}

// A hatched line of ground: its middle at centre, across it along, the
// hatching on the side outward points to.
void Ground(Picture& p, SheetPoint centre, SheetPoint along, SheetPoint outward, double halfWidth)
{
    const double w = 0.7 * p.Unit;
    p.Out.Polyline({Offset(centre, along, -halfWidth), Offset(centre, along, halfWidth)}, Stroke{SupportColour, w});
    const double step = halfWidth / 3, depth = halfWidth * 0.45;
    for (int i = -3; i < 3; ++i) {
        const SheetPoint top = Offset(centre, along, i * step + step * 0.5);
        const SheetPoint bottom = Offset(Offset(top, outward, depth), along, -depth);
        p.Out.Polyline({top, bottom}, Stroke{SupportColour, w * 0.7});
    }
}

// A triangle from the node to a base size from it on the side away from
// toward (the direction of the held push), on rollers when rolling.
void Triangle(Picture& p, SheetPoint node, SheetPoint toward, bool rolling)
{
    const double size = 9 * p.Unit;
    const SheetPoint side{-toward.y, toward.x};
    const SheetPoint base = Offset(node, toward, -size);
    p.Out.Polygon({node, Offset(base, side, size * 0.6), Offset(base, side, -size * 0.6)}, {1, 1, 1}, 1,
                  Stroke{SupportColour, 0.8 * p.Unit});
    SheetPoint ground = base;
    if (rolling) {
        const double r = size * 0.16;
        for (const double at : {-0.35, 0.35})
            p.Out.Circle(Offset(Offset(base, side, size * at), toward, -r), r, Stroke{SupportColour, 0.6 * p.Unit}, false);
        ground = Offset(base, toward, -2 * r - 0.6 * p.Unit);
    }
    Ground(p, ground, side, {-toward.x, -toward.y}, size * 0.85);
}

void Clamp(Picture& p, SheetPoint node, SheetPoint up)
{
    const double size = 9 * p.Unit;
    const SheetPoint side{-up.y, up.x};
    const SheetPoint base = Offset(node, up, -size * 0.25);
    p.Out.Polygon({Offset(node, side, -size * 0.8), Offset(node, side, size * 0.8), Offset(base, side, size * 0.8),
                   Offset(base, side, -size * 0.8)},
                  SupportColour, 1, Stroke{SupportColour, 0});
    Ground(p, base, side, {-up.x, -up.y}, size * 0.8);
}

// A zigzag from the node to the ground a spring's length away, against
// toward; or, for a rotation, a spiral round the node.
void Spring(Picture& p, SheetPoint node, const Freedom& f, SheetPoint toward)
{
    const double size = 9 * p.Unit;
    const Stroke stroke{SupportColour, 0.7 * p.Unit};
    std::vector<SheetPoint> line;
    if (f.Rotation) {
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0, angle = t * 3.2 * M_PI, r = size * (0.25 + 0.55 * t);
            line.push_back({node.x + r * std::cos(angle), node.y - r * std::sin(angle)});
        }
        p.Out.Polyline(line, stroke);
        return;
    }
    const SheetPoint side{-toward.y, toward.x};
    line.push_back(node);
    for (int i = 1; i <= 7; ++i) {
        const double along = size * (0.3 + 1.2 * i / 8.0);
        const double across = i == 7 ? 0 : (i % 2 == 0 ? -1 : 1) * size * 0.3;
        line.push_back(Offset(Offset(node, toward, -along), side, across));
    }
    line.push_back(Offset(node, toward, -size * 1.8));
    p.Out.Polyline(line, stroke);
    Ground(p, Offset(node, toward, -size * 1.8), side, {-toward.x, -toward.y}, size * 0.6);
}

}  // namespace

void DrawSupports(Picture& p)
{
    const StructureTypeProfile& profile = *p.Model.Profile;
    const SheetPoint up = AxisOnSheet(p, 2);
    const TextStyle label{SupportColour, p.SmallTextSize()};
    for (const LargeSupport& support : p.Model.Supports) {
        if (support.Node < 1 || static_cast<size_t>(support.Node) > p.Model.Nodes.size()) continue;
        const Held held = HeldAt(profile, support);
        if (held.Translations.empty() && held.Rotations.empty() && held.Springs.empty()) continue;
        const SheetPoint node = p.At(NodePosition(p.Model, support.Node));
        p.Out.BeginGroup("support", "node " + std::to_string(support.Node));
        const bool allTranslations = static_cast<int>(held.Translations.size()) == held.TypeTranslations;
        const bool allRotations = static_cast<int>(held.Rotations.size()) == held.TypeRotations;
        if (allTranslations && allRotations && held.TypeRotations > 0) {
            Clamp(p, node, up);
        } else {
            if (allTranslations) Triangle(p, node, up, false);
            else
                for (const int axis : held.Translations) Triangle(p, node, AxisOnSheet(p, axis), true);
            if (!held.Rotations.empty()) {
                const double s = 3.5 * p.Unit;
                p.Out.Polyline({{node.x - s, node.y - s}, {node.x + s, node.y - s}, {node.x + s, node.y + s}, {node.x - s, node.y + s}},
                               Stroke{SupportColour, 0.8 * p.Unit}, true);
            }
        }
        double line = 0;
        for (const auto& [f, stiffness] : held.Springs) {
            Spring(p, node, f, f.Rotation ? up : AxisOnSheet(p, f.Axis));
            const std::string unit = f.Rotation ? MomentUnit(p.Model) + "/rad" : ForceUnit(p.Model) + "/" + LengthUnit(p.Model);
            p.Out.Text({node.x + 8 * p.Unit, node.y + 10 * p.Unit + line}, "k" + std::string(f.Symbol) + " = " + ValueText(stiffness) + " " + unit, label);
            line += p.SmallTextSize() * 1.2;
        }
        for (const auto& [f, movement] : held.Prescribed) {
            p.Out.Text({node.x + 8 * p.Unit, node.y + 10 * p.Unit + line},
                       std::string(f.Symbol) + " = " + ValueText(movement) + " " + (f.Rotation ? "rad" : LengthUnit(p.Model)),
                       label);
            line += p.SmallTextSize() * 1.2;
        }
        p.Out.EndGroup();
    }
}

}  // namespace picture
