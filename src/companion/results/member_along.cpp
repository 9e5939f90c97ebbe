#include "companion/results/member_along.h"

#include <algorithm>
#include <cmath>

namespace {

// One linear stretch of a distributed load: intensity wa at s0 to wb at s1.
struct Stretch {
    double S0, S1, Wa, Wb;
    std::array<double, 3> Direction;
};

struct PointForce {
    double At;
    std::array<double, 3> Force;
};

// Sub-intervals of each interval between breaks, and the Gauss-Legendre
// rule used on each: exact for the polynomial moment of a uniform member,
// far inside the printed digits for a tapered one.
constexpr int Subdivisions = 8;
constexpr std::array<double, 3> GaussPoint = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr std::array<double, 3> GaussWeight = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
// Samples per interval in the search for the extremes, and the steps of
// the golden-section refinement around the best of them.
constexpr int ExtremeSamples = 48;
constexpr int RefineSteps = 40;
// Values within this part of a component's largest are taken as equal.
constexpr double TieFraction = 1.0E-9;

class Member {
public:
    explicit Member(const MemberAlongInput& in) : in_(in), end1_(in.End1), end2_(in.End2)
    {
        for (const MemberLoad& load : in.Loads) {
            const LoadShape& s = load.Shape;
            if (load.Point) {
                std::array<double, 3> f{};
                for (int i = 0; i < 3; ++i) f[i] = s.w1 * load.Direction[i];
                points_.push_back({s.a, f});
                continue;
            }
            if (s.b > 0.0) stretches_.push_back({s.a, s.a + s.b, s.w1, s.w2, load.Direction});
            if (s.c > 0.0) stretches_.push_back({s.a + s.b, s.a + s.b + s.c, s.w2, s.w3, load.Direction});
        }
        LoadsUpTo(in.Length, true, total_, arm_);
        // A pin member is simply supported under its loads: its end forces
        // are the reactions, and it has no end moments.
        if (in.Pin)
            for (const int i : {3, 4, 5}) end1_[i] = end2_[i] = 0.0;
        // The integrals of the curvatures up to each break, held for every
        // position asked.
        breaks_ = BreaksOf();
        atBreak_.resize(breaks_.size());
        for (size_t g = 1; g < breaks_.size(); ++g) {
            const std::array<double, 6> piece = Integrals(breaks_[g - 1], breaks_[g]);
            for (int i = 0; i < 6; ++i) atBreak_[g][i] = atBreak_[g - 1][i] + piece[i];
        }
    }

    // The cut values at x, with a point load at x counted when after: the
    // statics of the part towards node 1 and of the part towards node 2,
    // weighed by the distance from each end, so that each end gives its own
    // end forces exactly.
    AlongForces Forces(double x, bool after) const
    {
        std::array<double, 3> total{}, arm{};
        LoadsUpTo(x, after, total, arm);
        // The tension across the member through its movement from each end
        // (along y, along z): none in first order.
        const std::array<double, 2> here = Across(x), start = Across(0.0), end = Across(in_.Length);
        const double T = in_.Tension;
        const AlongForces& f = end1_;
        const AlongForces left = {-(f[0] + total[0]),
                                  -(f[1] + total[1]),
                                  -(f[2] + total[2]),
                                  -f[3],
                                  -(f[4] - x * f[2] - arm[2] - T * (here[1] - start[1])),
                                  -(f[5] + x * f[1] + arm[1] + T * (here[0] - start[0]))};
        // Past the cut: the loads' totals and their moments about it.
        const double L = in_.Length;
        std::array<double, 3> beyond{}, beyondArm{};
        for (int i = 0; i < 3; ++i) {
            beyond[i] = total_[i] - total[i];
            // The integral of s q from 0 to L, less that from 0 to x, less x times the load between.
            beyondArm[i] = (L * total_[i] - arm_[i]) - (x * total[i] - arm[i]) - x * beyond[i];
        }
        const AlongForces& g = end2_;
        const AlongForces right = {g[0] + beyond[0],
                                   g[1] + beyond[1],
                                   g[2] + beyond[2],
                                   g[3],
                                   g[4] + (L - x) * g[2] + beyondArm[2] - T * (end[1] - here[1]),
                                   g[5] - (L - x) * g[1] - beyondArm[1] + T * (end[0] - here[0])};
        const double t = L > 0.0 ? x / L : 0.0;
        AlongForces cut{};
        for (size_t i = 0; i < cut.size(); ++i) {
            cut[i] = t == 0.0 ? left[i] : t == 1.0 ? right[i] : (1.0 - t) * left[i] + t * right[i];
            cut[i] += 0.0;   // no negative zero
        }
        return cut;
    }

