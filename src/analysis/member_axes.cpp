#include "analysis/member_axes.h"

#include <cmath>

void SpaceMemberAxes(ElementWorkState& w, const EndPoints& p) {
    const double dx = p[2][0] - p[1][0];
    const double dy = p[2][1] - p[1][1];
    const double dz = p[2][2] - p[1][2];
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double lxy = std::sqrt(dx * dx + dy * dy);
    w.Length = L;
    w.LengthXY = lxy;
    w.Cos = 0.0;
    w.Sin = 0.0;
    Rotation3& R = w.RotationMatrix;
    R[0] = {dx / L, dy / L, dz / L};
    if (lxy != 0.0) {
        R[1] = {-dy / lxy, dx / lxy, 0.0};
        R[2] = {-dx * dz / (lxy * L), -dy * dz / (lxy * L), lxy / L};
    } else {
        R[1] = {0.0, 1.0, 0.0};
        R[2] = {dz >= 0.0 ? -1.0 : 1.0, 0.0, 0.0};
    }
}

void PlaneMemberAxes(ElementWorkState& w, const EndPoints& p) {
    const double d1 = p[2][0] - p[1][0];
    const double d2 = p[2][1] - p[1][1];
    const double L = std::sqrt(d1 * d1 + d2 * d2);
    w.Length = L;
    w.LengthXY = 0.0;
    w.RotationMatrix = {};
    w.Cos = d1 / L;
    w.Sin = d2 / L;
}

void TripleToGlobal(const ElementWorkState& w, ElementVector& v, int first) {
    const Rotation3& R = w.RotationMatrix;
    const double l0 = v[first];
    const double l1 = v[first + 1];
    const double l2 = v[first + 2];
    for (int p = 0; p < 3; ++p) v[first + p] = R[0][p] * l0 + R[1][p] * l1 + R[2][p] * l2;
}

void TripleToLocal(const ElementWorkState& w, ElementVector& v, int first) {
    const Rotation3& R = w.RotationMatrix;
    const double g0 = v[first];
    const double g1 = v[first + 1];
    const double g2 = v[first + 2];
    for (int r = 0; r < 3; ++r) v[first + r] = R[r][0] * g0 + R[r][1] * g1 + R[r][2] * g2;
}

void PairToGlobal(const ElementWorkState& w, ElementVector& v, int i, int j) {
    const double c = w.Cos;
    const double s = w.Sin;
    const double along = v[i];
    const double across = v[j];
    v[i] = c * along - s * across;
    v[j] = s * along + c * across;
}

void PairToLocal(const ElementWorkState& w, ElementVector& v, int i, int j) {
    const double c = w.Cos;
    const double s = w.Sin;
    const double gi = v[i];
    const double gj = v[j];
    v[i] = c * gi + s * gj;
    v[j] = -s * gi + c * gj;
}
