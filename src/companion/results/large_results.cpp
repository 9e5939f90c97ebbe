#include "companion/results/large_results.h"

#include "analysis/element_formulation.h"
#include "companion/model/cell_text.h"

namespace {

// Case lc's values of a table whose rows hold every case in turn, width
// values each.
void PointIntoCases(TableRows& table, const std::vector<double>& values, int cases, size_t width)
{
    table.RowStride = static_cast<size_t>(cases) * width;
    for (int lc = 1; lc <= cases; ++lc)
        table.CaseValues.push_back(table.Rows > 0 ? values.data() + static_cast<size_t>(lc - 1) * width : nullptr);
}

}  // namespace

ResultsRows LargeResultsRows(const LargeModel& m, const LargeResults& r)
{
    ResultsRows rows;
    rows.Program = std::string(m.Profile->ProgramName);
    rows.JobName = Cp437ToUtf8Text(m.JobName);
    rows.JobNumber = Cp437ToUtf8Text(m.JobNumber);
    if (r.SelfWeight == SelfWeightRule::Members) rows.SelfWeight = "members";
    for (int lc = 1; lc <= r.Cases; ++lc) rows.Sets.push_back(std::to_string(lc));
    const auto perNode = static_cast<size_t>(r.PerNode);

    TableRows displacements = NamedTable(ResultsTable::Displacements, *m.Profile);
    displacements.Rows = m.Nodes.size();
    for (size_t node = 1; node <= m.Nodes.size(); ++node) displacements.Keys.push_back(static_cast<int64_t>(node));
    PointIntoCases(displacements, r.Displacements, r.Cases, perNode);

    TableRows forces = NamedTable(ResultsTable::Forces, *m.Profile);
    forces.Rows = m.Elements.size();
    for (size_t e = 0; e < m.Elements.size(); ++e)
        forces.Keys.insert(forces.Keys.end(), {static_cast<int64_t>(e) + 1, m.Elements[e].Nodes[1], m.Elements[e].Nodes[2]});
    PointIntoCases(forces, r.EndForces, r.Cases, 2 * perNode);

    TableRows reactions = NamedTable(ResultsTable::Reactions, *m.Profile);
    reactions.Rows = m.Supports.size();
    for (const LargeSupport& support : m.Supports) reactions.Keys.push_back(support.Node);
    PointIntoCases(reactions, r.Reactions, r.Cases, perNode);

    rows.Tables = {std::move(displacements), std::move(forces), std::move(reactions)};
    return rows;
}

CombinedMembers LargeModelMembers(const LargeModel& m, const std::vector<std::pair<int, double>>& terms,
                                  const std::function<const double*(int32_t e)>& endForces,
                                  const std::function<const double*(int32_t n)>& displacements, bool weightOnMembers,
                                  const std::function<double(int32_t e)>& tension)
{
    std::vector<std::vector<std::vector<ElementLoadRow>>> loads(LoadCaseLimit + 1);
    for (const auto& [lc, factor] : terms) {
        if (lc < 2 || lc > LoadCaseLimit || static_cast<size_t>(lc) >= m.ElementLoads.size()) continue;
        auto& byElement = loads[static_cast<size_t>(lc)];
        if (!byElement.empty()) continue;
        byElement.resize(m.Elements.size() + 1);
        for (const LargeElementLoad& row : m.ElementLoads[static_cast<size_t>(lc)])
            if (row.Element >= 1 && static_cast<size_t>(row.Element) <= m.Elements.size())
                byElement[static_cast<size_t>(row.Element)].push_back(row.Load);
    }
    ElementWorkState work = ElementWorkFor(*m.Profile);
    MemberSource source;
    source.Type = m.Profile;
    source.Elements = static_cast<int32_t>(m.Elements.size());
    source.Prepare = [&](int32_t e) -> const ElementWorkState& {
        PrepareModelElement(m, work, e);
        return work;
    };
    source.EndNodes = [&](int32_t e) {
        const CheckedElement& element = m.Elements[static_cast<size_t>(e - 1)];
        return std::array<int32_t, 2>{element.Nodes[1], element.Nodes[2]};
    };
    source.EndForces = endForces;
    source.Displacements = displacements;
    source.Terms = terms;
    source.WeightOnMembers = weightOnMembers;
    source.Tension = tension;
    source.Loads = [&](int c) -> const std::vector<std::vector<ElementLoadRow>>& { return loads[static_cast<size_t>(c)]; };
    return MembersOf(source);
}

ResultsRows LargeAlongRows(const LargeModel& m, const LargeResults& r, ResultsTable table, int stations, OwnedTable& owned,
                           const std::vector<std::vector<CombinationTerm>>& terms, const std::vector<double>& tensions)
{
    ResultsRows rows = LargeResultsRows(m, r);
    const auto perNode = static_cast<size_t>(r.PerNode), cases = static_cast<size_t>(r.Cases);
    const size_t elements = m.Elements.size();
    std::vector<CombinedMembers> combinations;
    for (int lc = 1; lc <= r.Cases; ++lc) {
        const auto at = static_cast<size_t>(lc - 1);
        std::vector<std::pair<int, double>> set = {{lc, 1.0}};
        if (!terms.empty()) {
            set.clear();
            for (const CombinationTerm& term : terms[at]) set.emplace_back(term.Case, term.Factor);
        }
        std::function<double(int32_t e)> tension;
        if (!tensions.empty()) tension = [&, at](int32_t e) { return tensions[at * elements + static_cast<size_t>(e - 1)]; };
        combinations.push_back(LargeModelMembers(
                m, set, [&](int32_t e) { return &r.EndForces[((static_cast<size_t>(e) - 1) * cases + at) * 2 * perNode]; },
                [&](int32_t n) { return &r.Displacements[((static_cast<size_t>(n) - 1) * cases + at) * perNode]; },
                r.SelfWeight == SelfWeightRule::Members, tension));
    }
    owned = AlongTable(*m.Profile, table, combinations, false, stations);
    rows.Tables = {std::move(owned.Table)};
    return rows;
}
