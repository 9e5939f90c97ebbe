#include "companion/solve/large_analysis.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/member_forces.h"
#include "analysis/reactions.h"
#include "analysis/section.h"
#include "analysis/self_weight.h"
#include "common/error_codes.h"
#include "common/pascal_text.h"
#include "companion/solve/sparse_solver.h"
#include "host/companion/companion_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rows grouped by a key 1..keys, keeping their order: rows of key k are
// Order[Start[k] .. Start[k + 1]).
struct Groups {
    std::vector<int32_t> Start, Order;
};

template <typename Key>
Groups GroupBy(size_t rows, int32_t keys, Key key)
{
    Groups g;
    g.Start.assign(static_cast<size_t>(keys) + 2, 0);
    for (size_t r = 0; r < rows; ++r) ++g.Start[static_cast<size_t>(key(r)) + 1];
    std::partial_sum(g.Start.begin(), g.Start.end(), g.Start.begin());
    g.Order.resize(rows);
    std::vector<int32_t> next(g.Start.begin(), g.Start.end() - 1);
    for (size_t r = 0; r < rows; ++r) g.Order[static_cast<size_t>(next[static_cast<size_t>(key(r))]++)] = static_cast<int32_t>(r);
    return g;
}

// Elements and nodes go by their numbers (1-based, as in the job) here;
// these two are the one place a number becomes a place in the model's
// containers. Equation rows count from 0, as CHOLMOD counts them.
const CheckedElement& ElementNumbered(const LargeModel& m, int32_t e) { return m.Elements[static_cast<size_t>(e - 1)]; }
const std::array<double, 3>& NodeNumbered(const LargeModel& m, int32_t node) { return m.Nodes[static_cast<size_t>(node - 1)]; }

LargeLayout LayOut(const LargeModel& m)
{
    LargeLayout l;
    l.PerNode = m.Profile->DofPerNode;
    l.ElementDof = 2 * l.PerNode;
    l.Cases = m.LoadCaseCount;
    const size_t nodes = m.Nodes.size();
    // Under the lowest-numbered node an element touches, element order kept.
    const Groups byNode = GroupBy(m.Elements.size(), static_cast<int32_t>(nodes), [&](size_t e) {
        return std::min(m.Elements[e].Nodes[1], m.Elements[e].Nodes[2]);
    });
    l.Order.reserve(byNode.Order.size());
    for (const int32_t row : byNode.Order) l.Order.push_back(row + 1);
    l.FirstAt.assign(nodes + 1, 0);
    l.LastAt.assign(nodes + 1, 0);
    for (const int32_t e : l.Order)
        for (size_t k = 1; k <= 2; ++k) {
            const auto node = static_cast<size_t>(ElementNumbered(m, e).Nodes[k]);
            if (l.FirstAt[node] == 0) l.FirstAt[node] = e;
            l.LastAt[node] = e;
        }
    l.Freedom.assign(nodes + 1, -1);
    for (size_t node = 1; node <= nodes; ++node)
        if (l.FirstAt[node] > 0) {
            l.Freedom[node] = l.Freedoms;
            l.Freedoms += l.PerNode;
        }
    return l;
}

}  // namespace

std::vector<char> HeldFreedoms(const LargeModel& m, const LargeLayout& l)
{
    std::vector<char> held(static_cast<size_t>(l.Freedoms), 0);
    for (const LargeSupport& s : m.Supports) {
        const int64_t row = l.Freedom[static_cast<size_t>(s.Node)];
        if (row < 0) continue;
        for (int j = 1; j <= l.PerNode; ++j)
            if (s.Conditions[static_cast<size_t>(j)].Kind == SupportKind::Restrained) held[static_cast<size_t>(row + j - 1)] = 1;
    }
    return held;
}

