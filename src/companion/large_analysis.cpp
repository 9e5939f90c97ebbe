/*
 * Solves a whole structural model in memory and times each stage. LayOut fixes the element order
 * and gives matrix rows to the nodes in use; the elements are then assembled one by one into a
 * list of matrix entries and a block of load vectors, the list is compressed into columns, and
 * SolveSparse replaces the loads by displacements. From these come the end forces and reactions.
 * The element routines communicate through the shared ElementWork, which holds one element at a
 * time, so an element must be prepared before its other routines run.
 */
#include "companion/large_analysis.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include "analysis/element_geometry.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/member_forces.h"
#include "analysis/section.h"
#include "analysis/self_weight.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "companion/sparse_solver.h"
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
    // Key k is counted at Start[k + 1], so the running sum leaves in Start[k] the number of rows
    // with smaller keys. Keys 2, 1, 2 with keys = 2 give Start 0 0 1 3 and Order 1 0 2. Keys are
    // not checked here: one above keys would write past the arrays.
    g.Start.assign(static_cast<size_t>(keys) + 2, 0);
    for (size_t r = 0; r < rows; ++r) ++g.Start[static_cast<size_t>(key(r)) + 1];
    std::partial_sum(g.Start.begin(), g.Start.end(), g.Start.begin());
    g.Order.resize(rows);
    // A moving copy of the starts, one write position per key; Start itself must stay intact for
    // the readers of the groups.
    std::vector<int32_t> next(g.Start.begin(), g.Start.end() - 1);
    for (size_t r = 0; r < rows; ++r) g.Order[static_cast<size_t>(next[static_cast<size_t>(key(r))]++)] = static_cast<int32_t>(r);
    return g;
}

// End restarts the clock as well as recording the stage, so stages that follow each other can be
// timed by End alone; Begin is needed only to announce a stage or to leave out the time before it.
struct Stopwatch {
    LargeResults& results;
    std::ostream& progress;
    Clock::time_point started = Clock::now();
    void Begin(const std::string& what)
    {
        progress << "vardo: " << what << "\n" << std::flush;
        started = Clock::now();
    }
    void End(const std::string& name)
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        results.Stages.push_back({name, seconds, companionhost::PeakMemoryBytes()});
        started = Clock::now();
    }
};

struct Layout {
    int n = 0, perNode = 0, cases = 0;
    std::vector<int32_t> order;       // elements (0-based) in the programs' solution order
    std::vector<int32_t> firstAt;     // per node: the element at which it first appears, -1 none
    std::vector<int32_t> lastAt;      // per node: the element at which its freedoms are eliminated
    std::vector<int64_t> freedom;     // per node: its first matrix row, -1 when no element uses it
};

// Node tables have an unused entry 0, so node numbers index them directly, while elements are
// counted from 0. Node numbers must already be known to lie within the model.
Layout LayOut(const LargeModel& m)
{
    Layout l;
    l.perNode = m.Profile->DofPerNode;
    l.n = 2 * l.perNode;
    l.cases = m.LoadCaseCount;
    const size_t nodes = m.Nodes.size();
    // Under the lowest-numbered node an element touches, element order kept.
    const Groups byNode = GroupBy(m.Elements.size(), static_cast<int32_t>(nodes), [&](size_t e) {
        return std::min(m.Elements[e].Nodes[1], m.Elements[e].Nodes[2]);
    });
    // Elements (3,1), (2,3), (1,2) have lowest nodes 1, 2, 1 and are taken in the order 0, 2, 1.
    // Node 2 then first appears at element 2 and last at element 1, although 1 is the smaller
    // number.
    l.order = byNode.Order;
    l.firstAt.assign(nodes + 1, -1);
    l.lastAt.assign(nodes + 1, -1);
    for (const int32_t e : l.order)
        for (size_t k = 1; k <= 2; ++k) {
            const auto node = static_cast<size_t>(m.Elements[static_cast<size_t>(e)].Nodes[k]);
            if (l.firstAt[node] < 0) l.firstAt[node] = e;
            l.lastAt[node] = e;
        }
    l.freedom.assign(nodes + 1, -1);
    int64_t next = 0;
    // Rows follow node numbers, not element order. A node without elements gets none, since its
    // rows would be empty and make the matrix singular: with three freedoms per node and node 2
    // unused, nodes 1 and 3 start at rows 0 and 3.
    for (size_t node = 1; node <= nodes; ++node)
        if (l.firstAt[node] >= 0) {
            l.freedom[node] = next;
            next += l.perNode;
        }
    return l;
}

