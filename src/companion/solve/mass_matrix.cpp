#include "companion/solve/mass_matrix.h"

#include <array>
#include <cmath>

#include "analysis/element_work.h"
#include "analysis/section.h"
#include "companion/solve/equilibrium.h"

namespace {

// A member's matrix in right-handed global components: translations x y z
// and rotations x y z of end 1, then of end 2.
using Block12 = std::array<std::array<double, 12>, 12>;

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
Block12 ConsistentMass(double m, double length, double r2, const std::array<double, 3>& x, bool bending)
{
    Block12 b{};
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

Block12 LumpedMass(double m)
{
    Block12 b{};
    for (size_t e = 0; e < 2; ++e)
        for (size_t p = 0; p < 3; ++p) b[6 * e + p][6 * e + p] = m / 2.0;
    return b;
}

}  // namespace

SparseMatrix AssembleMass(const LargeModel& model, const LargeLayout& layout, const MassOptions& options)
{
    const TypeAxes& axes = AxesOf(model.Profile->Element);
    const int perNode = layout.PerNode;
    const bool bending = model.Profile->Element != ElementType::Pin3d && model.Profile->Element != ElementType::Pin2d;
    // Where a member's 12 right-handed components lie among a node's, and
    // the sign they take.
    std::array<size_t, NodeDofLimit> place{};
    std::array<double, NodeDofLimit> sign{};
    for (int j = 0; j < perNode; ++j) {
        place[static_cast<size_t>(j)] = static_cast<size_t>(axes.Component[static_cast<size_t>(j)]);
        sign[static_cast<size_t>(j)] = axes.Sign[static_cast<size_t>(j)];
    }
    ElementWorkState w = ElementWorkFor(*model.Profile);
    std::vector<int> rowsOf, colsOf;
    std::vector<double> valuesOf;
    const auto add = [&](int64_t a, int64_t b, double v) {
        if (v == 0.0) return;
        rowsOf.push_back(static_cast<int>(std::min(a, b)));
        colsOf.push_back(static_cast<int>(std::max(a, b)));
        valuesOf.push_back(v);
    };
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
        const Block12 m = options.Lumped ? LumpedMass(mass) : ConsistentMass(mass, length, w.A > 0.0 ? polar / w.A : 0.0, x, bending);
        std::array<int64_t, 2> first{layout.Freedom[static_cast<size_t>(element.Nodes[1])],
                                     layout.Freedom[static_cast<size_t>(element.Nodes[2])]};
        for (size_t i = 0; i < 2 * static_cast<size_t>(perNode); ++i)
            for (size_t j = i; j < 2 * static_cast<size_t>(perNode); ++j) {
                const size_t ei = i / static_cast<size_t>(perNode), ci = i % static_cast<size_t>(perNode);
                const size_t ej = j / static_cast<size_t>(perNode), cj = j % static_cast<size_t>(perNode);
                const double v = sign[ci] * sign[cj] * m[6 * ei + place[ci]][6 * ej + place[cj]];
                add(first[ei] + static_cast<int64_t>(ci), first[ej] + static_cast<int64_t>(cj), v);
            }
    }
    for (const NodeMass& lumped : model.NodeMasses) {
        const int64_t row = layout.Freedom[static_cast<size_t>(lumped.Node)];
        if (row < 0) continue;
        for (int j = 0; j < perNode; ++j)
            if (place[static_cast<size_t>(j)] < 3) add(row + j, row + j, lumped.Mass);
    }
    return CompressedMatrix(static_cast<int>(layout.Freedoms), rowsOf, colsOf, valuesOf);
}