SparseMatrix CompressedMatrix(int order, const std::vector<int>& rowsOf, const std::vector<int>& colsOf,
                              const std::vector<double>& valuesOf)
{
    SparseMatrix a;
    a.Order = order;
    const Groups byColumn = GroupBy(colsOf.size(), a.Order, [&](size_t k) { return colsOf[k] + 1; });
    a.ColumnStart.assign(static_cast<size_t>(a.Order) + 1, 0);
    std::vector<int> seen(static_cast<size_t>(a.Order), -1);
    std::vector<std::pair<int, double>> column;
    for (int c = 0; c < a.Order; ++c) {
        const size_t columnBegin = a.Rows.size();
        for (int32_t k = byColumn.Start[static_cast<size_t>(c) + 1]; k < byColumn.Start[static_cast<size_t>(c) + 2]; ++k) {
            const auto t = static_cast<size_t>(byColumn.Order[static_cast<size_t>(k)]);
            const auto row = static_cast<size_t>(rowsOf[t]);
            if (seen[row] >= static_cast<int>(columnBegin)) {
                a.Values[static_cast<size_t>(seen[row])] += valuesOf[t];
            } else {
                seen[row] = static_cast<int>(a.Rows.size());
                a.Rows.push_back(static_cast<int>(row));
                a.Values.push_back(valuesOf[t]);
            }
        }
        column.clear();
        for (size_t k = columnBegin; k < a.Rows.size(); ++k) column.emplace_back(a.Rows[k], a.Values[k]);
        std::sort(column.begin(), column.end());
        for (size_t k = 0; k < column.size(); ++k) {
            a.Rows[columnBegin + k] = column[k].first;
            a.Values[columnBegin + k] = column[k].second;
        }
        a.ColumnStart[static_cast<size_t>(c) + 1] = static_cast<int>(a.Rows.size());
    }
    return a;
}

int32_t ElementShare::First(size_t elements) const
{
    return static_cast<int32_t>(elements * static_cast<size_t>(Part) / static_cast<size_t>(Parts)) + 1;
}

int32_t ElementShare::Last(size_t elements) const
{
    return static_cast<int32_t>(elements * static_cast<size_t>(Part + 1) / static_cast<size_t>(Parts));
}

LargeAssembly AssembleLargeModel(const LargeModel& m, ModelFindings& findings, const AnalysisOptions& options)
{
    LargeAssembly assembly = AssembleShare(m, ElementShare{}, options);
    for (const int32_t e : assembly.StiffRestraints) findings.Add(BadlyConditioned, StiffRestraintDetail(e));
    return assembly;
}