// ElementWork for element e of the model.
void PrepareElement(const LargeModel& m, int32_t e)
{
    // The element index counts from 0, but property and node numbers count from 1, hence the
    // subtractions. Whatever ElementWork held for the previous element is lost.
    const LargeElement& element = m.Elements[static_cast<size_t>(e)];
    SectionFromRow(m.Properties[static_cast<size_t>(element.Property - 1)]);
    EndPoints ends{};
    ends[1] = m.Nodes[static_cast<size_t>(element.Nodes[1] - 1)];
    ends[2] = m.Nodes[static_cast<size_t>(element.Nodes[2] - 1)];
    ElementShape(element.Ratios, ends);
}

// The fixed-end vectors of every loaded element and case, local axes.
struct FixedEnds {
    std::array<Groups, LoadCaseLimit + 1> Rows;              // element loads of a case by element
    std::array<std::vector<int32_t>, LoadCaseLimit + 1> Slot;   // per element: its vector, -1 none
    std::array<std::vector<double>, LoadCaseLimit + 1> Values;  // n per slot
};

}  // namespace

// Numbers in the model are used as indexes without a check, so it must have passed CheckLargeModel
// first.
LargeResults AnalyseLargeModel(const LargeModel& m, std::ostream& progress)
{
    LargeResults results;
    Stopwatch watch{results, progress};
    const Layout l = LayOut(m);
    const int n = l.n, perNode = l.perNode, cases = l.cases;
    results.Cases = cases;
    results.PerNode = perNode;
    const size_t nodes = m.Nodes.size(), elements = m.Elements.size();
    // Sized and zeroed before any work, so an early return after a failed solution still hands
    // back arrays of full length.
    results.Displacements.assign(nodes * static_cast<size_t>(cases * perNode), 0.0);
    results.EndForces.assign(elements * static_cast<size_t>(cases * n), 0.0);
    results.Reactions.assign(m.Supports.size() * static_cast<size_t>(cases * perNode), 0.0);
    const int64_t order = l.freedom.empty() ? 0 : [&] {
        int64_t used = 0;
        for (size_t node = 1; node <= nodes; ++node) used += l.firstAt[node] >= 0 ? perNode : 0;
        return used;
    }();
    results.Freedoms = order;

    watch.Begin("assembling " + std::to_string(elements) + " elements, " + std::to_string(order) + " freedoms, " +
                std::to_string(cases) + " load cases");
    FixedEnds fixed;
    std::array<std::vector<int32_t>, LoadCaseLimit + 1> nodeLoad;   // per node: its row that wins, -1 none
    // Case 1 is self weight, worked out per element below, so load rows start at case 2.
    for (int lc = 2; lc <= cases; ++lc) {
        const auto& rows = m.ElementLoads[static_cast<size_t>(lc)];
        fixed.Rows[static_cast<size_t>(lc)] = GroupBy(rows.size(), static_cast<int32_t>(elements),
                                                      [&](size_t r) { return rows[r].Element; });
        fixed.Slot[static_cast<size_t>(lc)].assign(elements + 1, -1);
        auto& last = nodeLoad[static_cast<size_t>(lc)];
        last.assign(nodes + 1, -1);
        const auto& loads = m.NodeLoads[static_cast<size_t>(lc)];
        // A later row for the same node replaces an earlier one: with node 5 on rows 0 and 3, row
        // 3 counts. Rows on the same element, by contrast, are summed below.
        for (size_t r = 0; r < loads.size(); ++r) last[static_cast<size_t>(loads[r].Node)] = static_cast<int32_t>(r);
    }
    const Groups supportsAt = GroupBy(m.Supports.size(), static_cast<int32_t>(nodes),
                                      [&](size_t b) { return m.Supports[b].Node; });

    std::vector<int> rowsOf, colsOf;
    std::vector<double> valuesOf;
    const auto triangle = static_cast<size_t>(ElementTriangleSize(n));
    // Each element pushes one entry per place of its triangle, n(n + 1)/2 in all or 21 for n = 6,
    // so the lists are reserved once and need not grow.
    rowsOf.reserve(elements * triangle);
    colsOf.reserve(elements * triangle);
    valuesOf.reserve(elements * triangle);
    std::vector<double> rhs(static_cast<size_t>(order) * static_cast<size_t>(cases), 0.0);
    // A reference, because the routines called below leave their results in the global itself.
    ElementWorkState& work = ElementWork;
    for (const int32_t e : l.order) {
        const LargeElement& element = m.Elements[static_cast<size_t>(e)];
        PrepareElement(m, e);
        // The block carries the load vectors beside the stiffness, and the loads are added with
        // +=, so anything left from the previous element would be counted again.
        work.ElementBlock.fill(0.0);
        ElementStiffness();
        // Elements share nodes, but a node's loads and supports must enter the equations once.
        // They go in with the element at which the node first appears in the solution order. Entry
        // 0 is unused so that ends are numbered 1 and 2.
        std::array<bool, 3> first{false, l.firstAt[static_cast<size_t>(element.Nodes[1])] == e,
                                  l.firstAt[static_cast<size_t>(element.Nodes[2])] == e};
        std::array<double, 3> point1 = ModelPoint(m.Nodes[static_cast<size_t>(element.Nodes[1] - 1)]);
        std::array<double, 3> point2 = ModelPoint(m.Nodes[static_cast<size_t>(element.Nodes[2] - 1)]);
        for (int lc = 1; lc <= cases; ++lc) {
            // Cleared for each case, since a case without loads on this element or its nodes
            // writes nothing here and would otherwise repeat the case before.
            work.EndForceVector.fill(0.0);
            work.NodalVector.fill(0.0);
            if (lc == 1) {
                SelfWeightLoads();
            } else {
                const Groups& rows = fixed.Rows[static_cast<size_t>(lc)];
                // The groups are keyed by element number from 1, so element e is key e + 1.
                const auto begin = rows.Start[static_cast<size_t>(e) + 1], end = rows.Start[static_cast<size_t>(e) + 2];
                if (begin < end) {
                    ElementVector sum{};
                    for (int32_t k = begin; k < end; ++k) {
                        ElementVector v{};
                        FixedEndForces(m.ElementLoads[static_cast<size_t>(lc)][static_cast<size_t>(rows.Order[static_cast<size_t>(k)])].Load, v);
                        for (int i = 1; i <= n; ++i) sum[i] += v[i];
                    }
                    auto& values = fixed.Values[static_cast<size_t>(lc)];
                    // The slot is taken before the vector is appended: with n = 12 and 24 values
                    // already stored, this one becomes slot 2.
                    fixed.Slot[static_cast<size_t>(lc)][static_cast<size_t>(e)] = static_cast<int32_t>(values.size() / static_cast<size_t>(n));
                    values.insert(values.end(), sum.begin() + 1, sum.begin() + 1 + n);
                    // The stored copy stays in local axes for the end forces later; only this one
                    // is turned to global axes for assembly, so the turn must come after the
                    // insert.
                    work.EndForceVector = sum;
                    CurrentFormulation().LocalToGlobal(work.EndForceVector);
                }
                for (int k = 1; k <= 2; ++k) {
                    if (!first[static_cast<size_t>(k)]) continue;
                    const int32_t row = nodeLoad[static_cast<size_t>(lc)][static_cast<size_t>(element.Nodes[static_cast<size_t>(k)])];
                    if (row < 0) continue;
                    const LargeNodeLoad& load = m.NodeLoads[static_cast<size_t>(lc)][static_cast<size_t>(row)];
                    for (int j = 1; j <= perNode; ++j) work.NodalVector[(k - 1) * perNode + j] = load.Values[static_cast<size_t>(j)];
                }
            }
            for (int i = 1; i <= n; ++i) work.ElementBlock[LoadVectorIndex(n, lc, i)] += work.EndForceVector[i] + work.NodalVector[i];
            // Summed before the support conditions are applied, when the block's load vectors
            // still hold nothing but loads.
            for (int k = 1; k <= 2; ++k)
                AddAtPoint(results.Applied[static_cast<size_t>(lc)], k == 1 ? point1 : point2,
                           &work.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, (k - 1) * perNode + 1))]);
        }
        for (int k = 1; k <= 2; ++k) {
            if (!first[static_cast<size_t>(k)]) continue;
            const auto node = static_cast<size_t>(element.Nodes[static_cast<size_t>(k)]);
            // All support rows of the node are applied, in table order, not just one.
            for (int32_t s = supportsAt.Start[node]; s < supportsAt.Start[node + 1]; ++s)
                ApplySupportConditions(k, m.Supports[static_cast<size_t>(supportsAt.Order[static_cast<size_t>(s)])].Conditions.data(),
                                       perNode, n, cases);
        }
        std::array<int64_t, 13> global{};
        for (int k = 1; k <= 2; ++k)
            for (int j = 1; j <= perNode; ++j)
                global[static_cast<size_t>((k - 1) * perNode + j)] = l.freedom[static_cast<size_t>(element.Nodes[static_cast<size_t>(k)])] + j - 1;
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= j; ++i) {
                // The loops cover the element's upper triangle, but its ends may be numbered in
                // falling order. For nodes 5 and 2 with three freedoms each and all nodes used, i
                // = 1 and j = 4 fall on rows 12 and 3; symmetry lets the entry be stored at row 3,
                // column 12, in the upper triangle.
                const int64_t a = global[static_cast<size_t>(i)], b = global[static_cast<size_t>(j)];
                rowsOf.push_back(static_cast<int>(std::min(a, b)));
                colsOf.push_back(static_cast<int>(std::max(a, b)));
                valuesOf.push_back(work.ElementBlock[static_cast<size_t>(TriangleIndex(i, j))]);
            }
        // The load vectors lie one after another, each of length order, so case lc starts at (lc -
        // 1) * order. The reads after the solution rely on the same layout.
        for (int lc = 1; lc <= cases; ++lc)
            for (int i = 1; i <= n; ++i)
                rhs[static_cast<size_t>(lc - 1) * static_cast<size_t>(order) + static_cast<size_t>(global[static_cast<size_t>(i)])] +=
                    work.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, i))];
    }
    // Compressed columns of the upper triangle, entries of one place summed.
    SparseMatrix a;
    a.Order = static_cast<int>(order);
    {
        // Matrix columns count from 0 and group keys from 1, so column c is found under key c + 1.
        const Groups byColumn = GroupBy(colsOf.size(), a.Order, [&](size_t k) { return colsOf[k] + 1; });
        a.ColumnStart.assign(static_cast<size_t>(a.Order) + 1, 0);
        std::vector<int> seen(static_cast<size_t>(a.Order), -1);
        for (int c = 0; c < a.Order; ++c) {
            const size_t columnBegin = a.Rows.size();
            for (int32_t k = byColumn.Start[static_cast<size_t>(c) + 1]; k < byColumn.Start[static_cast<size_t>(c) + 2]; ++k) {
                const auto t = static_cast<size_t>(byColumn.Order[static_cast<size_t>(k)]);
                const auto row = static_cast<size_t>(rowsOf[t]);
                // seen gives the place of each row's latest entry. A place before columnBegin
                // belongs to an earlier column, so the table need not be cleared between columns:
                // with columnBegin 10, a stored 7 starts a new entry and a stored 11 is added to.
                if (seen[row] >= static_cast<int>(columnBegin)) {
                    a.Values[static_cast<size_t>(seen[row])] += valuesOf[t];
                } else {
                    seen[row] = static_cast<int>(a.Rows.size());
                    a.Rows.push_back(static_cast<int>(row));
                    a.Values.push_back(valuesOf[t]);
                }
            }
            // CHOLMOD takes its columns sorted.
            std::vector<std::pair<int, double>> column;
            // Sorting moves the entries and so makes the places in seen wrong for this column; it
            // must wait until all its entries are merged.
            for (size_t k = columnBegin; k < a.Rows.size(); ++k) column.emplace_back(a.Rows[k], a.Values[k]);
            std::sort(column.begin(), column.end());
            for (size_t k = 0; k < column.size(); ++k) {
                a.Rows[columnBegin + k] = column[k].first;
                a.Values[columnBegin + k] = column[k].second;
            }
            a.ColumnStart[static_cast<size_t>(c) + 1] = static_cast<int>(a.Rows.size());
        }
    }
    // Swapping with an empty vector gives the memory back, which clear would not do, before the
    // factorisation needs its own.
    std::vector<int>().swap(rowsOf);
    std::vector<int>().swap(colsOf);
    std::vector<double>().swap(valuesOf);
    watch.End("assembly");

    watch.Begin("ordering and factorising");
    // The solver calls back as each stage finishes. Factorisation has no Begin of its own: its
    // time runs from the End of the ordering.
    const SparseOutcome outcome = SolveSparse(a, rhs, cases, [&](SparseStage stage) {
        switch (stage) {
            case SparseStage::Ordering: watch.End("ordering"); break;
            case SparseStage::Factorisation:
                watch.End("factorisation");
                watch.Begin("solving " + std::to_string(cases) + " load cases");
                break;
            case SparseStage::Solution: watch.End("solution"); break;
        }
    });
    // Taken over before the test for success, so that a failed solution still returns its figures
    // and reports its pivots.
    results.FactorNonZeros = outcome.FactorNonZeros;
    results.Ldl = outcome.Ldl;
    results.Residuals = outcome.Residuals;
    // The freedom's node and the element after which the programs would
    // have eliminated it.
    std::vector<int32_t> nodeOfRow(static_cast<size_t>(order), 0);
    for (size_t node = 1; node <= nodes; ++node)
        if (l.freedom[node] >= 0)
            for (int j = 0; j < perNode; ++j) nodeOfRow[static_cast<size_t>(l.freedom[node] + j)] = static_cast<int32_t>(node);
    // A pivot names a matrix row, which leads back to its node and then to the element that closes
    // the node. With three freedoms per node and all nodes used, row 7 belongs to node 3; if
    // lastAt is 4 there, the report says element 5.
    for (const PivotFinding& p : outcome.Pivots)
        ReportError(p.Code, "Element " + StrInt(l.lastAt[static_cast<size_t>(nodeOfRow[static_cast<size_t>(p.Freedom)])] + 1, 3));
    if (!outcome.Solved) return results;

    watch.Begin("end forces and reactions");
    // From here rhs holds displacements, one vector per case, no longer loads.
    const auto solution = [&](int lc, int64_t row) {
        return rhs[static_cast<size_t>(lc - 1) * static_cast<size_t>(order) + static_cast<size_t>(row)];
    };
    for (size_t node = 1; node <= nodes; ++node) {
        // A node without elements has no rows to read and keeps its zero displacements.
        if (l.freedom[node] < 0) continue;
        for (int lc = 1; lc <= cases; ++lc)
            for (int j = 0; j < perNode; ++j)
                results.Displacements[((node - 1) * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(perNode) + static_cast<size_t>(j)] =
                    solution(lc, l.freedom[node] + j);
    }
    for (size_t e = 0; e < elements; ++e) {
        const LargeElement& element = m.Elements[e];
        // Assembly left only its last element in ElementWork, so each one is prepared again and
        // its stiffness formed anew.
        PrepareElement(m, static_cast<int32_t>(e));
        ElementStiffness();
        for (int lc = 1; lc <= cases; ++lc) {
            ElementVector d{};
            for (int k = 1; k <= 2; ++k)
                for (int j = 1; j <= perNode; ++j)
                    d[(k - 1) * perNode + j] = solution(lc, l.freedom[static_cast<size_t>(element.Nodes[static_cast<size_t>(k)])] + j - 1);
            // Stays null in case 1 and for an element without loads in the case; otherwise it
            // points to the n local values kept during assembly.
            const double* stored = nullptr;
            if (lc >= 2) {
                const int32_t slot = fixed.Slot[static_cast<size_t>(lc)][e];
                if (slot >= 0) stored = &fixed.Values[static_cast<size_t>(lc)][static_cast<size_t>(slot) * static_cast<size_t>(n)];
            }
            LocalMemberForces(d, stored);
            // Copied at once, because the next case overwrites the vector. The working vectors
            // count from 1 and the results from 0.
            std::copy(work.EndForceVector.begin() + 1, work.EndForceVector.begin() + 1 + n,
                      results.EndForces.begin() + static_cast<std::ptrdiff_t>((e * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(n)));
        }
    }
    for (size_t b = 0; b < m.Supports.size(); ++b) {
        const LargeSupport& s = m.Supports[b];
        const int64_t row = l.freedom[static_cast<size_t>(s.Node)];
        if (row < 0) continue;   // a node no element uses takes nothing
        const std::array<double, 3> point = ModelPoint(m.Nodes[static_cast<size_t>(s.Node - 1)]);
        for (int lc = 1; lc <= cases; ++lc) {
            double* r = &results.Reactions[(b * static_cast<size_t>(cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(perNode)];
            // Each support row gets its own reaction from its condition and the displacement at
            // that freedom.
            for (int j = 1; j <= perNode; ++j) r[j - 1] = SupportReaction(s.Conditions[static_cast<size_t>(j)], solution(lc, row + j - 1));
            AddAtPoint(results.ReactionSums[static_cast<size_t>(lc)], point, r);
        }
    }
    watch.End("end forces");
    // Set last, so it is true only when the displacements, end forces and reactions are all filled
    // in.
    results.Solved = true;
    return results;
}

void PrintFigures(const LargeResults& results, std::ostream& out)
{
    const LargeResults& r = results;
    char line[160];
    std::snprintf(line, sizeof line, "freedoms %lld, factor non-zeros %lld%s\n", static_cast<long long>(r.Freedoms),
                  static_cast<long long>(r.FactorNonZeros), r.Ldl ? " (LDL')" : "");
    out << line;
    double worst = 0.0;
    // The worst case stands for all; without residuals the line is formatted but not printed.
    for (const double r : results.Residuals) worst = std::max(worst, r);
    std::snprintf(line, sizeof line, "largest residual of the equations %.3E of the load\n", worst);
    if (!results.Residuals.empty()) out << line;
    for (const StageFigures& s : r.Stages) {
        // Bytes are shown in units of 1048576, so 52428800 prints as 50.0. snprintf cuts a line
        // that would not fit the buffer.
        std::snprintf(line, sizeof line, "  %-14s %9.3f s  peak %8.1f MB\n", s.Name.c_str(), s.Seconds,
                      static_cast<double>(s.PeakBytes) / 1048576.0);
        out << line;
    }
}
