#include "analysis/fixed_end_forces.h"

namespace {

// A point load is spread over this length so that every shape is a
// distributed load.
constexpr double PointLoadLength = 1.0E-10;

}  // namespace

LoadShape LoadShapeOf(const ElementLoadRow& row, double length, const LoadShapeRules& rules) {
    const auto& q = row.q;
    const bool q2to6Zero = q[1] == 0.0 && q[2] == 0.0 && q[3] == 0.0 && q[4] == 0.0 && q[5] == 0.0;
    if (q2to6Zero && (!rules.AngleBreaksUniform || row.Beta == 0.0)) return FullLengthShape(q[0], length);
    if (q[2] == 0.0 && q[3] == 0.0 && q[4] == 0.0 && q[5] == 0.0) {
        const double w = rules.PointIntensityByDivision ? q[0] / PointLoadLength : q[0] * 1.0E10;
        return {w, w, 0.0, q[1], PointLoadLength, 0.0};
    }
    if (q[3] == 0.0 && q[4] == 0.0 && q[5] == 0.0) return {q[0], q[0], 0.0, q[1], q[2], 0.0};
    if (q[4] == 0.0 && q[5] == 0.0) return {q[0], q[1], 0.0, q[2], q[3], 0.0};
    return {q[0], q[1], q[2], q[3], q[4], q[5]};
}

LoadShape FullLengthShape(double intensity, double length) { return {intensity, intensity, 0.0, 0.0, length, 0.0}; }

double LoadExtent(const LoadShape& s) { return s.a + (s.b == PointLoadLength ? 0.0 : s.b) + s.c; }

double LoadTotal(const LoadShape& s) { return ((s.w1 + s.w2) * s.b + (s.w2 + s.w3) * s.c) / 2.0; }

LoadShape ScaledShape(const LoadShape& s, double f) {
    return {s.w1 * f, s.w2 * f, s.w3 * f, s.a, s.b, s.c};
}

StationMoments StationMoment(const LoadShape& s, double length) {
    const double L = length;
    StationMoments r;
    r.R1 = (s.w1 * s.b * (L - s.a - s.b / 2.0) +
            (s.w2 - s.w1) * (s.b / 2.0) * (L - s.a - 0.666667 * s.b) +
            (s.w2 - s.w3) * (s.c / 2.0) * (L - s.a - s.b - 0.333333 * s.c) +
            s.w3 * s.c * (L - s.a - s.b - s.c / 2.0)) /
           L;
    const double s6 = r.R1 - LoadTotal(s);
    for (int k = 1; k < StationCount - 1; ++k) {
        const double x = k * L / 6.0;
        double m;
        if (x <= s.a) {
            m = -r.R1 * x;
        } else if (x <= s.a + s.b) {
            const double u = x - s.a;
            m = -r.R1 * x + s.w1 * u * u / 2.0 + (s.w2 - s.w1) * u * u * u / (6.0 * s.b);
        } else if (x <= s.a + s.b + s.c) {
            const double u = x - s.a;
            const double v = x - s.a - s.b;
            m = -r.R1 * x + s.w1 * s.b * (u - s.b / 2.0) + (s.w2 - s.w1) * (s.b / 2.0) * (u - 0.666667 * s.b) +
                s.w2 * v * v / 2.0 - (s.w2 - s.w3) * v * v * v / (6.0 * s.c);
        } else {
            m = (L - x) * s6;
        }
        r.M[k] = m;
    }
    return r;
}

EndRotationPair EndRotations(const SectionStations& I, const std::array<double, StationCount>& M,
                             double length) {
    // Concentrated angle changes of the moment diagram at the stations
    // (E left out), then the end rotations of the simple beam they bend.
    const double L = length;
    std::array<double, StationCount> t{};
    t[0] = -(7.0 * M[0] + 6.0 * M[1] - M[2]) * L / (144.0 * I[0]);
    for (int k = 1; k < StationCount - 1; ++k) {
        t[k] = -(M[k - 1] + 10.0 * M[k] + M[k + 1]) * L / (72.0 * I[k]);
    }
    t[6] = -(7.0 * M[6] + 6.0 * M[5] - M[4]) * L / (144.0 * I[6]);
    double weighted = 0.0;
    double sum = 0.0;
    for (int k = 0; k < StationCount; ++k) {
        weighted += (1.0 - k / 6.0) * t[k];
        sum += t[k];
    }
    EndRotationPair r;
    r.Theta1 = -I[0] * weighted;
    r.Theta2 = I[0] * sum + r.Theta1;
    return r;
}

EndMomentValues EndMoments(const EndRotationPair& th, const BendingPlane& plane, double length) {
    const double r1 = plane.Ratio1;
    const double r2 = plane.Ratio2;
    const auto& C = plane.Coefficients;
    const double f = 3.0 / ((4.0 - r1 * r2) * length);
    EndMomentValues m;
    m.M1 = -f * (C[0] * r1 * th.Theta1 + C[2] * r1 * r2 * th.Theta2);
    m.M2 = -f * (C[1] * r2 * th.Theta2 + C[2] * r1 * r2 * th.Theta1);
    m.DeltaV = (m.M1 + m.M2) / length;
    return m;
}

BeamEndValues BeamFixedEnd(const LoadShape& shape, const BendingPlane& plane, double length) {
    const StationMoments sm = StationMoment(shape, length);
    const EndMomentValues em = EndMoments(EndRotations(plane.Stations, sm.M, length), plane, length);
    const double s6 = sm.R1 - LoadTotal(shape);
    return {sm.R1 + em.DeltaV, -(s6 + em.DeltaV), em.M1, em.M2};
}

namespace {

// Moment of the shape about node 1, the centroid of each triangular part
// taken at twoThirds or oneThird of its length.
double MomentAboutNode1(const LoadShape& s, double twoThirds, double oneThird) {
    return s.w1 * s.b * (s.a + s.b / 2.0) + (s.w2 - s.w1) * (s.b / 2.0) * (s.a + twoThirds * s.b) +
           s.w3 * s.c * (s.a + s.b + s.c / 2.0) + (s.w2 - s.w3) * (s.c / 2.0) * (s.a + s.b + oneThird * s.c);
}

}  // namespace

PinEndValues PinFixedEnd(const LoadShape& s, double total, double f, double length) {
    PinEndValues p;
    p.Fz2 = -MomentAboutNode1(s, 0.6666, 0.3333) / length;
    p.Fz1 = -total * f - p.Fz2;
    return p;
}

AlongMemberEnds AlongMemberFixedEnd(const LoadShape& shape, double f, double length) {
    // Node 2 takes the moment about node 1 over the length, node 1 the rest,
    // so that the two always add up to the load.
    AlongMemberEnds ends;
    ends.F2 = -f * MomentAboutNode1(shape, 2.0 / 3.0, 1.0 / 3.0) / length;
    ends.F1 = -f * LoadTotal(shape) - ends.F2;
    return ends;
}

void FixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& local) {
    w.Formulation->FixedEndForces(w, row, local);
}