LargeAssembly AssembleShare(const LargeModel& m, const ElementShare& share, const AnalysisOptions& options)
{
    LargeAssembly assembly;
    assembly.Layout = LayOut(m);
    const LargeLayout& l = assembly.Layout;
    const int n = l.ElementDof, perNode = l.PerNode, cases = l.Cases;
    const size_t nodes = m.Nodes.size(), elements = m.Elements.size();
    const auto order = static_cast<size_t>(l.Freedoms);

    // The member loads of each case grouped by element; per case and node
    // the node-load row that wins (the last one).
    std::array<Groups, LoadCaseLimit + 1> memberLoads;
    std::array<std::vector<int32_t>, LoadCaseLimit + 1> nodeLoad;
    FixedEndVectors& fixed = assembly.FixedEnds;
    const bool weightOnMembers = options.SelfWeight == SelfWeightRule::Members;
    if (weightOnMembers) fixed.Slot[1].assign(elements + 1, -1);
    for (int lc = 2; lc <= cases; ++lc) {
        const auto c = static_cast<size_t>(lc);
        const auto& rows = m.ElementLoads[c];
        memberLoads[c] = GroupBy(rows.size(), static_cast<int32_t>(elements), [&](size_t r) { return rows[r].Element; });
        fixed.Slot[c].assign(elements + 1, -1);
        nodeLoad[c].assign(nodes + 1, -1);
        const auto& loads = m.NodeLoads[c];
        for (size_t r = 0; r < loads.size(); ++r) nodeLoad[c][static_cast<size_t>(loads[r].Node)] = static_cast<int32_t>(r);
    }
    const Groups supportsAt = GroupBy(m.Supports.size(), static_cast<int32_t>(nodes),
                                      [&](size_t b) { return m.Supports[b].Node; });

    std::vector<int> rowsOf, colsOf;
    std::vector<double> valuesOf;
    const auto triangle = static_cast<size_t>(ElementTriangleSize(n));
    const int32_t firstElement = share.First(elements), lastElement = share.Last(elements);
    const auto shared = static_cast<size_t>(lastElement - firstElement + 1);
    rowsOf.reserve(shared * triangle);
    colsOf.reserve(shared * triangle);
    valuesOf.reserve(shared * triangle);
    assembly.Loads.assign(order * static_cast<size_t>(cases), 0.0);
    ElementWorkState work = ElementWorkFor(*m.Profile);
    for (const int32_t e : l.Order) {
        if (e < firstElement || e > lastElement) continue;
        const CheckedElement& element = ElementNumbered(m, e);
        const std::array<size_t, 3> node{0, static_cast<size_t>(element.Nodes[1]), static_cast<size_t>(element.Nodes[2])};
        const std::array<bool, 3> first{false, l.FirstAt[node[1]] == e, l.FirstAt[node[2]] == e};
        const std::array<std::array<double, 3>, 3> point{
            std::array<double, 3>{}, ModelPoint(*m.Profile, NodeNumbered(m, element.Nodes[1])),
            ModelPoint(*m.Profile, NodeNumbered(m, element.Nodes[2]))};
        PrepareModelElement(m, work, e);
        work.ElementBlock.fill(0.0);
        ElementStiffness(work);
        for (int lc = 1; lc <= cases; ++lc) {
            const auto c = static_cast<size_t>(lc);
            work.EndForceVector.fill(0.0);
            work.NodalVector.fill(0.0);
            // The member's own loads of the case, kept for its end forces and
            // put at its nodes in global axes.
            const auto loadMember = [&](const ElementVector& sum) {
                fixed.Slot[c][static_cast<size_t>(e)] = static_cast<int32_t>(fixed.Values[c].size() / static_cast<size_t>(n));
                fixed.Values[c].insert(fixed.Values[c].end(), sum.begin() + 1, sum.begin() + 1 + n);
                work.EndForceVector = sum;
                work.Formulation->LocalToGlobal(work, work.EndForceVector);
            };
            if (lc == 1 && weightOnMembers) {
                ElementVector weight{};
                SelfWeightFixedEnd(work, weight);
                loadMember(weight);
            } else if (lc == 1) {
                SelfWeightLoads(work);
            } else {
                const Groups& rows = memberLoads[c];
                const int32_t begin = rows.Start[static_cast<size_t>(e)], end = rows.Start[static_cast<size_t>(e) + 1];
                if (begin < end) {
                    ElementVector sum{};
                    for (int32_t k = begin; k < end; ++k) {
                        ElementVector v{};
                        FixedEndForces(work, m.ElementLoads[c][static_cast<size_t>(rows.Order[static_cast<size_t>(k)])].Load, v);
                        for (int i = 1; i <= n; ++i) sum[i] += v[i];
                    }
                    loadMember(sum);
                }
                for (size_t k = 1; k <= 2; ++k) {
                    const int32_t row = first[k] ? nodeLoad[c][node[k]] : -1;
                    if (row < 0) continue;
                    const LargeNodeLoad& load = m.NodeLoads[c][static_cast<size_t>(row)];
                    for (int j = 1; j <= perNode; ++j)
                        work.NodalVector[(static_cast<int>(k) - 1) * perNode + j] = load.Values[static_cast<size_t>(j)];
                }
            }
            for (int i = 1; i <= n; ++i) work.ElementBlock[LoadVectorIndex(n, lc, i)] += work.EndForceVector[i] + work.NodalVector[i];
            for (size_t k = 1; k <= 2; ++k)
                AddAtPoint(*m.Profile, assembly.Applied[c], point[k],
                           &work.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, (static_cast<int>(k) - 1) * perNode + 1))]);
        }
        bool tooStiff = false;
        for (size_t k = 1; k <= 2; ++k)
            for (int32_t s = supportsAt.Start[node[k]]; s < supportsAt.Start[node[k] + 1]; ++s)
                tooStiff = tooStiff ||
                           RestraintTooStiff(work, static_cast<int>(k), m.Supports[static_cast<size_t>(supportsAt.Order[static_cast<size_t>(s)])].Conditions.data(),
                                             perNode);
        if (tooStiff) assembly.StiffRestraints.push_back(e);
        for (size_t k = 1; k <= 2; ++k) {
            if (!first[k]) continue;
            for (int32_t s = supportsAt.Start[node[k]]; s < supportsAt.Start[node[k] + 1]; ++s)
                ApplySupportConditions(work, static_cast<int>(k), m.Supports[static_cast<size_t>(supportsAt.Order[static_cast<size_t>(s)])].Conditions.data(),
                                       perNode, n, cases);
        }
        std::array<int64_t, ElementDofCapacity + 1> global{};
        for (size_t k = 1; k <= 2; ++k)
            for (int j = 1; j <= perNode; ++j) global[(k - 1) * static_cast<size_t>(perNode) + static_cast<size_t>(j)] = l.Freedom[node[k]] + j - 1;
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= j; ++i) {
                const int64_t a = global[static_cast<size_t>(i)], b = global[static_cast<size_t>(j)];
                rowsOf.push_back(static_cast<int>(std::min(a, b)));
                colsOf.push_back(static_cast<int>(std::max(a, b)));
                valuesOf.push_back(work.ElementBlock[static_cast<size_t>(TriangleIndex(i, j))]);
            }
        for (int lc = 1; lc <= cases; ++lc)
            for (int i = 1; i <= n; ++i)
                assembly.Loads[static_cast<size_t>(lc - 1) * order + static_cast<size_t>(global[static_cast<size_t>(i)])] +=
                    work.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, i))];
    }
    assembly.Matrix = CompressedMatrix(static_cast<int>(order), rowsOf, colsOf, valuesOf);
    return assembly;
}