    // The curvatures along z and y and the axial strain at x.
    std::array<double, 3> Bending(double x) const
    {
        const AlongForces f = Forces(x, true);
        const double iy = SecondMoment(in_.Iy, x), iz = SecondMoment(in_.Iz, x);
        return {in_.E * in_.A != 0.0 ? f[0] / (in_.E * in_.A) : 0.0, in_.E * iz != 0.0 ? -f[5] / (in_.E * iz) : 0.0,
                in_.E * iy != 0.0 ? f[4] / (in_.E * iy) : 0.0};
    }

    // Where the values change their law, 0 and L included, in order.
    std::vector<double> BreaksOf() const
    {
        std::vector<double> breaks = {0.0, in_.Length};
        for (const Stretch& s : stretches_) breaks.insert(breaks.end(), {s.S0, s.S1});
        for (const PointForce& p : points_) breaks.push_back(p.At);
        for (int k = 1; k < StationCount - 1; ++k) breaks.push_back(k * in_.Length / (StationCount - 1));
        if (in_.Bent.Bending)
            for (int k = 1; k < MemberPieces; ++k) breaks.push_back(k * in_.Length / MemberPieces);
        return Sorted(breaks);
    }

    // The member's movement across it at x along y and z from its pieces'
    // cubics; none in first order.
    std::array<double, 2> Across(double x) const
    {
        if (!in_.Bent.Bending) return {};
        const double h = in_.Length / MemberPieces;
        const int k = std::clamp(static_cast<int>(x / h), 0, MemberPieces - 1);
        const double s = std::clamp((x - k * h) / h, 0.0, 1.0);
        const double s2 = s * s, s3 = s2 * s;
        std::array<double, 2> v{};
        for (size_t d = 0; d < 2; ++d) {
            const AcrossShape& a = in_.Bent.Across[d];
            const auto i = static_cast<size_t>(k);
            v[d] = (1.0 - 3.0 * s2 + 2.0 * s3) * a.Move[i] + h * (s - 2.0 * s2 + s3) * a.Slope[i] +
                   (3.0 * s2 - 2.0 * s3) * a.Move[i + 1] + h * (s3 - s2) * a.Slope[i + 1];
        }
        return v;
    }

    // The movements at x, given the integrals of the curvature from 0 to x
    // and over the whole member.
    AlongMoves Moves(double x, const std::array<double, 6>& upToX, const std::array<double, 6>& whole) const
    {
        const double L = in_.Length, t = L > 0.0 ? x / L : 0.0;
        AlongMoves moves{};
        for (int i = 0; i < 3; ++i) {
            moves[i] = in_.Move1[i] + (in_.Move2[i] - in_.Move1[i]) * t;
            if (in_.Pin) continue;
            // Axial: the strain once; transverse: (x - s) times the curvature.
            const double deflection = i == 0 ? upToX[0] : x * upToX[i] - upToX[3 + i];
            const double end = i == 0 ? whole[0] : L * whole[i] - whole[3 + i];
            moves[i] += deflection - t * end;
        }
        if (!in_.Pin) AddShearMoves(x, moves);
        return moves;
    }

    // The shear strain, the shear over G As, integrated from node 1: as the
    // shear is the slope of the moment (Fy that of Mz, Fz that of -My), its
    // integral is the moment's change, exact for every load.
    void AddShearMoves(double x, AlongMoves& moves) const
    {
        if (in_.ShearY == 0.0 && in_.ShearZ == 0.0) return;
        const double L = in_.Length, t = L > 0.0 ? x / L : 0.0;
        const AlongForces start = Forces(0.0, true), here = Forces(x, true), end = Forces(L, true);
        if (in_.ShearY != 0.0) moves[1] += ((here[5] - start[5]) - t * (end[5] - start[5])) / in_.ShearY;
        if (in_.ShearZ != 0.0) moves[2] -= ((here[4] - start[4]) - t * (end[4] - start[4])) / in_.ShearZ;
    }

