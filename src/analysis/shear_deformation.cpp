#include "analysis/shear_deformation.h"

namespace {

void ShearAcross(BendingPlane& plane, double rigidity, double e, double length) {
    if (rigidity <= 0.0) return;
    const double phi = 12.0 * e * plane.Stations[0] / (rigidity * length * length);
    const double end = (4.0 + phi) / (1.0 + phi);
    plane.Coefficients = {end, end, (2.0 - phi) / (1.0 + phi)};
    plane.ShearRigidity = rigidity;
}

}  // namespace

void UseShearAreas(ElementWorkState& w, const ShearAreas& areas) {
    const double g = areas.Modulus > 0.0 ? areas.Modulus : w.G;
    // Bending about local y moves the member along z, whose shear area is Z.
    ShearAcross(w.PlaneY, g * areas.Z, w.E, w.Length);
    ShearAcross(w.PlaneZ, g * areas.Y, w.E, w.Length);
}
