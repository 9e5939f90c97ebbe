#include "companion/results/results_output.h"

#include <algorithm>

#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "common/error_codes.h"
#include "common/number_range.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_reports.h"
#include "companion/results/along_tables.h"
#include "companion/results/listing_text.h"
#include "companion/results/results_writer.h"
#include "listing/results_listing.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

size_t Count(int16_t count) { return static_cast<size_t>(std::max<int>(count, 0)); }

// One set of combined results, labelled as its rows will be.
struct ResultSet {
    std::string Label;
    std::vector<double> Nodes, Elements, Supports;
};

// The sets as the schema's rows, in the job's order: node by node, element
// by element, support row by support row.
ResultsRows RowsOf(const std::vector<ResultSet>& sets, const ResultsRequest& request)
{
    ResultsRows rows;
    rows.Program = std::string(Profile->ProgramName);
    rows.JobName = Cp437ToUtf8Text(JobHeader.JobName);
    rows.JobNumber = Cp437ToUtf8Text(JobHeader.JobNumber);
    for (const ResultSet& set : sets) rows.Sets.push_back(set.Label);
    if (request.Envelope) rows.Combinations = request.Combinations;
    // The result arrays count from 1, a row's values one after another.
    const auto pointInto = [&](TableRows& table, std::vector<double> ResultSet::*values) {
        table.RowStride = table.ValueNames.size();
        for (const ResultSet& set : sets) table.CaseValues.push_back((set.*values).data() + 1);
    };

    TableRows displacements = NamedTable(ResultsTable::Displacements, *Profile);
    displacements.Rows = Count(JobHeader.NodeCount);
    for (int j = 1; j <= JobHeader.NodeCount; ++j) displacements.Keys.push_back(j);
    pointInto(displacements, &ResultSet::Nodes);

    TableRows forces = NamedTable(ResultsTable::Forces, *Profile);
    forces.Rows = Count(JobHeader.ElementCount);
    for (const int16_t k : Numbers(1, JobHeader.ElementCount)) {
        ReadElement(k);
        forces.Keys.insert(forces.Keys.end(), {k, ElementEndNodes[1], ElementEndNodes[2]});
    }
    pointInto(forces, &ResultSet::Elements);

    TableRows reactions = NamedTable(ResultsTable::Reactions, *Profile);
    reactions.Rows = Count(JobHeader.SupportCount);
    TableRecord record;
    for (int j = 1; j <= JobHeader.SupportCount; ++j) {
        ReadTableRecord(SupportTable, j, record);
        reactions.Keys.push_back(CellInteger(record, 1));
    }
    pointInto(reactions, &ResultSet::Supports);

    rows.Tables = {std::move(displacements), std::move(forces), std::move(reactions)};
    return rows;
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

// The along or extremes table of the request: each combination computed
// on its own, its members taken with their loads.
int WriteAlongResults(const ResultsRequest& request, std::ostream& out, const std::string& hdf5File)
{
    std::vector<std::string> texts = request.Combinations;
    if (texts.empty())
        for (const int16_t lc : Numbers(1, JobHeader.LoadCaseCount)) texts.push_back(std::to_string(lc) + "*1");
    const bool envelope = request.Envelope || request.Combinations.size() > 1;
    std::vector<CombinedMembers> combinations;
    for (const std::string& text : texts) {
        if (!Define({text}, false)) return ExitDataErrors;
        SizeResultArrays();
        if (!ComputeCombinations()) return CompanionReports.FileFailed ? ExitFileError : ExitDataErrors;
        combinations.push_back(JobMembers());
    }
    FreeResultArrays();
    ResultsRows rows = RowsOf({}, request);
    if (envelope) rows.Sets = {"max", "min"};
    else if (request.Combinations.empty())
        for (size_t i = 0; i < texts.size(); ++i) rows.Sets.push_back(std::to_string(i + 1));
    else rows.Sets = texts;
    OwnedTable table = AlongTable(*Profile, request.Table, combinations, envelope, request.Stations);
    rows.Tables = {std::move(table.Table)};
    return WriteResultsRows(rows, request.Format, request.Table, out, hdf5File);
}

}  // namespace

int WriteResults(const ResultsRequest& request, std::ostream& out, const std::string& hdf5File)
{
    std::vector<ResultSet> sets;
    const bool listed = request.Format == ResultsFormat::Text;
    if (listed) KeepListings();
    if (request.Combinations.size() > CombinationLimit) {
        *CompanionReports.Out << "vardo: an envelope takes at most " << CombinationLimit << " combinations\n";
        return ExitUsage;
    }
    if (request.Table == ResultsTable::Along || request.Table == ResultsTable::Extremes) {
        if (request.Format == ResultsFormat::Text) {
            *CompanionReports.Out << "vardo: the along and extremes tables are written as csv, json or hdf5\n";
            return ExitUsage;
        }
        return WriteAlongResults(request, out, hdf5File);
    }
    if (request.Combinations.empty()) {
        for (const int16_t lc : Numbers(1, JobHeader.LoadCaseCount))
            if (!Compute({std::to_string(lc) + "*1"}, false, listed, sets)) return ExitDataErrors;
        for (size_t i = 0; i < sets.size(); ++i) sets[i].Label = std::to_string(i + 1);
    } else if (!Compute(request.Combinations, request.Envelope || request.Combinations.size() > 1, listed, sets)) {
        return CompanionReports.FileFailed ? ExitFileError : ExitDataErrors;
    }
    FreeResultArrays();
    if (request.Format != ResultsFormat::Text)
        return WriteResultsRows(RowsOf(sets, request), request.Format, request.Table, out, hdf5File);
    out << KeptListingText();
    return ExitClean;
}
