#include "companion/solve/large_analysis.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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
#include "companion/solve/in_pieces.h"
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
    // Pieces of the columns compressed at once, each into rows and values
    // of its own, then put in their places one after the other.
    struct Piece {
        std::vector<int> Rows;
        std::vector<double> Values;
    };
    const auto threads = static_cast<size_t>(companionhost::UsableProcessors());
    std::vector<Piece> pieces(std::max<size_t>(1, std::min(threads, static_cast<size_t>(std::max(order, 0)))));
    a.ColumnStart.assign(static_cast<size_t>(a.Order) + 1, 0);
    InPieces(static_cast<size_t>(a.Order), pieces.size(), [&](size_t first, size_t last, size_t p) {
        Piece& piece = pieces[p];
        std::vector<int> seen(static_cast<size_t>(a.Order), -1);
        std::vector<std::pair<int, double>> column;
        for (size_t c = first; c < last; ++c) {
            const size_t columnBegin = piece.Rows.size();
            for (int32_t k = byColumn.Start[c + 1]; k < byColumn.Start[c + 2]; ++k) {
                const auto t = static_cast<size_t>(byColumn.Order[static_cast<size_t>(k)]);
                const auto row = static_cast<size_t>(rowsOf[t]);
                if (seen[row] >= static_cast<int>(columnBegin)) {
                    piece.Values[static_cast<size_t>(seen[row])] += valuesOf[t];
                } else {
                    seen[row] = static_cast<int>(piece.Rows.size());
                    piece.Rows.push_back(static_cast<int>(row));
                    piece.Values.push_back(valuesOf[t]);
                }
            }
            column.clear();
            for (size_t k = columnBegin; k < piece.Rows.size(); ++k) column.emplace_back(piece.Rows[k], piece.Values[k]);
            std::sort(column.begin(), column.end());
            for (size_t k = 0; k < column.size(); ++k) {
                piece.Rows[columnBegin + k] = column[k].first;
                piece.Values[columnBegin + k] = column[k].second;
            }
            a.ColumnStart[c + 1] = static_cast<int>(piece.Rows.size());   // within the piece, moved below
        }
    });
    std::vector<size_t> pieceStart(pieces.size() + 1, 0);
    for (size_t p = 0; p < pieces.size(); ++p) pieceStart[p + 1] = pieceStart[p] + pieces[p].Rows.size();
    a.Rows.resize(pieceStart.back());
    a.Values.resize(pieceStart.back());
    InPieces(static_cast<size_t>(a.Order), pieces.size(), [&](size_t first, size_t last, size_t p) {
        std::copy(pieces[p].Rows.begin(), pieces[p].Rows.end(), a.Rows.begin() + static_cast<std::ptrdiff_t>(pieceStart[p]));
        std::copy(pieces[p].Values.begin(), pieces[p].Values.end(), a.Values.begin() + static_cast<std::ptrdiff_t>(pieceStart[p]));
        for (size_t c = first; c < last; ++c) a.ColumnStart[c + 1] += static_cast<int>(pieceStart[p]);
    });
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

