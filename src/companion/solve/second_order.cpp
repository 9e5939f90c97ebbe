#include "companion/solve/second_order.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/member_forces.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/member_second_order.h"
#include "companion/solve/sparse_solver.h"

namespace {

// The global freedoms of element e's components (1-based places).
std::array<int64_t, ElementDofCapacity + 1> FreedomsOf(const LargeModel& m, const LargeLayout& l, int32_t e)
{
    const CheckedElement& element = m.Elements[static_cast<size_t>(e - 1)];
    std::array<int64_t, ElementDofCapacity + 1> global{};
    for (size_t k = 1; k <= 2; ++k)
        for (int j = 1; j <= l.PerNode; ++j)
            global[(k - 1) * static_cast<size_t>(l.PerNode) + static_cast<size_t>(j)] =
                l.Freedom[static_cast<size_t>(element.Nodes[k])] + j - 1;
    return global;
}

// Where each entry (i <= j) of each element's triangle lies among the
// matrix's values: element e's at (e - 1) x the triangle's size.
std::vector<int> ValuePlaces(const LargeModel& m, const LargeLayout& l, const SparseMatrix& a)
{
    const int n = l.ElementDof;
    const auto triangle = static_cast<size_t>(ElementTriangleSize(n));
    std::vector<int> places(m.Elements.size() * triangle, 0);
    for (int32_t e = 1; e <= static_cast<int32_t>(m.Elements.size()); ++e) {
        const auto global = FreedomsOf(m, l, e);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= j; ++i) {
                const int64_t p = global[static_cast<size_t>(i)], q = global[static_cast<size_t>(j)];
                const auto row = static_cast<int>(std::min(p, q));
                const auto column = static_cast<size_t>(std::max(p, q));
                const auto begin = a.Rows.begin() + a.ColumnStart[column], end = a.Rows.begin() + a.ColumnStart[column + 1];
                places[static_cast<size_t>(e - 1) * triangle + static_cast<size_t>(TriangleIndex(i, j)) - 1] =
                    static_cast<int>(std::lower_bound(begin, end, row) - a.Rows.begin());
            }
    }
    return places;
}

// One combination's loads on the model: the assembled loads and the
// members' fixed-end vectors (local) combined by the factors, and each
// member's own loads as lines.
struct CombinedLoads {
    std::vector<double> Loads;
    std::vector<double> FixedEnds;                      // element e's n at (e - 1) n
    std::vector<std::vector<MemberLoadLine>> Lines;     // element e's at e - 1
};

CombinedLoads CombineLoads(const LargeModel& m, const LargeAssembly& assembly, const std::vector<CombinationTerm>& terms,
                           ElementWorkState& work)
{
    const LargeLayout& l = assembly.Layout;
    const auto order = static_cast<size_t>(l.Freedoms), n = static_cast<size_t>(l.ElementDof);
    const size_t elements = m.Elements.size();
    CombinedLoads c;
    c.Loads.assign(order, 0.0);
    c.FixedEnds.assign(elements * n, 0.0);
    c.Lines.resize(elements);
    for (const CombinationTerm& term : terms) {
        const auto lc = static_cast<size_t>(term.Case);
        for (size_t i = 0; i < order; ++i) c.Loads[i] += term.Factor * assembly.Loads[(lc - 1) * order + i];
        // Load case 1 has fixed-end vectors when the weight is on the members.
        const std::vector<int32_t>& slot = assembly.FixedEnds.Slot[lc];
        if (slot.empty()) continue;
        const std::vector<double>& values = assembly.FixedEnds.Values[lc];
        for (size_t e = 1; e <= elements; ++e)
            if (slot[e] >= 0)
                for (size_t i = 0; i < n; ++i) c.FixedEnds[(e - 1) * n + i] += term.Factor * values[static_cast<size_t>(slot[e]) * n + i];
        if (term.Case == 1) {
            for (int32_t e = 1; e <= static_cast<int32_t>(elements); ++e) {
                PrepareModelElement(m, work, e);
                MemberLoadLine line;
                if (WeightLoadLineOf(work, term.Factor, line)) c.Lines[static_cast<size_t>(e - 1)].push_back(line);
            }
            continue;
        }
        for (const LargeElementLoad& row : m.ElementLoads[lc]) {
            PrepareModelElement(m, work, row.Element);
            MemberLoadLine line;
            if (MemberLoadLineOf(work, row.Load, term.Factor, line)) c.Lines[static_cast<size_t>(row.Element - 1)].push_back(line);
        }
    }
    return c;
}

// The element's displacements from a solution of the model's freedoms.
ElementVector ElementDisplacements(const std::array<int64_t, ElementDofCapacity + 1>& global, int n, const std::vector<double>& u)
{
    ElementVector d{};
    for (int i = 1; i <= n; ++i) d[i] = u[static_cast<size_t>(global[static_cast<size_t>(i)])];
    return d;
}

