#include "companion/draw/model_geometry.h"

#include <cmath>
#include <string_view>

Vector3 Plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector3 Times(const Vector3& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }
double Length(const Vector3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

namespace {

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// How a positive member load pushes, per element formulation: the share of
// the push along local z, y and x as the fixed-end vectors place the load.
struct LoadPush {
    ElementType Type;
    // z: sign x cos ß (plane types) or x cos φ (rigid3d) or x cos ß cos φ (pin3d) ...
    Vector3 (*Local)(double beta, double phi);   // (x, y, z) shares
};

constexpr LoadPush LoadPushes[] = {
    {ElementType::Rigid3d,
     [](double beta, double phi) -> Vector3 {
         return {-std::sin(phi) * std::sin(beta), -std::sin(phi) * std::cos(beta), -std::cos(phi)};
     }},
    {ElementType::Grid2d, [](double beta, double) -> Vector3 { return {0, 0, std::cos(beta)}; }},
    {ElementType::Rigid2d, [](double beta, double) -> Vector3 { return {-std::sin(beta), 0, std::cos(beta)}; }},
    {ElementType::Pin3d,
     [](double beta, double phi) -> Vector3 {
         return {-std::sin(beta), -std::sin(phi), -std::cos(beta) * std::cos(phi)};
     }},
    {ElementType::Pin2d, [](double beta, double) -> Vector3 { return {-std::sin(beta), 0, -std::cos(beta)}; }},
};

}  // namespace

Vector3 NodePosition(const LargeModel& model, int32_t node)
{
    if (node < 1 || static_cast<size_t>(node) > model.Nodes.size()) return {};
    const std::array<double, 3>& cells = model.Nodes[static_cast<size_t>(node - 1)];
    if (model.Profile->Deflection == DeflectionRule::InPlane) return {cells[0], 0.0, cells[1]};
    if (model.Profile->Deflection == DeflectionRule::OutOfPlane) return {cells[0], cells[1], 0.0};
    return cells;
}

Freedom FreedomOf(const StructureTypeProfile& profile, int j)
{
    static constexpr const char* Symbols[2][3] = {{"δx", "δy", "δz"}, {"Θx", "Θy", "Θz"}};
    Freedom f;
    if (j < 1 || static_cast<size_t>(j) > profile.DisplacementHeadings.size()) return f;
    // The heading is δ or Θ (code page 437 EBh, E9h) and the axis letter.
    const std::string_view heading = profile.DisplacementHeadings[static_cast<size_t>(j - 1)];
    f.Rotation = !heading.empty() && static_cast<uint8_t>(heading[0]) == 0xE9;
    const size_t letter = heading.find_first_of("xyz");
    f.Axis = letter == std::string_view::npos ? 0 : heading[letter] - 'x';
    f.Symbol = Symbols[f.Rotation ? 1 : 0][f.Axis];
    return f;
}

Vector3 NodeTranslation(const StructureTypeProfile& profile, const double* displacements)
{
    Vector3 t{};
    for (int j = 1; j <= profile.DofPerNode; ++j) {
        const Freedom f = FreedomOf(profile, j);
        if (!f.Rotation) t[static_cast<size_t>(f.Axis)] = displacements[j - 1];
    }
    return t;
}

MemberAxes MemberAxesOf(const LargeModel& model, int32_t element)
{
    MemberAxes axes;
    const CheckedElement& e = model.Elements[static_cast<size_t>(element - 1)];
    const Vector3 d = Minus(NodePosition(model, e.Nodes[2]), NodePosition(model, e.Nodes[1]));
    axes.Length = Length(d);
    if (axes.Length == 0) return axes;
    axes.X = Times(d, 1 / axes.Length);
    if (model.Profile->Deflection == DeflectionRule::InPlane) {
        axes.Z = {-axes.X[2], 0, axes.X[0]};
        axes.Y = {0, 1, 0};
    } else if (model.Profile->Deflection == DeflectionRule::OutOfPlane) {
        axes.Z = {0, 0, 1};
        axes.Y = Cross(axes.Z, axes.X);
    } else {
        const double across = std::hypot(axes.X[0], axes.X[1]);
        axes.Y = across > 1e-9 ? Vector3{-axes.X[1] / across, axes.X[0] / across, 0} : Vector3{0, 1, 0};
        axes.Z = Cross(axes.X, axes.Y);
    }
    return axes;
}

Vector3 LoadDirection(const StructureTypeProfile& profile, const MemberAxes& axes, const ElementLoadRow& row)
{
    for (const LoadPush& push : LoadPushes)
        if (push.Type == profile.Element) {
            const Vector3 local = push.Local(row.Beta, row.Phi);
            return Plus(Plus(Times(axes.X, local[0]), Times(axes.Y, local[1])), Times(axes.Z, local[2]));
        }
    return axes.Z;
}