void StageClock::Begin(const std::string& what)
{
    if (progress != nullptr) *progress << "vardo: " << what << "\n" << std::flush;
    started = Clock::now();
}

void StageClock::End(const std::string& name)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    stages.push_back({name, seconds, companionhost::PeakMemoryBytes()});
    started = Clock::now();
}

std::function<void(SparseStage)> StageClock::SolverStages(const std::string& solving)
{
    return [this, solving](SparseStage stage) {
        switch (stage) {
            case SparseStage::Ordering:
                End("ordering");
                Begin("factorising");
                break;
            case SparseStage::Factorisation:
                End("factorisation");
                if (!solving.empty()) Begin(solving);
                break;
            case SparseStage::Solution: End("solution"); break;
        }
    };
}

FailedFreedom ReportPivots(const LargeLayout& l, const std::vector<PivotFinding>& pivots, ModelFindings& findings)
{
    FailedFreedom failed;
    // Named as the programs name it: the element after which the freedom's
    // node is eliminated.
    std::vector<int32_t> nodeOfRow(static_cast<size_t>(l.Freedoms), 0);
    for (size_t node = 1; node < l.Freedom.size(); ++node)
        if (l.Freedom[node] >= 0)
            for (int j = 0; j < l.PerNode; ++j) nodeOfRow[static_cast<size_t>(l.Freedom[node] + j)] = static_cast<int32_t>(node);
    for (const PivotFinding& p : pivots) {
        const int32_t node = nodeOfRow[static_cast<size_t>(p.Freedom)];
        if (p.Code != BadlyConditioned) {
            failed.Node = node;
            failed.Component = static_cast<int>(p.Freedom - l.Freedom[static_cast<size_t>(node)]) + 1;
        }
        findings.Add(p.Code, "Element " + StrInt(l.LastAt[static_cast<size_t>(node)], 3));
    }
    return failed;
}