namespace {

// Elements assembled at once before their sums are taken: enough for every
// thread to have a long run of them, few enough that what they leave for
// the sums stays small beside the matrix.
constexpr size_t AssembledAtOnce = 4096;

// What the assembly of one element leaves for the sums, per load case:
// its load vector as applied (for the resultants of the loads), the same
// with its supports' terms (for the equations), and the fixed-end vector
// of its member's own loads where it has any.
struct ElementLoadsOut {
    double* Applied;
    double* Loads;
    double* FixedEnd;
    size_t CaseStride;   // from one case's n values to the next's
    char* Loaded;        // per case 1..: the member has loads of its own
};

// The loads of each case as the assembly finds them for an element: the
// member loads grouped by element, the node-load row that wins at each
// node (the last one), the supports by node.
struct AssemblyLookup {
    std::array<Groups, LoadCaseLimit + 1> MemberLoads;
    std::array<std::vector<int32_t>, LoadCaseLimit + 1> NodeLoad;
    Groups SupportsAt;
    bool WeightOnMembers = false;
};

// Element e by the programs' element, load and support routines in work:
// its triangle of the stiffness with the support terms as entries (row,
// column, value) from entry, and its loads into out; true when one of its
// restraints is too stiff for the penalty.
bool AssembleElement(const LargeModel& m, const LargeLayout& l, const AssemblyLookup& lookup, int32_t e, ElementWorkState& work,
                     int* rows, int* cols, double* values, const ElementLoadsOut& out)
{
    const int n = l.ElementDof, perNode = l.PerNode, cases = l.Cases;
    const CheckedElement& element = ElementNumbered(m, e);
    const std::array<size_t, 3> node{0, static_cast<size_t>(element.Nodes[1]), static_cast<size_t>(element.Nodes[2])};
    const std::array<bool, 3> first{false, l.FirstAt[node[1]] == e, l.FirstAt[node[2]] == e};
    PrepareModelElement(m, work, e);
    work.ElementBlock.fill(0.0);
    ElementStiffness(work);
    for (int lc = 1; lc <= cases; ++lc) {
        const auto c = static_cast<size_t>(lc);
        work.EndForceVector.fill(0.0);
        work.NodalVector.fill(0.0);
        out.Loaded[c] = 0;
        // The member's own loads of the case, kept for its end forces and
        // put at its nodes in global axes.
        const auto loadMember = [&](const ElementVector& sum) {
            out.Loaded[c] = 1;
            std::copy(sum.begin() + 1, sum.begin() + 1 + n, out.FixedEnd + (c - 1) * out.CaseStride);
            work.EndForceVector = sum;
            work.Formulation->LocalToGlobal(work, work.EndForceVector);
        };
        if (lc == 1 && lookup.WeightOnMembers) {
            ElementVector weight{};
            SelfWeightFixedEnd(work, weight);
            loadMember(weight);
        } else if (lc == 1) {
            SelfWeightLoads(work);
        } else {
            const Groups& loads = lookup.MemberLoads[c];
            const int32_t begin = loads.Start[static_cast<size_t>(e)], end = loads.Start[static_cast<size_t>(e) + 1];
            if (begin < end) {
                ElementVector sum{};
                for (int32_t k = begin; k < end; ++k) {
                    ElementVector v{};
                    FixedEndForces(work, m.ElementLoads[c][static_cast<size_t>(loads.Order[static_cast<size_t>(k)])].Load, v);
                    for (int i = 1; i <= n; ++i) sum[i] += v[i];
                }
                loadMember(sum);
            }
            for (size_t k = 1; k <= 2; ++k) {
                const int32_t row = first[k] ? lookup.NodeLoad[c][node[k]] : -1;
                if (row < 0) continue;
                const LargeNodeLoad& load = m.NodeLoads[c][static_cast<size_t>(row)];
                for (int j = 1; j <= perNode; ++j) work.NodalVector[(static_cast<int>(k) - 1) * perNode + j] = load.Values[static_cast<size_t>(j)];
            }
        }
        for (int i = 1; i <= n; ++i) work.ElementBlock[LoadVectorIndex(n, lc, i)] += work.EndForceVector[i] + work.NodalVector[i];
    }
    const auto caseLoads = [&](double* to) {
        for (int lc = 1; lc <= cases; ++lc) {
            const double* from = &work.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, 1))];
            std::copy(from, from + n, to + static_cast<size_t>(lc - 1) * out.CaseStride);
        }
    };
    caseLoads(out.Applied);
    const Groups& supports = lookup.SupportsAt;
    const auto conditions = [&](int32_t s) { return m.Supports[static_cast<size_t>(supports.Order[static_cast<size_t>(s)])].Conditions.data(); };
    bool tooStiff = false;
    for (size_t k = 1; k <= 2; ++k)
        for (int32_t s = supports.Start[node[k]]; s < supports.Start[node[k] + 1]; ++s)
            tooStiff = tooStiff || RestraintTooStiff(work, static_cast<int>(k), conditions(s), perNode);
    for (size_t k = 1; k <= 2; ++k) {
        if (!first[k]) continue;
        for (int32_t s = supports.Start[node[k]]; s < supports.Start[node[k] + 1]; ++s)
            ApplySupportConditions(work, static_cast<int>(k), conditions(s), perNode, n, cases);
    }
    caseLoads(out.Loads);
    std::array<int64_t, ElementDofCapacity + 1> global{};
    for (size_t k = 1; k <= 2; ++k)
        for (int j = 1; j <= perNode; ++j) global[(k - 1) * static_cast<size_t>(perNode) + static_cast<size_t>(j)] = l.Freedom[node[k]] + j - 1;
    size_t entry = 0;
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= j; ++i, ++entry) {
            const int64_t a = global[static_cast<size_t>(i)], b = global[static_cast<size_t>(j)];
            rows[entry] = static_cast<int>(std::min(a, b));
            cols[entry] = static_cast<int>(std::max(a, b));
            values[entry] = work.ElementBlock[static_cast<size_t>(TriangleIndex(i, j))];
        }
    return tooStiff;
}

}  // namespace

