#include "companion/results/large_results.h"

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
    for (int lc = 1; lc <= r.Cases; ++lc) rows.Sets.push_back(std::to_string(lc));
    const auto perNode = static_cast<size_t>(r.PerNode);

    TableRows displacements = NamedTable(ResultsTable::Displacements);
    displacements.Rows = m.Nodes.size();
    for (size_t node = 1; node <= m.Nodes.size(); ++node) displacements.Keys.push_back(static_cast<int64_t>(node));
    PointIntoCases(displacements, r.Displacements, r.Cases, perNode);

    TableRows forces = NamedTable(ResultsTable::Forces);
    forces.Rows = m.Elements.size();
    for (size_t e = 0; e < m.Elements.size(); ++e)
        forces.Keys.insert(forces.Keys.end(), {static_cast<int64_t>(e) + 1, m.Elements[e].Nodes[1], m.Elements[e].Nodes[2]});
    PointIntoCases(forces, r.EndForces, r.Cases, 2 * perNode);

    TableRows reactions = NamedTable(ResultsTable::Reactions);
    reactions.Rows = m.Supports.size();
    for (const LargeSupport& support : m.Supports) reactions.Keys.push_back(support.Node);
    PointIntoCases(reactions, r.Reactions, r.Cases, perNode);

    rows.Tables = {std::move(displacements), std::move(forces), std::move(reactions)};
    return rows;
}
