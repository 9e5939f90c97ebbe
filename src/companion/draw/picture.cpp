#include "companion/draw/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace picture {

double Picture::Reach() const { return 0.055 * std::min(Area.Right - Area.Left, Area.Bottom - Area.Top); }

Colour FamilyColour(int32_t family)
{
    // Ten that stay apart on paper and on a screen, none of them the red
    // and blue of the results.
    static constexpr std::array<Colour, 10> Palette = {{
        {0.12, 0.23, 0.45},
        {0.85, 0.45, 0.0},
        {0.15, 0.55, 0.2},
        {0.5, 0.25, 0.6},
        {0.0, 0.55, 0.55},
        {0.55, 0.5, 0.1},
        {0.8, 0.2, 0.6},
        {0.5, 0.3, 0.15},
        {0.35, 0.4, 0.45},
        {0.3, 0.65, 0.85},
    }};
    const auto n = static_cast<int64_t>(family);
    const int64_t slot = ((n - 1) % 10 + 10) % 10;
    return Palette[static_cast<size_t>(slot)];
}

std::string ValueText(double value)
{
    char text[32];
    const double size = std::fabs(value);
    if (size == 0) return "0";
    if (size >= 1e-3 && size < 1e7) {
        const int digits = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
        std::snprintf(text, sizeof text, "%.*f", digits, value);
    } else {
        std::snprintf(text, sizeof text, "%.3e", value);
    }
    return text;
}

std::string ForceUnit(const LargeModel& model) { return model.Units.Force; }
std::string MomentUnit(const LargeModel& model) { return model.Units.Force + "·" + model.Units.Length; }
std::string IntensityUnit(const LargeModel& model) { return model.Units.Force + "/" + model.Units.Length; }
std::string LengthUnit(const LargeModel& model) { return model.Units.Length; }

SheetPoint Offset(SheetPoint p, SheetPoint d, double f) { return {p.x + f * d.x, p.y + f * d.y}; }

SheetPoint UnitOf(SheetPoint d)
{
    const double length = std::hypot(d.x, d.y);
    return length > 1e-12 ? SheetPoint{d.x / length, d.y / length} : SheetPoint{0, 1};
}

void Arrow(Picture& p, SheetPoint tail, SheetPoint head, Colour colour, double width, double headSize)
{
    const Stroke stroke{colour, width};
    p.Out.Polyline({tail, head}, stroke);
    const SheetPoint back = UnitOf({tail.x - head.x, tail.y - head.y});
    const SheetPoint side{-back.y, back.x};
    const SheetPoint base = Offset(head, back, headSize);
    p.Out.Polygon({head, Offset(base, side, headSize * 0.4), Offset(base, side, -headSize * 0.4)}, colour, 1,
                  Stroke{colour, 0});
}

}  // namespace picture