LargeAssembly AssembleShare(const LargeModel& m, const ElementShare& share, const AnalysisOptions& options)
{
    LargeAssembly assembly;
    assembly.Layout = LayOut(m);
    const LargeLayout& l = assembly.Layout;
    const int n = l.ElementDof, perNode = l.PerNode, cases = l.Cases;
    const size_t nodes = m.Nodes.size(), elements = m.Elements.size();
    const auto order = static_cast<size_t>(l.Freedoms);

    AssemblyLookup lookup;
    FixedEndVectors& fixed = assembly.FixedEnds;
    lookup.WeightOnMembers = options.SelfWeight == SelfWeightRule::Members;
    if (lookup.WeightOnMembers) fixed.Slot[1].assign(elements + 1, -1);
    for (int lc = 2; lc <= cases; ++lc) {
        const auto c = static_cast<size_t>(lc);
        const auto& rows = m.ElementLoads[c];
        lookup.MemberLoads[c] = GroupBy(rows.size(), static_cast<int32_t>(elements), [&](size_t r) { return rows[r].Element; });
        fixed.Slot[c].assign(elements + 1, -1);
        lookup.NodeLoad[c].assign(nodes + 1, -1);
        const auto& loads = m.NodeLoads[c];
        for (size_t r = 0; r < loads.size(); ++r) lookup.NodeLoad[c][static_cast<size_t>(loads[r].Node)] = static_cast<int32_t>(r);
    }
    lookup.SupportsAt = GroupBy(m.Supports.size(), static_cast<int32_t>(nodes), [&](size_t b) { return m.Supports[b].Node; });

    // The share's elements in the order of assembly, each element's
    // entries of the matrix in its own place among them.
    std::vector<int32_t> assembled;
    const int32_t firstElement = share.First(elements), lastElement = share.Last(elements);
    for (const int32_t e : l.Order)
        if (e >= firstElement && e <= lastElement) assembled.push_back(e);
    const auto triangle = static_cast<size_t>(ElementTriangleSize(n));
    std::vector<int> rowsOf(assembled.size() * triangle), colsOf(assembled.size() * triangle);
    std::vector<double> valuesOf(assembled.size() * triangle);
    assembly.Loads.assign(order * static_cast<size_t>(cases), 0.0);

    // The elements are assembled at once a run at a time, and their loads
    // then summed case by case (the cases at once) in the order of
    // assembly, so that every sum is made in the programs' order.
    const auto threads = static_cast<size_t>(companionhost::UsableProcessors());
    const size_t run = std::min(AssembledAtOnce, assembled.size());
    // Case by case, each element's n values in its place of the run.
    const size_t runValues = run * static_cast<size_t>(cases * n);
    const auto applied = std::make_unique_for_overwrite<double[]>(runValues);
    const auto loads = std::make_unique_for_overwrite<double[]>(runValues);
    const auto fixedEnd = std::make_unique_for_overwrite<double[]>(runValues);
    const auto loaded = std::make_unique_for_overwrite<char[]>(run * (static_cast<size_t>(cases) + 1));
    std::vector<char> tooStiff(run);
    const auto at = [&](size_t k, size_t c) { return ((c - 1) * run + k) * static_cast<size_t>(n); };
    for (size_t start = 0; start < assembled.size(); start += run) {
        const size_t count = std::min(run, assembled.size() - start);
        InPieces(count, threads, [&](size_t begin, size_t end, size_t) {
            ElementWorkState work = ElementWorkFor(*m.Profile);
            for (size_t k = begin; k < end; ++k) {
                const size_t entry = (start + k) * triangle;
                const ElementLoadsOut out{&applied[at(k, 1)], &loads[at(k, 1)], &fixedEnd[at(k, 1)], run * static_cast<size_t>(n),
                                          &loaded[k * (static_cast<size_t>(cases) + 1)]};
                tooStiff[k] = AssembleElement(m, l, lookup, assembled[start + k], work, &rowsOf[entry], &colsOf[entry], &valuesOf[entry], out);
            }
        });
        InPieces(static_cast<size_t>(cases), threads, [&](size_t begin, size_t end, size_t) {
            for (size_t c = begin + 1; c <= end; ++c) {
                double* caseLoads = &assembly.Loads[(c - 1) * order];
                for (size_t k = 0; k < count; ++k) {
                    const int32_t e = assembled[start + k];
                    const CheckedElement& element = ElementNumbered(m, e);
                    const size_t values = at(k, c);
                    if (loaded[k * (static_cast<size_t>(cases) + 1) + c] != 0) {
                        fixed.Slot[c][static_cast<size_t>(e)] = static_cast<int32_t>(fixed.Values[c].size() / static_cast<size_t>(n));
                        fixed.Values[c].insert(fixed.Values[c].end(), &fixedEnd[values], &fixedEnd[values] + n);
                    }
                    for (size_t side = 1; side <= 2; ++side) {
                        AddAtPoint(*m.Profile, assembly.Applied[c], ModelPoint(*m.Profile, NodeNumbered(m, element.Nodes[side])),
                                   &applied[values + (side - 1) * static_cast<size_t>(perNode)]);
                        const int64_t row = l.Freedom[static_cast<size_t>(element.Nodes[side])];
                        for (int j = 0; j < perNode; ++j)
                            caseLoads[static_cast<size_t>(row + j)] += loads[values + (side - 1) * static_cast<size_t>(perNode) + static_cast<size_t>(j)];
                    }
                }
            }
        });
        for (size_t k = 0; k < count; ++k)
            if (tooStiff[k] != 0) assembly.StiffRestraints.push_back(assembled[start + k]);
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

namespace {

// Where the support rows' nodes are among the member sums: per node, its
// slot (-1: not supported), and the slots' count.
std::vector<int32_t> SupportSlots(const LargeModel& m, int32_t& slots)
{
    std::vector<int32_t> slotOfNode(m.Nodes.size() + 1, -1);
    slots = 0;
    for (const LargeSupport& s : m.Supports)
        if (slotOfNode[static_cast<size_t>(s.Node)] < 0) slotOfNode[static_cast<size_t>(s.Node)] = slots++;
    return slotOfNode;
}

}  // namespace

ElementForcesRule LoadCaseForces(const LargeModel& m, const FixedEndVectors& fixed)
{
    const auto n = static_cast<size_t>(2 * m.Profile->DofPerNode);
    return {[&m](ElementWorkState& work, int32_t e) {
                PrepareModelElement(m, work, e);
                ElementStiffness(work);
            },
            [&fixed, n](ElementWorkState& work, int32_t e, size_t set, const ElementVector& d) {
                const size_t c = set + 1;
                const int32_t slot = fixed.Slot[c].empty() ? -1 : fixed.Slot[c][static_cast<size_t>(e)];
                LocalMemberForces(work, d, slot >= 0 ? &fixed.Values[c][static_cast<size_t>(slot) * n] : nullptr);
            }};
}

std::vector<std::vector<CombinationTerm>> EachLoadCase(int cases)
{
    std::vector<std::vector<CombinationTerm>> sets;
    for (int lc = 1; lc <= cases; ++lc) sets.push_back({{lc, 1.0}});
    return sets;
}

std::vector<double> ShareEndForces(const LargeModel& m, const LargeLayout& l, const double* solved, const SolvedSets& sets,
                                   SelfWeightRule selfWeightRule, const ElementShare& share, const ElementForcesRule& rule,
                                   double* forces)
{
    const int perNode = l.PerNode, n = l.ElementDof;
    const auto order = static_cast<size_t>(l.Freedoms);
    const size_t count = sets.size();
    int32_t slots = 0;
    const std::vector<int32_t> slotOfNode = SupportSlots(m, slots);
    // Per set, the share of the self weight, which acts at the nodes by the
    // programs' rule (along the members it is in their end forces).
    std::vector<double> selfWeight(count, 0.0);
    for (size_t set = 0; set < count; ++set)
        for (const CombinationTerm& term : sets[set])
            if (term.Case == 1) selfWeight[set] += term.Factor;

    // What an element takes from a supported node in a set, kept by each
    // piece of the elements in their order and summed piece after piece,
    // so that the sums are made in element order.
    struct AtSupport {
        size_t Sum;   // where the values go among the member sums
        std::array<double, ElementDofCapacity / 2> Values;
    };
    const auto threads = static_cast<size_t>(companionhost::UsableProcessors());
    std::vector<std::vector<AtSupport>> taken(threads);
    const int32_t first = share.First(m.Elements.size());
    const auto elements = static_cast<size_t>(share.Last(m.Elements.size()) - first + 1);
    InPieces(elements, threads, [&](size_t begin, size_t end, size_t piece) {
        ElementWorkState work = ElementWorkFor(*m.Profile);
        const int vertical = work.Formulation->VerticalDof;
        for (size_t k = begin; k < end; ++k) {
            const auto e = first + static_cast<int32_t>(k);
            const CheckedElement& element = ElementNumbered(m, e);
            rule.Prepare(work, e);
            for (size_t set = 0; set < count; ++set) {
                ElementVector d{};
                for (size_t side = 1; side <= 2; ++side)
                    for (int j = 1; j <= perNode; ++j)
                        d[(static_cast<int>(side) - 1) * perNode + j] =
                            solved[set * order + static_cast<size_t>(l.Freedom[static_cast<size_t>(element.Nodes[side])] + j - 1)];
                rule.EndForces(work, e, set, d);
                std::copy(work.EndForceVector.begin() + 1, work.EndForceVector.begin() + 1 + n,
                          forces + (k * count + set) * static_cast<size_t>(n));
                const std::array<int32_t, 3> supported{-1, slotOfNode[static_cast<size_t>(element.Nodes[1])],
                                                       slotOfNode[static_cast<size_t>(element.Nodes[2])]};
                if (supported[1] < 0 && supported[2] < 0) continue;
                ElementVector global{};
                EndForcesAtNodes(work, work.EndForceVector, false, global);
                if (selfWeight[set] != 0.0 && selfWeightRule == SelfWeightRule::Nodes) {
                    const double half = selfWeight[set] * SelfWeightAtEachEnd(work);
                    global[vertical] -= half;
                    global[perNode + vertical] -= half;
                }
                for (size_t side = 1; side <= 2; ++side) {
                    if (supported[side] < 0) continue;
                    AtSupport at{(static_cast<size_t>(supported[side]) * count + set) * static_cast<size_t>(perNode), {}};
                    std::copy_n(global.begin() + 1 + (static_cast<int>(side) - 1) * perNode, perNode, at.Values.begin());
                    taken[piece].push_back(at);
                }
            }
        }
    });
    std::vector<double> memberSums(static_cast<size_t>(slots) * count * static_cast<size_t>(perNode), 0.0);
    for (const std::vector<AtSupport>& piece : taken)
        for (const AtSupport& at : piece)
            for (size_t j = 0; j < static_cast<size_t>(perNode); ++j) memberSums[at.Sum + j] += at.Values[j];
    return memberSums;
}

void DisplacementsAndReactions(const LargeModel& m, const LargeLayout& l, const double* solved, const SolvedSets& sets,
                               const std::vector<double>& memberSums, LargeResults& results)
{
    const size_t nodes = m.Nodes.size(), count = sets.size();
    const int perNode = l.PerNode;
    const auto order = static_cast<size_t>(l.Freedoms);
    for (size_t node = 1; node <= nodes; ++node) {
        if (l.Freedom[node] < 0) continue;   // a node no element uses stays at zero
        for (size_t set = 0; set < count; ++set)
            for (int j = 0; j < perNode; ++j)
                results.Displacements[((node - 1) * count + set) * static_cast<size_t>(perNode) + static_cast<size_t>(j)] =
                    solved[set * order + static_cast<size_t>(l.Freedom[node] + j)];
    }
    // The node loads applied at each supported node in each set, of the
    // rows of a node the last one counting.
    int32_t slots = 0;
    const std::vector<int32_t> slotOfNode = SupportSlots(m, slots);
    const auto at = [&](int32_t slot, size_t set) { return (static_cast<size_t>(slot) * count + set) * static_cast<size_t>(perNode); };
    std::vector<double> nodeLoads(memberSums.size(), 0.0);
    for (size_t set = 0; set < count; ++set)
        for (const CombinationTerm& term : sets[set]) {
            if (term.Case < 2) continue;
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
    results.ReactionSums = {};
    for (size_t b = 0; b < m.Supports.size(); ++b) {
        const LargeSupport& s = m.Supports[b];
        if (l.Freedom[static_cast<size_t>(s.Node)] < 0) continue;   // a support of a node no element uses takes nothing
        const std::array<double, 3> point = ModelPoint(*m.Profile, NodeNumbered(m, s.Node));
        for (size_t set = 0; set < count; ++set) {
            double* r = &results.Reactions[(b * count + set) * static_cast<size_t>(perNode)];
            const size_t values = at(slotOfNode[static_cast<size_t>(s.Node)], set);
            SupportRowReaction(s.Conditions.data(), perNode, &memberSums[values], &nodeLoads[values], r);
            AddAtPoint(*m.Profile, results.ReactionSums[set + 1], point, r);
        }
    }
}

namespace {

// The results' tables sized for sets and all zero, in the room they have.
void SizeResults(const LargeModel& m, size_t sets, LargeResults& results)
{
    const int perNode = m.Profile->DofPerNode;
    const auto values = sets * static_cast<size_t>(perNode);
    results.Cases = static_cast<int>(sets);
    results.PerNode = perNode;
    results.Displacements.assign(m.Nodes.size() * values, 0.0);
    results.EndForces.assign(m.Elements.size() * 2 * values, 0.0);
    results.Reactions.assign(m.Supports.size() * values, 0.0);
}

}  // namespace

LargeResults ResultsSizedFor(const LargeModel& m, size_t sets)
{
    LargeResults results;
    SizeResults(m, sets, results);
    return results;
}

void ResolveSets(const LargeModel& m, const LargeLayout& l, const std::vector<double>& solved, const SolvedSets& sets,
                 const ElementPreparation& prepare, const ElementEndForces& endForces, LargeResults& results)
{
    const SelfWeightRule selfWeight = results.SelfWeight;
    SizeResults(m, sets.size(), results);
    const std::vector<double> memberSums =
        ShareEndForces(m, l, solved.data(), sets, selfWeight, ElementShare{}, {prepare, endForces}, results.EndForces.data());
    DisplacementsAndReactions(m, l, solved.data(), sets, memberSums, results);
}

LargeResults AnalyseLargeModel(const LargeModel& m, ModelFindings& findings, std::ostream* progress,
                               const AnalysisOptions& options, KeptStiffness* kept)
{
    const size_t elements = m.Elements.size();
    const int cases = m.LoadCaseCount;
    LargeResults results = ResultsSizedFor(m, static_cast<size_t>(cases));
    results.SelfWeight = options.SelfWeight;
    StageClock watch{results.Stages, progress};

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
    const ElementForcesRule rule = LoadCaseForces(m, assembly.FixedEnds);
    ResolveSets(m, l, solved, EachLoadCase(cases), rule.Prepare, rule.EndForces, results);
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
    // The figures of every line in one column, wide enough for the longest
    // names the analyses give ("combination 10: iteration 100"); a longer
    // name has a line of its own above its figures.
    constexpr int NameWidth = 30;
    const bool ownLine = s.Name.size() > static_cast<size_t>(NameWidth);
    if (ownLine) out << "  " << s.Name << "\n";
    char line[80];
    std::snprintf(line, sizeof line, "  %-*s %9.3f s  peak %8.1f MB\n", NameWidth, ownLine ? "" : s.Name.c_str(), s.Seconds,
                  static_cast<double>(s.PeakBytes) / 1048576.0);
    out << line;
}
