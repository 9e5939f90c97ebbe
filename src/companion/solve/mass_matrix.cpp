#include "companion/solve/mass_matrix.h"

#include <array>
#include <cmath>

#include "analysis/element_work.h"
#include "analysis/section.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/member_matrix.h"

namespace {

// The mean of a bending plane's second moment along the member (its
// stations lie on straight lines between the third points).
double MeanSecondMoment(const BendingPlane& plane)
{
    static constexpr std::array<double, StationCount> weight = {1, 4, 2, 4, 2, 4, 1};
    double sum = 0.0;
    for (size_t k = 0; k < StationCount; ++k) sum += weight[k] * plane.Stations[k];
    return sum / 18.0;
}

// The consistent mass of a member of mass m, length length and polar
// rotary inertia per unit mass r2 (Ip / A) along the unit vector x; a bar
// (bending false) carries its translations linearly, a beam its transverse
// translations and end rotations by the cubic shapes of its bending.
MemberBlock ConsistentMass(double m, double length, double r2, const std::array<double, 3>& x, bool bending)
{
    MemberBlock b{};
    const double L = length;
    // Axial and, for a bar, transverse translation: m/6 [2 1; 1 2].
    for (size_t p = 0; p < 3; ++p)
        for (size_t q = 0; q < 3; ++q) {
            const double identity = p == q ? 1.0 : 0.0;
            const double axial = x[p] * x[q];
            const double linear = bending ? axial : identity;
            for (size_t e = 0; e < 2; ++e)
                for (size_t f = 0; f < 2; ++f) b[6 * e + p][6 * f + q] += m / 6.0 * (e == f ? 2.0 : 1.0) * linear;
            if (!bending) continue;
            // Transverse: P = I - x x', and the slope a rotation theta gives,
            // theta x x, as C theta with C = -[x]x.
            const double P = identity - axial;
            const auto C = [&](size_t i, size_t j) {   // (theta_j along j) x x, component i
                static constexpr int eps[3][3][3] = {{{0, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                                     {{0, 0, -1}, {0, 0, 0}, {1, 0, 0}},
                                                     {{0, 1, 0}, {-1, 0, 0}, {0, 0, 0}}};
                double c = 0.0;
                for (size_t k = 0; k < 3; ++k) c += eps[i][j][k] * x[k];   // (e_j x x)_i
                return c;
            };
            const double w = m / 420.0;
            // Translation-translation.
            b[p][q] += 156.0 * w * P;
            b[6 + p][6 + q] += 156.0 * w * P;
            b[p][6 + q] += 54.0 * w * P;
            b[6 + p][q] += 54.0 * w * P;
            // Translation-rotation: w(s) = N1 u1 + N2 C t1 + N3 u2 + N4 C t2.
            const double c = C(p, q);
            b[p][3 + q] += 22.0 * L * w * c;
            b[3 + q][p] += 22.0 * L * w * c;
            b[p][9 + q] += -13.0 * L * w * c;
            b[9 + q][p] += -13.0 * L * w * c;
            b[6 + p][3 + q] += 13.0 * L * w * c;
            b[3 + q][6 + p] += 13.0 * L * w * c;
            b[6 + p][9 + q] += -22.0 * L * w * c;
            b[9 + q][6 + p] += -22.0 * L * w * c;
            // Rotation-rotation through the slope: C'C = P.
            b[3 + p][3 + q] += 4.0 * L * L * w * P;
            b[9 + p][9 + q] += 4.0 * L * L * w * P;
            b[3 + p][9 + q] += -3.0 * L * L * w * P;
            b[9 + p][3 + q] += -3.0 * L * L * w * P;
            // Rotation about the axis: m r2 / 6 [2 1; 1 2].
            for (size_t e = 0; e < 2; ++e)
                for (size_t f = 0; f < 2; ++f) b[6 * e + 3 + p][6 * f + 3 + q] += m * r2 / 6.0 * (e == f ? 2.0 : 1.0) * axial;
        }
    return b;
}

MemberBlock LumpedMass(double m)
{
    MemberBlock b{};
    for (size_t e = 0; e < 2; ++e)
        for (size_t p = 0; p < 3; ++p) b[6 * e + p][6 * e + p] = m / 2.0;
    return b;
}

}  // namespace

SparseMatrix AssembleMass(const LargeModel& model, const LargeLayout& layout, const MassOptions& options)
{
    const bool bending = model.Profile->Element != ElementType::Pin3d && model.Profile->Element != ElementType::Pin2d;
    ElementWorkState w = ElementWorkFor(*model.Profile);
    MemberAssembly assembly(*model.Profile, layout);
    for (const int32_t e : layout.Order) {
        const CheckedElement& element = model.Elements[static_cast<size_t>(e - 1)];
        SectionFromRow(w, model.Properties[static_cast<size_t>(element.Property - 1)]);
        const std::array<double, 3> a = ModelPoint(*model.Profile, model.Nodes[static_cast<size_t>(element.Nodes[1] - 1)]);
        const std::array<double, 3> b = ModelPoint(*model.Profile, model.Nodes[static_cast<size_t>(element.Nodes[2] - 1)]);
        std::array<double, 3> x{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double length = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        if (length == 0.0) continue;
        for (double& c : x) c /= length;
        const double mass = w.Density * w.A * length / options.Gravity;
        if (mass == 0.0) continue;
        const double polar = MeanSecondMoment(w.PlaneY) + MeanSecondMoment(w.PlaneZ);
        assembly.AddMember(element, options.Lumped ? LumpedMass(mass)
                                                   : ConsistentMass(mass, length, w.A > 0.0 ? polar / w.A : 0.0, x, bending));
    }
    for (const NodeMass& lumped : model.NodeMasses) assembly.AddOnTranslations(lumped.Node, lumped.Mass);
    return assembly.Matrix();
}