    // The integrals from a to b of the curvatures (and strain), then of s
    // times them; a and b within one interval between breaks.
    std::array<double, 6> Integrals(double a, double b) const
    {
        std::array<double, 6> sum{};
        const double h = (b - a) / Subdivisions;
        for (int piece = 0; piece < Subdivisions; ++piece) {
            const double mid = a + (piece + 0.5) * h;
            for (size_t g = 0; g < GaussPoint.size(); ++g) {
                const double s = mid + GaussPoint[g] * h / 2.0, w = GaussWeight[g] * h / 2.0;
                const std::array<double, 3> k = Bending(s);
                for (int i = 0; i < 3; ++i) {
                    sum[i] += w * k[i];
                    sum[3 + i] += w * s * k[i];
                }
            }
        }
        return sum;
    }

    // The movements at x from the integrals held for the member.
    AlongMoves MovesAt(double x) const { return Moves(x, IntegralTo(x), atBreak_.back()); }

    // The integrals from 0 to x: from the break before it, so that a
    // position's values do not depend on what other positions are asked.
    std::array<double, 6> IntegralTo(double x) const
    {
        const auto after = std::upper_bound(breaks_.begin(), breaks_.end(), x);
        const size_t before = after == breaks_.begin() ? 0 : static_cast<size_t>(after - breaks_.begin()) - 1;
        std::array<double, 6> sum = atBreak_[before];
        if (x > breaks_[before]) {
            const std::array<double, 6> piece = Integrals(breaks_[before], x);
            for (int i = 0; i < 6; ++i) sum[i] += piece[i];
        }
        return sum;
    }

    const std::vector<double>& Breaks() const { return breaks_; }

