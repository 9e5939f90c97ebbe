/*
 * Turns model offsets into 16-bit pixel positions. MakePerspective works out the constants that
 * PerspectivePoint then applies to each point, while OrthographicPoint needs no preparation. Both
 * projections round to 32 bits, add the centre in 64 bits and cut to 16 bits last, so no sum
 * overflows before the wrap.
 */
#include "drawing/view_math.h"

#include <cmath>

int32_t RoundAway(double value)
{
    constexpr double Low = -2147483648.0;
    constexpr double High = 2147483647.0;
    // NaN fails both range tests below, so it needs its own.
    if (std::isnan(value)) return 0;
    if (value <= Low) return INT32_MIN;
    if (value >= High) return INT32_MAX;
    return static_cast<int32_t>(std::lround(value));
}

int16_t WrapPixel(int64_t value)
{
    // Keeps the low 16 bits: 40000 becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFFu));
}

Perspective MakePerspective(double scaleX, double scaleY, double panX, double distance, double panY,
                            double angle, uint16_t centreX, uint16_t centreY)
{
    Perspective view;
    view.cosAngle = std::cos(angle);
    view.sinAngle = std::sin(angle);
    view.a = 2.5 * scaleX;
    view.b = 2.5 * scaleY;
    view.distance = distance;
    view.panX = panX;
    view.panY = panY;
    view.y0 = static_cast<int32_t>(centreY) + RoundAway(1.25 * scaleY * panY);
    view.centreX = centreX;
    return view;
}

ScreenPoint PerspectivePoint(const Perspective& view, double dx, double dy, double dz)
{
    // At dx = dy = 0 this is 2, which makes the scale 2.5 / 2 = 1.25, the factor in y0; with dz =
    // 0 the point then lands on centreY.
    const double w = 2.0 + (view.sinAngle * dx + view.cosAngle * dy) / view.distance;
    const double u = view.cosAngle * dx - view.sinAngle * dy;
    ScreenPoint p;
    p.x = WrapPixel(int64_t{view.centreX} + RoundAway((u + view.panX) * view.a / w));
    p.y = WrapPixel(int64_t{view.y0} - RoundAway((dz + view.panY) * view.b / w));
    return p;
}

ScreenPoint OrthographicPoint(double dx, double dy, double scaleX, double scaleY, uint16_t centreX,
                              uint16_t centreY)
{
    ScreenPoint p;
    p.x = WrapPixel(int64_t{centreX} + RoundAway(dx * scaleX));
    p.y = WrapPixel(int64_t{centreY} - RoundAway(dy * scaleY));
    return p;
}