// The members' tensions at the displacements u, by their own stiffness
// (the change an axial force makes moves no member along its axis).
std::vector<double> Tensions(const LargeModel& m, const LargeLayout& l, const CombinedLoads& loads, const std::vector<double>& u,
                             ElementWorkState& work)
{
    const int n = l.ElementDof;
    std::vector<double> tension(m.Elements.size(), 0.0);
    for (int32_t e = 1; e <= static_cast<int32_t>(m.Elements.size()); ++e) {
        PrepareModelElement(m, work, e);
        ElementStiffness(work);
        LocalMemberForces(work, ElementDisplacements(FreedomsOf(m, l, e), n, u),
                          &loads.FixedEnds[static_cast<size_t>(e - 1) * static_cast<size_t>(n)]);
        tension[static_cast<size_t>(e - 1)] = TensionOf(work, work.EndForceVector);
    }
    return tension;
}

// The largest horizontal translation of any node in u.
double LargestSway(const LargeModel& m, const LargeLayout& l, const std::vector<double>& u)
{
    const TypeAxes& axes = AxesOf(m.Profile->Element);
    double largest = 0.0;
    for (size_t node = 1; node < l.Freedom.size(); ++node) {
        if (l.Freedom[node] < 0) continue;
        for (int j = 0; j < l.PerNode; ++j)
            if (axes.Component[static_cast<size_t>(j)] == 0 || axes.Component[static_cast<size_t>(j)] == 1)
                largest = std::max(largest, std::abs(u[static_cast<size_t>(l.Freedom[node] + j)]));
    }
    return largest;
}

std::string Scientific(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3E", x);
    return text;
}

}  // namespace