    static std::vector<double> Sorted(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

private:
    // The totals of the loads on [0, x] and their moments about the cut
    // (the integral of (x - s) q), by components.
    void LoadsUpTo(double x, bool after, std::array<double, 3>& total, std::array<double, 3>& arm) const
    {
        for (const Stretch& s : stretches_) {
            const double e = std::min(x, s.S1);
            if (e <= s.S0) continue;
            const double h = e - s.S0;
            const double we = s.Wa + (s.Wb - s.Wa) * h / (s.S1 - s.S0);
            // Simpson's rule, exact for the linear intensity and its moment.
            const double load = h * (s.Wa + we) / 2.0;
            const double moment = h / 6.0 * ((x - s.S0) * s.Wa + 2.0 * (2.0 * x - s.S0 - e) * (s.Wa + we) / 2.0 + (x - e) * we);
            for (int i = 0; i < 3; ++i) {
                total[i] += load * s.Direction[i];
                arm[i] += moment * s.Direction[i];
            }
        }
        for (const PointForce& p : points_)
            if (p.At < x || (after && p.At == x))
                for (int i = 0; i < 3; ++i) {
                    total[i] += p.Force[i];
                    arm[i] += (x - p.At) * p.Force[i];
                }
    }

    // The second moment at x, linear between the stations.
    double SecondMoment(const SectionStations& stations, double x) const
    {
        const double step = in_.Length / (StationCount - 1);
        const int k = std::clamp(static_cast<int>(x / step), 0, StationCount - 2);
        const double t = std::clamp((x - k * step) / step, 0.0, 1.0);
        return stations[static_cast<size_t>(k)] + (stations[static_cast<size_t>(k) + 1] - stations[static_cast<size_t>(k)]) * t;
    }

    const MemberAlongInput& in_;
    AlongForces end1_, end2_;
    // The loads' totals over the member and their moments about node 2.
    std::array<double, 3> total_{}, arm_{};
    std::vector<Stretch> stretches_;
    std::vector<PointForce> points_;
    std::vector<double> breaks_;
    std::vector<std::array<double, 6>> atBreak_;
};

// The member at those positions: the first of a repeated position is the
// side before it.
std::vector<AlongStation> StationsOf(const Member& member, const std::vector<double>& positions)
{
    std::vector<AlongStation> stations;
    stations.reserve(positions.size());
    for (size_t p = 0; p < positions.size(); ++p) {
        const double x = positions[p];
        const bool after = !(p + 1 < positions.size() && positions[p + 1] == x);
        stations.push_back({x, member.Forces(x, after), member.MovesAt(x)});
    }
    return stations;
}

}  // namespace

std::vector<double> AlongPositions(double length, int count, const std::vector<double>& extra,
                                   const std::vector<double>& points)
{
    std::vector<double> positions;
    for (int k = 0; k < count; ++k) positions.push_back(count > 1 ? length * k / (count - 1) : 0.0);
    positions.insert(positions.end(), extra.begin(), extra.end());
    positions.insert(positions.end(), points.begin(), points.end());
    positions = Member::Sorted(positions);
    for (const double p : Member::Sorted(points))
        if (p >= 0.0 && p <= length) positions.insert(std::lower_bound(positions.begin(), positions.end(), p), p);
    return positions;
}

std::vector<double> PointLoadPositions(const MemberAlongInput& member)
{
    std::vector<double> points;
    for (const MemberLoad& load : member.Loads)
        if (load.Point) points.push_back(load.Shape.a);
    return points;
}

std::vector<AlongStation> MemberAlong(const MemberAlongInput& in, const std::vector<double>& positions)
{
    return StationsOf(Member(in), positions);
}

std::array<AlongExtreme, 9> MemberExtremes(const MemberAlongInput& in)
{
    const Member member(in);
    const std::vector<double>& breaks = member.Breaks();
    // Samples within each interval between breaks, both sides of each break.
    std::vector<double> samples;
    for (size_t b = 0; b + 1 < breaks.size(); ++b)
        for (int k = 0; k < ExtremeSamples; ++k)
            samples.push_back(breaks[b] + (breaks[b + 1] - breaks[b]) * k / ExtremeSamples);
    samples.push_back(in.Length);
    const std::vector<double> positions = AlongPositions(in.Length, 0, samples, PointLoadPositions(in));
    const std::vector<AlongStation> stations = StationsOf(member, positions);

    std::array<AlongExtreme, 9> extremes{};
    for (size_t c = 0; c < extremes.size(); ++c) {
        const auto value = [&](size_t s) { return c < 6 ? stations[s].Forces[c] : stations[s].Moves[c - 6]; };
        // Values closer than this are the same: rounding picks no position.
        double scale = 0.0;
        for (size_t s = 0; s < stations.size(); ++s) scale = std::max(scale, std::abs(value(s)));
        const double tie = TieFraction * scale;
        for (const int sign : {1, -1}) {
            size_t best = 0;
            for (size_t s = 1; s < stations.size(); ++s)
                if (sign * value(s) > sign * value(best) + tie) best = s;
            double x = stations[best].X, v = value(best);
            // A peak between samples of one interval: refined where it is,
            // a force by the statics alone, a movement from the integrals
            // held at the breaks.
            const bool inside = best > 0 && best + 1 < stations.size() &&
                                !std::binary_search(breaks.begin(), breaks.end(), x);
            if (inside) {
                const auto at = [&](double u) {
                    return sign * (c < 6 ? member.Forces(u, true)[c] : member.MovesAt(u)[c - 6]);
                };
                double lo = stations[best - 1].X, hi = stations[best + 1].X;
                const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
                for (int step = 0; step < RefineSteps; ++step) {
                    const double u1 = hi - ratio * (hi - lo), u2 = lo + ratio * (hi - lo);
                    if (at(u1) < at(u2)) lo = u1;
                    else hi = u2;
                }
                const double u = (lo + hi) / 2.0, vu = sign * at(u);
                if (sign * vu > sign * v + tie) x = u, v = vu;
            }
            if (sign > 0) extremes[c].Max = v, extremes[c].XMax = x;
            else extremes[c].Min = v, extremes[c].XMin = x;
        }
    }
    return extremes;
}
