#include "companion/solve/member_second_order.h"

#include <algorithm>
#include <cmath>

#include "analysis/element_formulation.h"

namespace {

// One bending plane of a member in the local components it moves: the
// transverse translation and the rotation at each end (1-based element
// vector places), the rotation's sign against dv/dx, and the local
// direction (0 x, 1 y, 2 z) of the translation.
struct PlaneFreedoms {
    std::array<int, 2> Move, Turn;
    double TurnSign;
    int Direction;
    bool ZPlane;   // bending about local z (PlaneZ), else about y (PlaneY)
};

constexpr std::array<PlaneFreedoms, 2> Rigid3dPlanes = {
    PlaneFreedoms{{3, 9}, {5, 11}, 1.0, 2, false},
    PlaneFreedoms{{2, 8}, {6, 12}, -1.0, 1, true},
};
constexpr std::array<PlaneFreedoms, 1> Rigid2dPlanes = {PlaneFreedoms{{2, 5}, {3, 6}, 1.0, 2, false}};

// The bending planes of the element type; none for the pin types.
std::vector<PlaneFreedoms> PlanesOf(ElementType type)
{
    switch (type) {
        case ElementType::Rigid3d: return {Rigid3dPlanes.begin(), Rigid3dPlanes.end()};
        case ElementType::Rigid2d: return {Rigid2dPlanes.begin(), Rigid2dPlanes.end()};
        default: return {};
    }
}

// The transverse translations of a pin-jointed member (1-based places at
// end 1; end 2's follow PerEnd on).
std::vector<int> PinTransverse(ElementType type)
{
    return type == ElementType::Pin3d ? std::vector<int>{2, 3} : std::vector<int>{2};
}

// The largest chain of one plane: the four end freedoms, two per inner
// node and the two spring-side rotations.
constexpr int ChainCapacity = 4 + 2 * (MemberPieces - 1) + 2;
using ChainMatrix = std::array<std::array<double, ChainCapacity>, ChainCapacity>;

// The condensed plane in v1, θ1, v2, θ2 (θ = dv/dx).
struct PlaneStiffness {
    bool Stable = true;
    std::array<std::array<double, 4>, 4> K{};
    std::array<double, 4> F{};
};

// Second moment at x by straight lines between the seven stations.
double SecondMomentAt(const SectionStations& stations, double x, double length)
{
    const double at = std::clamp(x / length * (StationCount - 1), 0.0, static_cast<double>(StationCount - 1));
    const int k = std::min(static_cast<int>(at), StationCount - 2);
    const double t = at - k;
    return stations[static_cast<size_t>(k)] * (1.0 - t) + stations[static_cast<size_t>(k) + 1] * t;
}

// The spring of a partly fixed end, or a negative value for a rigid one.
double EndSpring(double ratio, double ei, double length)
{
    if (ratio >= 1.0) return -1.0;
    return ratio <= 0.0 ? 0.0 : 3.0 * ei * ratio / ((1.0 - ratio) * length);
}

// The work-equivalent loads of intensity q (linear from q0 at x0 to q1 at
// x1) on the cubic piece [p0, p0 + h], added to f (v, θ at each end).
void AddSegmentLoad(double x0, double x1, double q0, double q1, double p0, double h, std::array<double, 4>& f)
{
    const double from = std::max(x0, p0), to = std::min(x1, p0 + h);
    if (!(to > from)) return;
    // Three Gauss points integrate a cubic times a straight line exactly.
    static constexpr std::array<double, 3> Points = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static constexpr std::array<double, 3> Weights = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double half = 0.5 * (to - from), mid = 0.5 * (to + from);
    for (size_t g = 0; g < 3; ++g) {
        const double x = mid + half * Points[g];
        const double q = x1 > x0 ? q0 + (q1 - q0) * (x - x0) / (x1 - x0) : q0;
        const double s = (x - p0) / h, w = Weights[g] * half * q;
        f[0] += w * (1.0 - 3.0 * s * s + 2.0 * s * s * s);
        f[1] += w * h * (s - 2.0 * s * s + s * s * s);
        f[2] += w * (3.0 * s * s - 2.0 * s * s * s);
        f[3] += w * h * (s * s * s - s * s);
    }
}

// One plane's chain of pieces at a tension: its matrix and loads on the
// node freedoms (0 v1, 1 θ1, 2 v2, 3 θ2) and the inner ones after them, and
// where each piece end's movement and rotation lie among them.
struct PlaneChain {
    int Size = 4;
    ChainMatrix K{};
    std::array<double, ChainCapacity> F{};
    std::array<int, MemberPieces + 1> Move{}, Turn{};
};

PlaneChain ChainOf(const ElementWorkState& w, const BendingPlane& plane, double tension, const std::vector<MemberLoadLine>& loads,
                   int direction)
{
    const double length = w.Length, h = length / MemberPieces;
    const double spring1 = EndSpring(plane.Ratio1, w.E * plane.Stations[0], length);
    const double spring2 = EndSpring(plane.Ratio2, w.E * plane.Stations[0], length);
    // In chain order after the nodes' freedoms: the member's own end
    // rotation behind a spring and the inner nodes.
    PlaneChain chain;
    int& n = chain.Size;
    const int turn0 = spring1 >= 0.0 ? n++ : 1;
    std::array<int, MemberPieces + 1>& move = chain.Move;
    std::array<int, MemberPieces + 1>& turn = chain.Turn;
    move[0] = 0;
    turn[0] = turn0;
    for (int k = 1; k < MemberPieces; ++k) {
        move[static_cast<size_t>(k)] = n++;
        turn[static_cast<size_t>(k)] = n++;
    }
    move[MemberPieces] = 2;
    turn[MemberPieces] = spring2 >= 0.0 ? n++ : 3;

    ChainMatrix& k = chain.K;
    std::array<double, ChainCapacity>& f = chain.F;
    if (spring1 >= 0.0) {
        k[1][1] += spring1;
        k[1][static_cast<size_t>(turn0)] -= spring1;
        k[static_cast<size_t>(turn0)][1] -= spring1;
        k[static_cast<size_t>(turn0)][static_cast<size_t>(turn0)] += spring1;
    }
    if (spring2 >= 0.0) {
        const auto t = static_cast<size_t>(turn[MemberPieces]);
        k[3][3] += spring2;
        k[3][t] -= spring2;
        k[t][3] -= spring2;
        k[t][t] += spring2;
    }
    for (int p = 0; p < MemberPieces; ++p) {
        const double ei = w.E * SecondMomentAt(plane.Stations, (p + 0.5) * h, length);
        const double b = ei / (h * h * h), g = tension / (30.0 * h);
        const std::array<std::array<double, 4>, 4> piece = {{
            {12 * b + 36 * g, 6 * h * b + 3 * h * g, -12 * b - 36 * g, 6 * h * b + 3 * h * g},
            {6 * h * b + 3 * h * g, 4 * h * h * b + 4 * h * h * g, -6 * h * b - 3 * h * g, 2 * h * h * b - h * h * g},
            {-12 * b - 36 * g, -6 * h * b - 3 * h * g, 12 * b + 36 * g, -6 * h * b - 3 * h * g},
            {6 * h * b + 3 * h * g, 2 * h * h * b - h * h * g, -6 * h * b - 3 * h * g, 4 * h * h * b + 4 * h * h * g},
        }};
        const std::array<size_t, 4> at = {static_cast<size_t>(move[static_cast<size_t>(p)]), static_cast<size_t>(turn[static_cast<size_t>(p)]),
                                          static_cast<size_t>(move[static_cast<size_t>(p) + 1]),
                                          static_cast<size_t>(turn[static_cast<size_t>(p) + 1])};
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < 4; ++j) k[at[i]][at[j]] += piece[i][j];
        std::array<double, 4> pieceLoads{};
        for (const MemberLoadLine& line : loads) {
            const double d = line.Direction[static_cast<size_t>(direction)];
            if (d == 0.0) continue;
            const LoadShape& s = line.Shape;
            AddSegmentLoad(s.a, s.a + s.b, d * s.w1, d * s.w2, p * h, h, pieceLoads);
            AddSegmentLoad(s.a + s.b, s.a + s.b + s.c, d * s.w2, d * s.w3, p * h, h, pieceLoads);
        }
        for (size_t i = 0; i < 4; ++i) f[at[i]] += pieceLoads[i];
    }
    return chain;
}

