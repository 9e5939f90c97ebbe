// Str(v:w:d) as the listings and tables write it, made independently of the
// program's own conversion: halves rounded away from zero, no sign on a
// value that rounds to zero.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace test {

inline std::string Fixed(double v, int w, int d)
{
    const double scale = std::pow(10.0, d);
    double rounded = std::round(v * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", w, d, rounded);
    return text;
}

}  // namespace test
