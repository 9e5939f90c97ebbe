#include "job/view_fit.h"

#include <algorithm>
#include <cmath>

void NodeExtent::Add(const std::array<double, 3>& xyz, int components)
{
    empty = false;
    for (int k = 0; k < components && k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        highest[i] = std::max(highest[i], xyz[i]);
        lowest[i] = std::min(lowest[i], xyz[i]);
    }
}

double FitScale(double modelSize, const FitWindow& window)
{
    const double sx = (window.right - window.left) / (modelSize * window.aspect);
    const double sy = (window.bottom - window.top) / modelSize;
    return sx > sy ? 0.85 * sy : 0.85 * sx;
}

bool FitHeaderView(const NodeExtent& extent, int components, const FitWindow& window, JobHeaderRecord& header)
{
    double sumOfSquares = 0.0;
    for (int k = 0; k < components && k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        const double range = extent.highest[i] - extent.lowest[i];
        header.ViewCentre[i] = (extent.highest[i] + extent.lowest[i]) * 0.5;
        sumOfSquares += range * range;
    }
    // Without nodes the box above is meaningless; there is nothing to fit.
    header.ModelSize = extent.empty ? 0.0 : std::sqrt(sumOfSquares);
    if (header.ModelSize == 0.0) return false;
    const double s = FitScale(header.ModelSize, window);
    header.ViewScaleY = s;
    header.ViewScaleX = window.aspect * s;
    header.ViewPanX = 0.0;
    header.ViewDistance = 2.0 * header.ModelSize;
    header.ViewPanY = -header.ModelSize;
    header.ViewStep = 0.1 * header.ModelSize;
    return true;
}
