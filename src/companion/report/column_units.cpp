#include "companion/report/column_units.h"

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

std::string UnitOf(std::string_view heading, const ModelUnits& u)
{
    const std::string& f = u.Force;
    const std::string& l = u.Length;
    if (heading == "x" || heading == "y" || heading == "z" || StartsWith(heading, "δ")) return l;
    if (StartsWith(heading, "Θ") || heading == "ß" || heading == "φ") return "rad";
    if (heading == "E" || heading == "G") return f + "/" + l + "²";
    if (StartsWith(heading, "Density")) return f + "/" + l + "³";
    if (heading == "A") return l + "²";
    if (StartsWith(heading, "Ix") || StartsWith(heading, "Iy") || StartsWith(heading, "Iz")) return l + "⁴";
    // Forces, loads and reactions along an axis, and moments about one:
    // "Fx1", "Pz", "Ry", "My2".
    const bool axis = heading.size() >= 2 && (heading[1] == 'x' || heading[1] == 'y' || heading[1] == 'z');
    if (axis && heading[0] == 'M') return f + l;
    if (axis && (heading[0] == 'F' || heading[0] == 'P' || heading[0] == 'R')) return f;
    return {};
}