void ResolveSets(const LargeModel& m, const LargeLayout& l, const std::vector<double>& solved,
                 const std::vector<std::vector<CombinationTerm>>& sets, const std::function<void(ElementWorkState&, int32_t)>& prepare,
                 const std::function<void(ElementWorkState&, int32_t, size_t, const ElementVector&)>& endForces,
                 LargeResults& results)
{
    const size_t nodes = m.Nodes.size(), elements = m.Elements.size();
    const int perNode = m.Profile->DofPerNode, n = 2 * perNode, count = static_cast<int>(sets.size());
    const auto order = static_cast<size_t>(l.Freedoms);
    results.Cases = count;
    results.PerNode = perNode;
    results.Displacements.assign(nodes * static_cast<size_t>(count * perNode), 0.0);
    results.EndForces.assign(elements * static_cast<size_t>(count * n), 0.0);
    results.Reactions.assign(m.Supports.size() * static_cast<size_t>(count * perNode), 0.0);
    results.ReactionSums = {};
    const auto solution = [&](size_t set, int64_t row) { return solved[set * order + static_cast<size_t>(row)]; };
    for (size_t node = 1; node <= nodes; ++node) {
        if (l.Freedom[node] < 0) continue;   // a node no element uses stays at zero
        for (size_t set = 0; set < sets.size(); ++set)
            for (int j = 0; j < perNode; ++j)
                results.Displacements[(((node - 1) * sets.size()) + set) * static_cast<size_t>(perNode) + static_cast<size_t>(j)] =
                    solution(set, l.Freedom[node] + j);
    }
    // What the reactions are found from: per supported node, set and
    // component, the members' end forces there and the node loads applied.
    std::vector<int32_t> slotOfNode(nodes + 1, -1);
    int32_t slots = 0;
    for (const LargeSupport& s : m.Supports)
        if (slotOfNode[static_cast<size_t>(s.Node)] < 0) slotOfNode[static_cast<size_t>(s.Node)] = slots++;
    const auto at = [&](int32_t slot, size_t set) {
        return (static_cast<size_t>(slot) * sets.size() + set) * static_cast<size_t>(perNode);
    };
    std::vector<double> memberSums(static_cast<size_t>(slots) * sets.size() * static_cast<size_t>(perNode), 0.0);
    std::vector<double> nodeLoads(memberSums.size(), 0.0);
    // Per set, the share of the self weight, which acts at the nodes by the
    // programs' rule (along the members it is in their end forces).
    std::vector<double> selfWeight(sets.size(), 0.0);
    for (size_t set = 0; set < sets.size(); ++set)
        for (const CombinationTerm& term : sets[set]) {
            if (term.Case == 1) selfWeight[set] += term.Factor;
            if (term.Case < 2) continue;
            // Of the rows of a node the last one counts.
            std::vector<double> caseLoads(static_cast<size_t>(slots) * static_cast<size_t>(perNode), 0.0);
            for (const LargeNodeLoad& load : m.NodeLoads[static_cast<size_t>(term.Case)]) {
                const int32_t slot = slotOfNode[static_cast<size_t>(load.Node)];
                if (slot >= 0) std::copy_n(load.Values.begin() + 1, perNode, caseLoads.begin() + static_cast<std::ptrdiff_t>(slot) * perNode);
            }
            for (int32_t slot = 0; slot < slots; ++slot)
                for (int j = 0; j < perNode; ++j)
                    nodeLoads[at(slot, set) + static_cast<size_t>(j)] +=
                        term.Factor * caseLoads[static_cast<size_t>(slot) * static_cast<size_t>(perNode) + static_cast<size_t>(j)];
        }

    ElementWorkState work = ElementWorkFor(*m.Profile);
    const int vertical = work.Formulation->VerticalDof;
    for (int32_t e = 1; e <= static_cast<int32_t>(elements); ++e) {
        const CheckedElement& element = ElementNumbered(m, e);
        prepare(work, e);
        for (size_t set = 0; set < sets.size(); ++set) {
            ElementVector d{};
            for (size_t k = 1; k <= 2; ++k)
                for (int j = 1; j <= perNode; ++j)
                    d[(static_cast<int>(k) - 1) * perNode + j] = solution(set, l.Freedom[static_cast<size_t>(element.Nodes[k])] + j - 1);
            endForces(work, e, set, d);
            std::copy(work.EndForceVector.begin() + 1, work.EndForceVector.begin() + 1 + n,
                      results.EndForces.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(e - 1) * sets.size() + set) * static_cast<size_t>(n)));
            const std::array<int32_t, 3> supported{-1, slotOfNode[static_cast<size_t>(element.Nodes[1])], slotOfNode[static_cast<size_t>(element.Nodes[2])]};
            if (supported[1] < 0 && supported[2] < 0) continue;
            ElementVector global{};
            EndForcesAtNodes(work, work.EndForceVector, false, global);
            if (selfWeight[set] != 0.0 && results.SelfWeight == SelfWeightRule::Nodes) {
                const double half = selfWeight[set] * SelfWeightAtEachEnd(work);
                global[vertical] -= half;
                global[perNode + vertical] -= half;
            }
            for (size_t k = 1; k <= 2; ++k)
                if (supported[k] >= 0)
                    for (int j = 1; j <= perNode; ++j) memberSums[at(supported[k], set) + static_cast<size_t>(j - 1)] += global[(static_cast<int>(k) - 1) * perNode + j];
        }
    }
    for (size_t b = 0; b < m.Supports.size(); ++b) {
        const LargeSupport& s = m.Supports[b];
        const int64_t row = l.Freedom[static_cast<size_t>(s.Node)];
        if (row < 0) continue;   // a support of a node no element uses takes nothing
        const std::array<double, 3> point = ModelPoint(*m.Profile, NodeNumbered(m, s.Node));
        for (size_t set = 0; set < sets.size(); ++set) {
            double* r = &results.Reactions[(b * sets.size() + set) * static_cast<size_t>(perNode)];
            const size_t values = at(slotOfNode[static_cast<size_t>(s.Node)], set);
            SupportRowReaction(s.Conditions.data(), perNode, &memberSums[values], &nodeLoads[values], r);
            AddAtPoint(*m.Profile, results.ReactionSums[set + 1], point, r);
        }
    }
}

