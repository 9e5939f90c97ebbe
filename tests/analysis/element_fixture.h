// Sets up the current element of a structure type without any job files:
// end co-ordinates, section values and end ratios straight into ElementWork.
#pragma once

#include <array>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_work.h"
#include "analysis/section.h"
#include "common/program_globals.h"

namespace test {

struct MemberValues {
    std::array<double, 3> from{};
    std::array<double, 3> to{};
    double e = 1.0, g = 1.0, density = 0.0, a = 1.0, ix = 1.0;
    std::array<double, 4> iy{1.0, 0.0, 0.0, 0.0};
    std::array<double, 4> iz{1.0, 0.0, 0.0, 0.0};
    double r1y = 1.0, r2y = 1.0, r1z = 1.0, r2z = 1.0;
};

inline void SetUpMember(const ElementFormulation& f, const MemberValues& m) {
    ResetProgramGlobal(ElementWork);
    EndPoints ends{};
    ends[1] = m.from;
    ends[2] = m.to;
    f.Axes(ElementWork, ends);
    ElementWorkState& w = ElementWork;
    w.E = m.e;
    w.G = m.g;
    w.Density = m.density;
    w.A = m.a;
    w.Ix = m.ix;
    SetBendingPlane(m.iy[0], m.iy[1], m.iy[2], m.iy[3], w.PlaneY);
    SetBendingPlane(m.iz[0], m.iz[1], m.iz[2], m.iz[3], w.PlaneZ);
    w.PlaneY.Ratio1 = m.r1y;
    w.PlaneY.Ratio2 = m.r2y;
    w.PlaneZ.Ratio1 = m.r1z;
    w.PlaneZ.Ratio2 = m.r2z;
}

// The full symmetric matrix of the stiffness triangle, 0-based n x n.
inline std::vector<std::vector<double>> StiffnessMatrix(int n) {
    std::vector<std::vector<double>> k(n, std::vector<double>(n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int lo = i < j ? i : j;
            const int hi = i < j ? j : i;
            k[i - 1][j - 1] = ElementWork.ElementBlock[TriangleIndex(lo, hi)];
        }
    }
    return k;
}

}  // namespace test
