#include "companion/results/results_output.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "common/error_codes.h"
#include "common/number_range.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_reports.h"
#include "companion/results/listing_text.h"
#include "listing/results_listing.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

using Json = nlohmann::ordered_json;

// One set of combined results, labelled as its rows will be.
struct ResultSet {
    std::string Label;
    std::vector<double> Nodes, Elements, Supports;
};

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

std::string FullNumber(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

namespace {

struct Row {
    std::vector<std::pair<std::string, int>> Keys;   // node, or element, node1, node2
    std::vector<double> Values;
};

// The rows of one table of a result set.
std::vector<Row> TableRows(const ResultSet& set, ResultsTable table)
{
    std::vector<Row> rows;
    const int d = Profile->DofPerNode, f = ElementForces;
    const auto values = [](const std::vector<double>& data, int width, int row) {
        std::vector<double> v;
        for (int q = 1; q <= width; ++q) {
            const auto at = static_cast<size_t>(width * (row - 1) + q);
            v.push_back(at < data.size() ? data[at] : 0.0);
        }
        return v;
    };
    if (table == ResultsTable::Displacements)
        for (int j = 1; j <= JobHeader.NodeCount; ++j) rows.push_back({{{"node", j}}, values(set.Nodes, d, j)});
    if (table == ResultsTable::Forces)
        for (const int16_t k : Numbers(1, JobHeader.ElementCount)) {
            ReadElement(k);
            rows.push_back({{{"element", k}, {"node1", ElementEndNodes[1]}, {"node2", ElementEndNodes[2]}},
                            values(set.Elements, f, k)});
        }
    if (table == ResultsTable::Reactions) {
        TableRecord record;
        for (int j = 1; j <= JobHeader.SupportCount; ++j) {
            ReadTableRecord(SupportTable, j, record);
            rows.push_back({{{"node", CellInteger(record, 1)}}, values(set.Supports, d, j)});
        }
    }
    return rows;
}

}  // namespace

std::vector<std::string> ComponentNames(ResultsTable table)
{
    switch (table) {
        case ResultsTable::Displacements: return Names(Profile->DisplacementHeadings);
        case ResultsTable::Forces: return Names(Profile->ForceHeadings);
        default: return Names(Profile->ReactionHeadings);
    }
}

namespace {

void WriteCsv(const std::vector<ResultSet>& sets, ResultsTable table, std::ostream& out)
{
    const std::vector<std::string> names = ComponentNames(table);
    out << "case";
    out << (table == ResultsTable::Forces ? ",element,node1,node2" : ",node");
    for (const std::string& n : names) out << "," << n;
    out << "\n";
    for (const ResultSet& set : sets)
        for (const Row& row : TableRows(set, table)) {
            out << set.Label;
            for (const auto& key : row.Keys) out << "," << key.second;
            for (const double v : row.Values) out << "," << FullNumber(v);
            out << "\n";
        }
}

Json JsonTable(const ResultSet& set, ResultsTable table)
{
    const std::vector<std::string> names = ComponentNames(table);
    Json rows = Json::array();
    for (const Row& row : TableRows(set, table)) {
        Json entry;
        for (const auto& key : row.Keys) entry[key.first] = key.second;
        for (size_t i = 0; i < names.size() && i < row.Values.size(); ++i) entry[names[i]] = row.Values[i];
        rows.push_back(std::move(entry));
    }
    return rows;
}

void WriteJson(const std::vector<ResultSet>& sets, const ResultsRequest& request, std::ostream& out)
{
    Json results;
    results["format"] = "vardo-results";
    results["version"] = 1;
    results["program"] = std::string(Profile->ProgramName);
    results["jobName"] = Cp437ToUtf8Text(JobHeader.JobName);
    results["jobNumber"] = Cp437ToUtf8Text(JobHeader.JobNumber);
    Json list = Json::array();
    const std::pair<ResultsTable, const char*> tables[] = {
        {ResultsTable::Displacements, "displacements"}, {ResultsTable::Forces, "endForces"}, {ResultsTable::Reactions, "reactions"}};
    for (const ResultSet& set : sets) {
        Json entry;
        entry["case"] = set.Label;
        if (request.Envelope) entry["combinations"] = request.Combinations;
        for (const auto& [table, key] : tables)
            if (request.Table == ResultsTable::All || request.Table == table) entry[key] = JsonTable(set, table);
        list.push_back(std::move(entry));
    }
    results["results"] = std::move(list);
    out << results.dump(2) << "\n";
}

// The combinations of the request as the results menu would take them.
bool Define(const std::vector<std::string>& texts, bool envelope)
{
    EmptyCombinations();
    Combinations.EnvelopeMode = envelope;
    for (size_t k = 0; k < texts.size(); ++k)
        if (!ParseCombination(static_cast<int>(k) + 1, texts[k])) {
            *CompanionReports.Out << "vardo: " << JobPath << ": combination " << k + 1 << " \"" << texts[k]
                                  << "\": " << ReportText({CombinationRejected, "", ""}) << "\n";
            return false;
        }
    Combinations.CombinationCount = static_cast<int16_t>(texts.size());
    return true;
}

// The results of texts into sets, and printed as the results listing when
// listed.
bool Compute(const std::vector<std::string>& texts, bool envelope, bool listed, std::vector<ResultSet>& sets)
{
    if (!Define(texts, envelope)) return false;
    SizeResultArrays();
    if (!ComputeCombinations()) return false;
    if (listed) PrintResultsListing();
    if (envelope) {
        sets.push_back({"max", Results.NodeResults, Results.ElementResults, Results.SupportResults});
        sets.push_back({"min", Results.NodeResultsMin, Results.ElementResultsMin, Results.SupportResultsMin});
    } else {
        sets.push_back({texts[0], Results.NodeResults, Results.ElementResults, Results.SupportResults});
    }
    return true;
}

}  // namespace

int WriteResults(const ResultsRequest& request, std::ostream& out)
{
    std::vector<ResultSet> sets;
    const bool listed = request.Format == ResultsFormat::Text;
    if (listed) KeepListings();
    if (request.Combinations.size() > CombinationLimit) {
        *CompanionReports.Out << "vardo: an envelope takes at most " << CombinationLimit << " combinations\n";
        return ExitUsage;
    }
    if (request.Combinations.empty()) {
        for (const int16_t lc : Numbers(1, JobHeader.LoadCaseCount))
            if (!Compute({std::to_string(lc) + "*1"}, false, listed, sets)) return ExitDataErrors;
        for (size_t i = 0; i < sets.size(); ++i) sets[i].Label = std::to_string(i + 1);
    } else if (!Compute(request.Combinations, request.Envelope || request.Combinations.size() > 1, listed, sets)) {
        return CompanionReports.FileFailed ? ExitFileError : ExitDataErrors;
    }
    FreeResultArrays();
    switch (request.Format) {
        case ResultsFormat::Csv:
            WriteCsv(sets, request.Table == ResultsTable::All ? ResultsTable::Displacements : request.Table, out);
            break;
        case ResultsFormat::Json: WriteJson(sets, request, out); break;
        case ResultsFormat::Text: out << KeptListingText(); break;
    }
    return ExitClean;
}
