#include "analysis/section.h"

void SetBendingPlane(double i1, double i2, double i3, double i4, BendingPlane& plane) {
    SectionStations& s = plane.Stations;
    if (i2 != 0.0 && i3 != 0.0 && i4 != 0.0) {
        // Given at the third points; linear between them.
        s[0] = i1;
        s[2] = i2;
        s[4] = i3;
        s[6] = i4;
        s[1] = (s[0] + s[2]) / 2.0;
        s[3] = (s[2] + s[4]) / 2.0;
        s[5] = (s[4] + s[6]) / 2.0;
        plane.Coefficients = TaperCoefficients(s);
    } else {
        s.fill(i1);
        plane.Coefficients = {4.0, 4.0, 2.0};
    }
}

BendingCoefficients TaperCoefficients(const SectionStations& stations) {
    // Flexibility integrals of the member by Simpson's rule over six
    // intervals, inverted to end stiffnesses.
    static constexpr std::array<double, StationCount> weight = {1, 4, 2, 4, 2, 4, 1};
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    for (int k = 0; k < StationCount; ++k) {
        const double xi = k / 6.0;
        const double a = 1.0 - xi;
        const double b = xi;
        const double q = stations[0] / stations[k];
        saa += weight[k] * a * a * q;
        sbb += weight[k] * b * b * q;
        sab += weight[k] * a * b * q;
    }
    const double d = 18.0 / (saa * sbb - sab * sab);
    return {sbb * d, saa * d, sab * d};
}
