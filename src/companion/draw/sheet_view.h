// Global space onto the sheet: the plane types' x-z plane as it is, the
// others in an axonometric view, scaled and centred to fill a box of the
// sheet with the aspect kept.
#pragma once

#include "companion/draw/canvas.h"
#include "companion/draw/model_geometry.h"

struct SheetBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class SheetView {
public:
    // plane: x across and z up; otherwise turned by azimuth about z and
    // seen from elevation above (degrees).
    SheetView(bool plane, double azimuth, double elevation);

    // Fits the points given to Extend to box.
    void Extend(const Vector3& p);
    void Fit(const SheetBox& box);

    SheetPoint At(const Vector3& p) const;
    // A global direction as a vector on the sheet, at the fitted scale.
    SheetPoint Along(const Vector3& d) const;
    // Sheet units per unit of model length.
    double Scale() const { return scale_; }

private:
    // Across and up (model units) of a global point.
    void Flat(const Vector3& p, double& across, double& up) const;

    bool plane_;
    double cosA_ = 1, sinA_ = 0, cosE_ = 1, sinE_ = 0;
    double minAcross_ = 0, maxAcross_ = 0, minUp_ = 0, maxUp_ = 0;
    bool empty_ = true;
    double scale_ = 1, originX_ = 0, originY_ = 0;
};