namespace {

// Where the member sums of a supported node's slot and a load case begin.
size_t SumAt(int32_t slot, int lc, int cases, int perNode)
{
    return (static_cast<size_t>(slot) * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(perNode);
}

}  // namespace

std::vector<int32_t> SupportSlots(const LargeModel& m, int32_t& slots)
{
    std::vector<int32_t> slotOfNode(m.Nodes.size() + 1, -1);
    slots = 0;
    for (const LargeSupport& s : m.Supports)
        if (slotOfNode[static_cast<size_t>(s.Node)] < 0) slotOfNode[static_cast<size_t>(s.Node)] = slots++;
    return slotOfNode;
}

void ShareEndForces(const LargeModel& m, const LargeAssembly& assembly, const ElementShare& share,
                    const double* solved, double* forces, std::vector<double>& memberSums)
{
    const LargeLayout& l = assembly.Layout;
    const int perNode = l.PerNode, n = l.ElementDof, cases = l.Cases;
    const auto order = static_cast<size_t>(l.Freedoms);
    const auto solution = [&](int lc, int64_t row) { return solved[static_cast<size_t>(lc - 1) * order + static_cast<size_t>(row)]; };
    int32_t slots = 0;
    const std::vector<int32_t> slotOfNode = SupportSlots(m, slots);
    const FixedEndVectors& fixed = assembly.FixedEnds;
    ElementWorkState work = ElementWorkFor(*m.Profile);
    const int32_t first = share.First(m.Elements.size());
    for (int32_t e = first; e <= share.Last(m.Elements.size()); ++e) {
        const CheckedElement& element = ElementNumbered(m, e);
        PrepareModelElement(m, work, e);
        ElementStiffness(work);
        for (int lc = 1; lc <= cases; ++lc) {
            const auto c = static_cast<size_t>(lc);
            ElementVector d{};
            for (size_t k = 1; k <= 2; ++k)
                for (int j = 1; j <= perNode; ++j)
                    d[(static_cast<int>(k) - 1) * perNode + j] = solution(lc, l.Freedom[static_cast<size_t>(element.Nodes[k])] + j - 1);
            const int32_t slot = fixed.Slot[c].empty() ? -1 : fixed.Slot[c][static_cast<size_t>(e)];
            LocalMemberForces(work, d, slot >= 0 ? &fixed.Values[c][static_cast<size_t>(slot) * static_cast<size_t>(n)] : nullptr);
            std::copy(work.EndForceVector.begin() + 1, work.EndForceVector.begin() + 1 + n,
                      forces + (static_cast<size_t>(e - first) * static_cast<size_t>(cases) + c - 1) * static_cast<size_t>(n));
            const std::array<int32_t, 3> supported{-1, slotOfNode[static_cast<size_t>(element.Nodes[1])], slotOfNode[static_cast<size_t>(element.Nodes[2])]};
            if (supported[1] < 0 && supported[2] < 0) continue;
            ElementVector global{};
            EndForcesAtNodes(work, work.EndForceVector, lc == 1, global);   // the programs' rule: the weight at the nodes
            for (size_t k = 1; k <= 2; ++k)
                if (supported[k] >= 0)
                    for (int j = 1; j <= perNode; ++j)
                        memberSums[SumAt(supported[k], lc, cases, perNode) + static_cast<size_t>(j - 1)] += global[(static_cast<int>(k) - 1) * perNode + j];
        }
    }
}

void DisplacementsAndReactions(const LargeModel& m, const LargeLayout& l, const double* solved,
                               const std::vector<double>& memberSums, LargeResults& results)
{
    const size_t nodes = m.Nodes.size();
    const int perNode = l.PerNode, cases = l.Cases;
    const auto order = static_cast<size_t>(l.Freedoms);
    for (size_t node = 1; node <= nodes; ++node) {
        if (l.Freedom[node] < 0) continue;   // a node no element uses stays at zero
        for (int lc = 1; lc <= cases; ++lc)
            for (int j = 0; j < perNode; ++j)
                results.Displacements[((node - 1) * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(perNode) +
                                      static_cast<size_t>(j)] = solved[static_cast<size_t>(lc - 1) * order + static_cast<size_t>(l.Freedom[node] + j)];
    }
    // The node loads applied at each supported node, a later row winning.
    int32_t slots = 0;
    const std::vector<int32_t> slotOfNode = SupportSlots(m, slots);
    std::vector<double> nodeLoads(memberSums.size(), 0.0);
    for (int lc = 2; lc <= cases; ++lc)
        for (const LargeNodeLoad& load : m.NodeLoads[static_cast<size_t>(lc)]) {
            const int32_t slot = slotOfNode[static_cast<size_t>(load.Node)];
            if (slot >= 0)
                std::copy_n(load.Values.begin() + 1, perNode, nodeLoads.begin() + static_cast<std::ptrdiff_t>(SumAt(slot, lc, cases, perNode)));
        }
    for (size_t b = 0; b < m.Supports.size(); ++b) {
        const LargeSupport& s = m.Supports[b];
        if (l.Freedom[static_cast<size_t>(s.Node)] < 0) continue;   // a support of a node no element uses takes nothing
        const std::array<double, 3> point = ModelPoint(*m.Profile, NodeNumbered(m, s.Node));
        for (int lc = 1; lc <= cases; ++lc) {
            double* r = &results.Reactions[(b * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(perNode)];
            const size_t values = SumAt(slotOfNode[static_cast<size_t>(s.Node)], lc, cases, perNode);
            SupportRowReaction(s.Conditions.data(), perNode, &memberSums[values], &nodeLoads[values], r);
            AddAtPoint(*m.Profile, results.ReactionSums[static_cast<size_t>(lc)], point, r);
        }
    }
}

LargeResults ResultsSizedFor(const LargeModel& m)
{
    LargeResults results;
    const int perNode = m.Profile->DofPerNode, cases = m.LoadCaseCount;
    results.Cases = cases;
    results.PerNode = perNode;
    results.Displacements.assign(m.Nodes.size() * static_cast<size_t>(cases * perNode), 0.0);
    results.EndForces.assign(m.Elements.size() * static_cast<size_t>(cases * 2 * perNode), 0.0);
    results.Reactions.assign(m.Supports.size() * static_cast<size_t>(cases * perNode), 0.0);
    return results;
}

LargeResults AnalyseLargeModel(const LargeModel& m, ModelFindings& findings, std::ostream* progress,
                               const AnalysisOptions& options, KeptStiffness* kept)
{
    LargeResults results;
    results.SelfWeight = options.SelfWeight;
    StageClock watch{results.Stages, progress};
    const size_t nodes = m.Nodes.size(), elements = m.Elements.size();
    const int perNode = m.Profile->DofPerNode, n = 2 * perNode, cases = m.LoadCaseCount;
    results.Cases = cases;
    results.PerNode = perNode;
    results.Displacements.assign(nodes * static_cast<size_t>(cases * perNode), 0.0);
    results.EndForces.assign(elements * static_cast<size_t>(cases * n), 0.0);
    results.Reactions.assign(m.Supports.size() * static_cast<size_t>(cases * perNode), 0.0);

    watch.Begin("assembling " + std::to_string(elements) + " elements and " + std::to_string(cases) + " load cases");
    KeptStiffness own;
    KeptStiffness& stiffness = kept != nullptr ? *kept : own;
    stiffness.Assembly = AssembleLargeModel(m, findings, options);
    const LargeAssembly& assembly = stiffness.Assembly;
    const LargeLayout& l = assembly.Layout;
    const auto order = static_cast<size_t>(l.Freedoms);
    results.Freedoms = l.Freedoms;
    results.Applied = assembly.Applied;
    watch.End("assembly");

    watch.Begin("ordering " + std::to_string(order) + " freedoms");
    std::vector<double> solved = assembly.Loads;
    const SparseOutcome outcome =
        SolveSparse(assembly.Matrix, solved, cases, watch.SolverStages("solving " + std::to_string(cases) + " load cases"), stiffness.Factor);
    results.FactorNonZeros = outcome.FactorNonZeros;
    results.Ldl = outcome.Ldl;
    results.Residuals = outcome.Residuals;
    const FailedFreedom failed = ReportPivots(l, outcome.Pivots, findings);
    results.FailedNode = failed.Node;
    results.FailedComponent = failed.Component;
    if (!outcome.Solved) return results;

    watch.Begin("end forces and reactions");
    std::vector<std::vector<CombinationTerm>> sets;
    for (int lc = 1; lc <= cases; ++lc) sets.push_back({{lc, 1.0}});
    const FixedEndVectors& fixed = assembly.FixedEnds;
    ResolveSets(m, l, solved, sets, [&](ElementWorkState& work, int32_t e) {
        PrepareModelElement(m, work, e);
        ElementStiffness(work);
    }, [&](ElementWorkState& work, int32_t e, size_t set, const ElementVector& d) {
        const auto c = set + 1;
        const int32_t slot = fixed.Slot[c].empty() ? -1 : fixed.Slot[c][static_cast<size_t>(e)];
        LocalMemberForces(work, d, slot >= 0 ? &fixed.Values[c][static_cast<size_t>(slot) * static_cast<size_t>(n)] : nullptr);
    }, results);
    watch.End("end forces");
    results.Solved = true;
    return results;
}

void PrintFigures(const LargeResults& r, std::ostream& out)
{
    char line[160];
    std::snprintf(line, sizeof line, "freedoms %lld, factor non-zeros %lld%s\n", static_cast<long long>(r.Freedoms),
                  static_cast<long long>(r.FactorNonZeros), r.Ldl ? " (LDL')" : "");
    out << line;
    double worst = 0.0;
    for (const double residual : r.Residuals) worst = std::max(worst, residual);
    std::snprintf(line, sizeof line, "largest residual of the equations %.3E of the load\n", worst);
    if (!r.Residuals.empty()) out << line;
    for (const StageFigures& s : r.Stages) PrintStage(s, out);
    if (r.ProcessPeaks.size() > 1) {
        out << "  peak of each process";
        for (const int64_t peak : r.ProcessPeaks) {
            std::snprintf(line, sizeof line, " %.1f", static_cast<double>(peak) / 1048576.0);
            out << line;
        }
        out << " MB\n";
    }
}

void PrintStage(const StageFigures& s, std::ostream& out)
{
    char line[160];
    std::snprintf(line, sizeof line, "  %-14s %9.3f s  peak %8.1f MB\n", s.Name.c_str(), s.Seconds,
                  static_cast<double>(s.PeakBytes) / 1048576.0);
    out << line;
}