// Gaussian elimination of the inner freedoms in chain order from the rows
// after them and the nodes' rows, which become the condensed plane; each
// inner row is left as it was at its pivot, holding its freedom against the
// nodes' and the later inner ones, for the way back. A pivot that is not
// positive is a member that buckles with its ends held.
bool EliminateInner(PlaneChain& chain)
{
    ChainMatrix& k = chain.K;
    const int n = chain.Size;
    for (int p = 4; p < n; ++p) {
        const auto q = static_cast<size_t>(p);
        const double pivot = k[q][q];
        if (!(pivot > 0.0)) return false;
        for (int i = 0; i < n; ++i) {
            const auto r = static_cast<size_t>(i);
            if ((i >= 4 && i <= p) || k[r][q] == 0.0) continue;
            const double factor = k[r][q] / pivot;
            for (int j = 0; j < n; ++j) k[r][static_cast<size_t>(j)] -= factor * k[q][static_cast<size_t>(j)];
            chain.F[r] -= factor * chain.F[q];
        }
    }
    return true;
}

// One plane of the member condensed to its ends at the tension.
PlaneStiffness CondensedPlane(const ElementWorkState& w, const BendingPlane& plane, double tension,
                              const std::vector<MemberLoadLine>& loads, int direction)
{
    PlaneChain chain = ChainOf(w, plane, tension, loads, direction);
    PlaneStiffness out;
    out.Stable = EliminateInner(chain);
    if (!out.Stable) return out;
    for (size_t i = 0; i < 4; ++i) {
        out.F[i] = chain.F[i];
        for (size_t j = 0; j < 4; ++j) out.K[i][j] = chain.K[i][j];
    }
    return out;
}

