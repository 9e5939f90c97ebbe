#include "companion/draw/sheet_view.h"

#include <algorithm>
#include <cmath>

SheetView::SheetView(bool plane, double azimuth, double elevation) : plane_(plane)
{
    const double a = azimuth * M_PI / 180, e = elevation * M_PI / 180;
    cosA_ = std::cos(a);
    sinA_ = std::sin(a);
    cosE_ = std::cos(e);
    sinE_ = std::sin(e);
}

void SheetView::Flat(const Vector3& p, double& across, double& up) const
{
    if (plane_) {
        across = p[0];
        up = p[2];
        return;
    }
    // Turned about z; the farther a point (depth), the higher it is seen
    // from above.
    across = p[0] * cosA_ + p[1] * sinA_;
    const double depth = -p[0] * sinA_ + p[1] * cosA_;
    up = p[2] * cosE_ + depth * sinE_;
}

void SheetView::Extend(const Vector3& p)
{
    double across = 0, up = 0;
    Flat(p, across, up);
    if (empty_) {
        minAcross_ = maxAcross_ = across;
        minUp_ = maxUp_ = up;
        empty_ = false;
        return;
    }
    minAcross_ = std::min(minAcross_, across);
    maxAcross_ = std::max(maxAcross_, across);
    minUp_ = std::min(minUp_, up);
    maxUp_ = std::max(maxUp_, up);
}

void SheetView::Fit(const SheetBox& box)
{
    const double width = std::max(box.Right - box.Left, 1.0), height = std::max(box.Bottom - box.Top, 1.0);
    const double across = maxAcross_ - minAcross_, up = maxUp_ - minUp_;
    // A structure of one point, or one line across or up, takes the scale
    // of the one extent it has.
    const double byWidth = across > 0 ? width / across : HUGE_VAL, byHeight = up > 0 ? height / up : HUGE_VAL;
    scale_ = std::min(byWidth, byHeight);
    if (!std::isfinite(scale_)) scale_ = 1;
    originX_ = (box.Left + box.Right) / 2 - scale_ * (minAcross_ + maxAcross_) / 2;
    originY_ = (box.Top + box.Bottom) / 2 + scale_ * (minUp_ + maxUp_) / 2;
}

SheetPoint SheetView::At(const Vector3& p) const
{
    double across = 0, up = 0;
    Flat(p, across, up);
    return {originX_ + scale_ * across, originY_ - scale_ * up};
}

SheetPoint SheetView::Along(const Vector3& d) const
{
    double across = 0, up = 0;
    Flat(d, across, up);
    return {scale_ * across, -scale_ * up};
}
