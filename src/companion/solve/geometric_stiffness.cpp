#include "companion/solve/geometric_stiffness.h"

#include <array>
#include <cmath>

#include "analysis/element_work.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/member_matrix.h"

namespace {

using Vector3 = std::array<double, 3>;
// One bending plane's matrix in the transverse movement and the rotation
// of end 1, then of end 2.
using PlaneMatrix = std::array<std::array<double, 4>, 4>;

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The geometric stiffness in one plane of a member of length length under
// axial force n. Along the member the movement is the cubic through the end
// movements and the member's own end slopes, whose matrix is
// n / 30L [36 3L -36 3L; 3L 4L² -3L -L²; -36 -3L 36 -3L; 3L -L² -3L 4L²].
// The end stiffness ratios r1, r2 tie those slopes to the node rotations as
// the elastic stiffness does (a ratio r is an end spring of 3EI r / (L (1 - r)),
// so that, measured from the chord, slope = A (rotation), A = [r1 (4 - r2),
// -2 r2 (1 - r1); -2 r1 (1 - r2), r2 (4 - r1)] / (4 - r1 r2)). Both ratios 1
// give the rigidly joined cubic, both 0 the straight string n / L.
PlaneMatrix PlaneGeometricStiffness(double n, double length, double r1, double r2)
{
    const double L = length, f = n / (30.0 * L);
    const PlaneMatrix cubic{{{36 * f, 3 * L * f, -36 * f, 3 * L * f},
                             {3 * L * f, 4 * L * L * f, -3 * L * f, -L * L * f},
                             {-36 * f, -3 * L * f, 36 * f, -3 * L * f},
                             {3 * L * f, -L * L * f, -3 * L * f, 4 * L * L * f}}};
    const double d = 4.0 - r1 * r2;
    const double a11 = r1 * (4.0 - r2) / d, a12 = -2.0 * r2 * (1.0 - r1) / d;
    const double a21 = -2.0 * r1 * (1.0 - r2) / d, a22 = r2 * (4.0 - r1) / d;
    // The movements and slopes from the movements and rotations; the chord's
    // slope (v2 - v1) / L where the ratios take from the rotations.
    const double b1 = (1.0 - a11 - a12) / L, b2 = (1.0 - a21 - a22) / L;
    const PlaneMatrix t{{{1, 0, 0, 0}, {-b1, a11, b1, a12}, {0, 0, 1, 0}, {-b2, a21, b2, a22}}};
    PlaneMatrix s{};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            for (size_t k = 0; k < 4; ++k)
                for (size_t l = 0; l < 4; ++l) s[i][j] += t[k][i] * cubic[k][l] * t[l][j];
    return s;
}

// Adds one plane to the member's block: movements along across, and the
// slope the end rotations theta give, theta . slope.
void AddPlane(MemberBlock& block, const PlaneMatrix& plane, const Vector3& across, const Vector3& slope)
{
    for (size_t e = 0; e < 2; ++e)
        for (size_t f = 0; f < 2; ++f)
            for (size_t p = 0; p < 3; ++p)
                for (size_t q = 0; q < 3; ++q) {
                    block[6 * e + p][6 * f + q] += plane[2 * e][2 * f] * across[p] * across[q];
                    block[6 * e + p][6 * f + 3 + q] += plane[2 * e][2 * f + 1] * across[p] * slope[q];
                    block[6 * e + 3 + p][6 * f + q] += plane[2 * e + 1][2 * f] * slope[p] * across[q];
                    block[6 * e + 3 + p][6 * f + 3 + q] += plane[2 * e + 1][2 * f + 1] * slope[p] * slope[q];
                }
}

}  // namespace

bool CarriesAxialForce(const StructureTypeProfile& type) { return type.Deflection != DeflectionRule::OutOfPlane; }

std::vector<double> MemberAxialForces(const LargeResults& results, const std::vector<CombinationTerm>& terms)
{
    // End forces per element and case: ForcesPerEnd at end 1, then at end 2,
    // the axial force first; a bar in tension has -N at end 1, +N at end 2.
    const auto perCase = static_cast<size_t>(2 * results.PerNode), cases = static_cast<size_t>(results.Cases);
    const size_t elements = cases > 0 ? results.EndForces.size() / (perCase * cases) : 0;
    std::vector<double> axial(elements, 0.0);
    for (size_t e = 0; e < elements; ++e)
        for (const CombinationTerm& term : terms) {
            const double* f = &results.EndForces[(e * cases + static_cast<size_t>(term.Case - 1)) * perCase];
            axial[e] += term.Factor * (f[perCase / 2] - f[0]) / 2.0;
        }
    return axial;
}

SparseMatrix AssembleGeometricStiffness(const LargeModel& model, const LargeLayout& layout, const std::vector<double>& axialForces)
{
    MemberAssembly assembly(*model.Profile, layout);
    if (!CarriesAxialForce(*model.Profile)) return assembly.Matrix();
    // A type with no end stiffness ratios joins its members by pins.
    const bool pinned = model.Profile->StiffnessRatioCount == 0;
    ElementWorkState w = ElementWorkFor(*model.Profile);
    for (const int32_t e : layout.Order) {
        const double n = axialForces[static_cast<size_t>(e - 1)];
        if (n == 0.0) continue;
        const CheckedElement& element = model.Elements[static_cast<size_t>(e - 1)];
        PrepareModelElement(model, w, e);
        Vector3 x = w.RotationMatrix[0], y = w.RotationMatrix[1], z = w.RotationMatrix[2];
        if (x == Vector3{}) {   // a member of a plane frame, in the X-Z plane
            x = {w.Cos, 0.0, w.Sin};
            y = {0.0, 1.0, 0.0};
            z = Cross(x, y);
        }
        const double r1y = pinned ? 0.0 : w.PlaneY.Ratio1, r2y = pinned ? 0.0 : w.PlaneY.Ratio2;
        const double r1z = pinned ? 0.0 : w.PlaneZ.Ratio1, r2z = pinned ? 0.0 : w.PlaneZ.Ratio2;
        MemberBlock block{};
        // Bending about local z moves the member along y, with the slope
        // theta . z; bending about y moves it along z, with the slope -theta . y.
        AddPlane(block, PlaneGeometricStiffness(n, w.Length, r1z, r2z), y, z);
        AddPlane(block, PlaneGeometricStiffness(n, w.Length, r1y, r2y), z, {-y[0], -y[1], -y[2]});
        assembly.AddMember(element, block);
    }
    return assembly.Matrix();
}
