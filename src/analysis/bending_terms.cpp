#include "analysis/bending_terms.h"

BendingTerms BendingTermsOf(const BendingPlane& plane, double e, double length) {
    const double r1 = plane.Ratio1;
    const double r2 = plane.Ratio2;
    const double f = 3.0 * e * plane.Stations[0] / ((4.0 - r1 * r2) * length);
    BendingTerms b;
    b.k1 = f * plane.Coefficients[0] * r1;
    b.k2 = f * plane.Coefficients[1] * r2;
    b.k3 = f * plane.Coefficients[2] * r1 * r2;
    b.s1 = (b.k1 + b.k3) / length;
    b.s2 = (b.k2 + b.k3) / length;
    b.t = (b.s1 + b.s2) / length;
    return b;
}
