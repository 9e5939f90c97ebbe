#include "companion/results/results_rows.h"

#include <cstdint>

#include "profiles/profiles.h"

namespace {

// A heading in ASCII: δ as d, Θ as r, trailing blanks dropped.
std::string AsciiName(std::string_view heading)
{
    std::string name;
    for (const char c : heading) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0xEB) name += 'd';
        else if (b == 0xE9) name += 'r';
        else if (c != ' ') name += c;
    }
    return name;
}

std::vector<std::string> Names(TextList headings)
{
    std::vector<std::string> names;
    for (const std::string_view h : headings) names.push_back(AsciiName(h));
    return names;
}

}  // namespace

TableRows NamedTable(ResultsTable table, const StructureTypeProfile& type)
{
    TableRows rows;
    rows.Table = table;
    switch (table) {
        case ResultsTable::Forces:
            rows.Name = "endForces";
            rows.KeyNames = {"element", "node1", "node2"};
            rows.ValueNames = Names(type.ForceHeadings);
            break;
        case ResultsTable::Reactions:
            rows.Name = "reactions";
            rows.KeyNames = {"node"};
            rows.ValueNames = Names(type.ReactionHeadings);
            break;
        default:
            rows.Table = ResultsTable::Displacements;
            rows.Name = "displacements";
            rows.KeyNames = {"node"};
            rows.ValueNames = Names(type.DisplacementHeadings);
            break;
    }
    return rows;
}

std::vector<std::string> ComponentNames(ResultsTable table, const StructureTypeProfile& type)
{
    return NamedTable(table, type).ValueNames;
}