// The local places of a plane's node freedoms v1, θ1, v2, θ2 and the sign
// each takes there.
std::array<int, 4> PlacesOf(const PlaneFreedoms& freedoms)
{
    return {freedoms.Move[0], freedoms.Turn[0], freedoms.Move[1], freedoms.Turn[1]};
}
std::array<double, 4> SignsOf(const PlaneFreedoms& freedoms) { return {1.0, freedoms.TurnSign, 1.0, freedoms.TurnSign}; }

}  // namespace

AxialForceChange AxialForceChangeOf(const ElementWorkState& w, double tension, const std::vector<MemberLoadLine>& loads)
{
    AxialForceChange change;
    const int perEnd = NodeDofOf(w);
    const std::vector<PlaneFreedoms> planes = PlanesOf(w.Type->Element);
    if (planes.empty()) {
        const double s = tension / w.Length;
        for (const int i : PinTransverse(w.Type->Element)) {
            change.Stiffness[static_cast<size_t>(i)][static_cast<size_t>(i)] = s;
            change.Stiffness[static_cast<size_t>(i + perEnd)][static_cast<size_t>(i + perEnd)] = s;
            change.Stiffness[static_cast<size_t>(i)][static_cast<size_t>(i + perEnd)] = -s;
            change.Stiffness[static_cast<size_t>(i + perEnd)][static_cast<size_t>(i)] = -s;
        }
        return change;
    }
    for (const PlaneFreedoms& freedoms : planes) {
        const BendingPlane& plane = freedoms.ZPlane ? w.PlaneZ : w.PlaneY;
        const PlaneStiffness loaded = CondensedPlane(w, plane, tension, loads, freedoms.Direction);
        if (!loaded.Stable) {
            change.Stable = false;
            return change;
        }
        const PlaneStiffness unloaded = CondensedPlane(w, plane, 0.0, loads, freedoms.Direction);
        const std::array<int, 4> place = PlacesOf(freedoms);
        const std::array<double, 4> sign = SignsOf(freedoms);
        for (size_t i = 0; i < 4; ++i) {
            const auto r = static_cast<size_t>(place[i]);
            change.Loads[r] = sign[i] * (loaded.F[i] - unloaded.F[i]);
            for (size_t j = 0; j < 4; ++j)
                change.Stiffness[r][static_cast<size_t>(place[j])] = sign[i] * sign[j] * (loaded.K[i][j] - unloaded.K[i][j]);
        }
    }
    return change;
}

void TurnToGlobal(const ElementWorkState& w, const AxialForceChange& change, GlobalChange& global)
{
    const int n = ElementDofOf(w);
    const ElementFormulation& formulation = *w.Formulation;
    // R' K by columns, then R' K R by the rows of that.
    ElementVector v{};
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) v[i] = change.Stiffness[static_cast<size_t>(i)][static_cast<size_t>(j)];
        formulation.LocalToGlobal(w, v);
        for (int i = 1; i <= n; ++i) global.Turned[static_cast<size_t>(i)][static_cast<size_t>(j)] = v[i];
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) v[j] = global.Turned[static_cast<size_t>(i)][static_cast<size_t>(j)];
        formulation.LocalToGlobal(w, v);
        for (int j = 1; j <= n; ++j) global.Stiffness[static_cast<size_t>(i)][static_cast<size_t>(j)] = v[j];
    }
    global.Loads = change.Loads;
    formulation.LocalToGlobal(w, global.Loads);
}

double TensionOf(const ElementWorkState& w, const ElementVector& local)
{
    return 0.5 * (local[NodeDofOf(w) + 1] - local[1]);
}

BentShape BentShapeOf(const ElementWorkState& w, double tension, const std::vector<MemberLoadLine>& loads,
                      const ElementVector& local)
{
    BentShape bent;
    for (const PlaneFreedoms& freedoms : PlanesOf(w.Type->Element)) {
        PlaneChain chain = ChainOf(w, freedoms.ZPlane ? w.PlaneZ : w.PlaneY, tension, loads, freedoms.Direction);
        if (!EliminateInner(chain)) return {};
        std::array<double, ChainCapacity> x{};
        const std::array<int, 4> place = PlacesOf(freedoms);
        const std::array<double, 4> sign = SignsOf(freedoms);
        for (size_t i = 0; i < 4; ++i) x[i] = sign[i] * local[place[i]];
        for (int p = chain.Size - 1; p >= 4; --p) {
            const auto q = static_cast<size_t>(p);
            double rest = chain.F[q];
            for (size_t j = 0; j < 4; ++j) rest -= chain.K[q][j] * x[j];
            for (auto j = q + 1; j < static_cast<size_t>(chain.Size); ++j) rest -= chain.K[q][j] * x[j];
            x[q] = rest / chain.K[q][q];
        }
        AcrossShape& across = bent.Across[static_cast<size_t>(freedoms.Direction - 1)];
        for (size_t k = 0; k <= MemberPieces; ++k) {
            across.Move[k] = x[static_cast<size_t>(chain.Move[k])];
            across.Slope[k] = x[static_cast<size_t>(chain.Turn[k])];
        }
        bent.Bending = true;
    }
    return bent;
}
