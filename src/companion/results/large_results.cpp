#include "companion/results/large_results.h"

#include <nlohmann/json.hpp>

#include "companion/model/cell_text.h"

namespace {

struct TableRows {
    ResultsTable Table;
    const char* Key;
};
constexpr TableRows Tables[] = {{ResultsTable::Displacements, "displacements"},
                                {ResultsTable::Forces, "endForces"},
                                {ResultsTable::Reactions, "reactions"}};

size_t RowCount(const LargeModel& m, ResultsTable table)
{
    switch (table) {
        case ResultsTable::Displacements: return m.Nodes.size();
        case ResultsTable::Forces: return m.Elements.size();
        default: return m.Supports.size();
    }
}

// Keys and values of row r of a table in load case lc.
void RowOf(const LargeModel& m, const LargeResults& r, ResultsTable table, size_t row, int lc,
           std::vector<std::pair<const char*, int64_t>>& keys, const double*& values, size_t& count)
{
    const auto cases = static_cast<size_t>(r.Cases), perNode = static_cast<size_t>(r.PerNode);
    const size_t at = row * cases + static_cast<size_t>(lc - 1);
    keys.clear();
    switch (table) {
        case ResultsTable::Displacements:
            keys.emplace_back("node", static_cast<int64_t>(row) + 1);
            values = &r.Displacements[at * perNode];
            count = perNode;
            break;
        case ResultsTable::Forces:
            keys.emplace_back("element", static_cast<int64_t>(row) + 1);
            keys.emplace_back("node1", m.Elements[row].Nodes[1]);
            keys.emplace_back("node2", m.Elements[row].Nodes[2]);
            values = &r.EndForces[at * 2 * perNode];
            count = 2 * perNode;
            break;
        default:
            keys.emplace_back("node", m.Supports[row].Node);
            values = &r.Reactions[at * perNode];
            count = perNode;
            break;
    }
}

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

void WriteJson(const LargeModel& m, const LargeResults& r, ResultsTable only, std::ostream& out)
{
    out << "{\n  \"format\": \"vardo-results\",\n  \"version\": 1,\n  \"program\": "
        << Quoted(std::string(m.Profile->ProgramName)) << ",\n  \"jobName\": " << Quoted(Cp437ToUtf8Text(m.JobName))
        << ",\n  \"jobNumber\": " << Quoted(Cp437ToUtf8Text(m.JobNumber)) << ",\n  \"results\": [";
    std::vector<std::pair<const char*, int64_t>> keys;
    for (int lc = 1; lc <= r.Cases; ++lc) {
        out << (lc > 1 ? "," : "") << "\n    {\n      \"case\": \"" << lc << "\"";
        for (const TableRows& t : Tables) {
            if (only != ResultsTable::All && only != t.Table) continue;
            const std::vector<std::string> names = ComponentNames(t.Table);
            out << ",\n      \"" << t.Key << "\": [";
            const size_t rows = RowCount(m, t.Table);
            for (size_t row = 0; row < rows; ++row) {
                const double* values = nullptr;
                size_t count = 0;
                RowOf(m, r, t.Table, row, lc, keys, values, count);
                out << (row > 0 ? ",\n        {" : "\n        {");
                bool comma = false;
                for (const auto& [key, value] : keys) {
                    out << (comma ? ", " : "") << "\"" << key << "\": " << value;
                    comma = true;
                }
                for (size_t i = 0; i < names.size() && i < count; ++i)
                    out << ", " << Quoted(names[i]) << ": " << nlohmann::json(values[i]).dump();
                out << "}";
            }
            out << (rows > 0 ? "\n      ]" : "]");
        }
        out << "\n    }";
    }
    out << "\n  ]\n}\n";
}

void WriteCsv(const LargeModel& m, const LargeResults& r, ResultsTable table, std::ostream& out)
{
    out << "case" << (table == ResultsTable::Forces ? ",element,node1,node2" : ",node");
    for (const std::string& name : ComponentNames(table)) out << "," << name;
    out << "\n";
    std::vector<std::pair<const char*, int64_t>> keys;
    for (int lc = 1; lc <= r.Cases; ++lc)
        for (size_t row = 0; row < RowCount(m, table); ++row) {
            const double* values = nullptr;
            size_t count = 0;
            RowOf(m, r, table, row, lc, keys, values, count);
            out << lc;
            for (const auto& key : keys) out << "," << key.second;
            for (size_t i = 0; i < count; ++i) out << "," << FullNumber(values[i]);
            out << "\n";
        }
}

}  // namespace

void WriteLargeResults(const LargeModel& model, const LargeResults& results, ResultsFormat format,
                       ResultsTable table, std::ostream& out)
{
    if (format == ResultsFormat::Csv)
        WriteCsv(model, results, table == ResultsTable::All ? ResultsTable::Displacements : table, out);
    else
        WriteJson(model, results, table, out);
}