SecondOrderResults AnalyseSecondOrder(const LargeModel& m, const std::vector<std::vector<CombinationTerm>>& combinations,
                                      ModelFindings& findings, std::ostream* progress, int iterationLimit,
                                      const AnalysisOptions& options)
{
    SecondOrderResults out;
    LargeResults& results = out.Results;
    StageClock watch{results.Stages, progress};
    const size_t elements = m.Elements.size(), nodes = m.Nodes.size();
    const int perNode = m.Profile->DofPerNode, n = 2 * perNode;
    const auto combos = combinations.size();
    results.Cases = static_cast<int>(combos);
    results.PerNode = perNode;
    results.Displacements.assign(nodes * combos * static_cast<size_t>(perNode), 0.0);
    results.EndForces.assign(elements * combos * static_cast<size_t>(n), 0.0);
    results.Reactions.assign(m.Supports.size() * combos * static_cast<size_t>(perNode), 0.0);
    results.SelfWeight = options.SelfWeight;

    watch.Begin("assembling " + std::to_string(elements) + " elements and " + std::to_string(m.LoadCaseCount) + " load cases");
    const LargeAssembly assembly = AssembleLargeModel(m, findings, options);
    const LargeLayout& l = assembly.Layout;
    const auto order = static_cast<size_t>(l.Freedoms);
    results.Freedoms = l.Freedoms;
    const std::vector<int> places = ValuePlaces(m, l, assembly.Matrix);
    watch.End("assembly");

    watch.Begin("ordering " + std::to_string(order) + " freedoms");
    SparseFactor factor;
    const SparseOutcome first = factor.Factorise(assembly.Matrix, watch.SolverStages(""));
    results.FactorNonZeros = first.FactorNonZeros;
    results.Ldl = first.Ldl;
    const FailedFreedom failed = ReportPivots(l, first.Pivots, findings);
    results.FailedNode = failed.Node;
    results.FailedComponent = failed.Component;
    if (!first.Solved || first.Ldl) {
        // A stiffness that is not positive definite without axial forces
        // leaves nothing for them to change.
        out.End = SecondOrderEnd::Failed;
        return out;
    }

    ElementWorkState work = ElementWorkFor(*m.Profile);
    SparseMatrix matrix = assembly.Matrix;
    const auto triangle = static_cast<size_t>(ElementTriangleSize(n));
    for (size_t c = 0; c < combos; ++c) {
        const std::string name = "combination " + std::to_string(c + 1);
        out.Combination = c;
        watch.Begin(name + ": first order");
        const CombinedLoads loads = CombineLoads(m, assembly, combinations[c], work);
        std::vector<double> u(order, 0.0), next(order, 0.0);
        if (!factor.Solve(loads.Loads.data(), u.data())) {
            out.End = SecondOrderEnd::Failed;
            return out;
        }
        SecondOrderFigures figures;
        figures.FirstOrderSway = LargestSway(m, l, u);
        std::vector<double> tension = Tensions(m, l, loads, u, work);
        watch.End(name + ": first order");

        bool converged = false;
        std::vector<double> rhs(order, 0.0);
        GlobalChange global;
        for (int iteration = 1; iteration <= iterationLimit && !converged; ++iteration) {
            // Each iteration's line comes with its change, at its end.
            watch.progress = nullptr;
            watch.Begin(name + ": iteration " + std::to_string(iteration));
            watch.progress = progress;
            matrix.Values = assembly.Matrix.Values;
            rhs = loads.Loads;
            for (int32_t e = 1; e <= static_cast<int32_t>(elements); ++e) {
                PrepareModelElement(m, work, e);
                const AxialForceChange change =
                    AxialForceChangeOf(work, tension[static_cast<size_t>(e - 1)], loads.Lines[static_cast<size_t>(e - 1)]);
                if (!change.Stable) {
                    out.End = SecondOrderEnd::Buckled;
                    return out;
                }
                TurnToGlobal(work, change, global);
                const auto freedoms = FreedomsOf(m, l, e);
                const int* place = &places[static_cast<size_t>(e - 1) * triangle];
                for (int j = 1; j <= n; ++j) {
                    rhs[static_cast<size_t>(freedoms[static_cast<size_t>(j)])] += global.Loads[j];
                    for (int i = 1; i <= j; ++i)
                        matrix.Values[static_cast<size_t>(place[TriangleIndex(i, j) - 1])] +=
                            global.Stiffness[static_cast<size_t>(i)][static_cast<size_t>(j)];
                }
            }
            if (!factor.Refactorise(matrix) || !factor.Solve(rhs.data(), next.data())) {
                out.End = SecondOrderEnd::Buckled;
                return out;
            }
            double change = 0.0, largest = 0.0;
            for (size_t i = 0; i < order; ++i) {
                change = std::max(change, std::abs(next[i] - u[i]));
                largest = std::max(largest, std::abs(next[i]));
            }
            std::swap(u, next);
            figures.Iterations = iteration;
            figures.Change = largest > 0.0 ? change / largest : 0.0;
            converged = change <= SecondOrderTolerance * largest;
            if (!converged) tension = Tensions(m, l, loads, u, work);
            watch.End(name + ": iteration " + std::to_string(iteration));
            if (progress != nullptr)
                *progress << "vardo: " << name << ", iteration " << iteration << ": largest change " << Scientific(figures.Change)
                          << " of the largest displacement\n";
        }
        if (!converged) {
            out.Figures.push_back(figures);
            out.End = SecondOrderEnd::NotConverged;
            return out;
        }
        figures.Sway = LargestSway(m, l, u);
        figures.Amplification = figures.FirstOrderSway > 0.0 ? figures.Sway / figures.FirstOrderSway : 0.0;

        // The end forces at the tensions the last solution was made with,
        // so that they balance the loads it carries.
        watch.Begin(name + ": end forces and reactions");
        LargeResults one;
        one.SelfWeight = options.SelfWeight;
        ResolveSets(m, l, u, {combinations[c]}, [&](ElementWorkState& w, int32_t e) {
            PrepareModelElement(m, w, e);
            ElementStiffness(w);
        }, [&](ElementWorkState& w, int32_t e, size_t, const ElementVector& d) {
            LocalMemberForces(w, d, &loads.FixedEnds[static_cast<size_t>(e - 1) * static_cast<size_t>(n)]);
            const AxialForceChange change =
                AxialForceChangeOf(w, tension[static_cast<size_t>(e - 1)], loads.Lines[static_cast<size_t>(e - 1)]);
            GlobalChange turned;
            TurnToGlobal(w, change, turned);
            for (int i = 1; i <= n; ++i) {
                double added = -change.Loads[i];
                for (int j = 1; j <= n; ++j) added += turned.Turned[static_cast<size_t>(j)][static_cast<size_t>(i)] * d[j];
                w.EndForceVector[i] += added;
            }
        }, one);
        const auto copySet = [&](std::vector<double>& all, const std::vector<double>& single, size_t rows, size_t width) {
            for (size_t r = 0; r < rows; ++r)
                std::copy_n(single.begin() + static_cast<std::ptrdiff_t>(r * width), width,
                            all.begin() + static_cast<std::ptrdiff_t>((r * combos + c) * width));
        };
        copySet(results.Displacements, one.Displacements, nodes, static_cast<size_t>(perNode));
        copySet(results.EndForces, one.EndForces, elements, static_cast<size_t>(n));
        copySet(results.Reactions, one.Reactions, m.Supports.size(), static_cast<size_t>(perNode));
        watch.End(name + ": end forces");
        out.Figures.push_back(figures);
        out.Tensions.insert(out.Tensions.end(), tension.begin(), tension.end());
    }
    out.Combination = 0;
    results.Solved = true;
    return out;
}
