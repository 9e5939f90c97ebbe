#include "analysis/results_file.h"
#include "common/report.h"
#include "companion/model/companion_job.h"
#include "companion/model/companion_reports.h"
#include "companion/report/html_report.h"
#include "companion/report/report_data.h"
#include "host/companion/companion_host.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

namespace {

std::ostream& Err() { return *CompanionReports.Out; }

// The reports of a step kept as findings, in order, and answered as the
// companion answers them: the warnings told on its error stream, the errors
// kept among its errors.
void Keep(ReportData& data, const ModelFindings& found)
{
    for (const ErrorReport& report : found.Reports)
        data.Findings.push_back((IsWarning(report.Code) ? "Warning: " : "") + ReportText(report));
    AnswerFindings(found.Reports);
}

// The data check over the model.
void Check(ReportData& data)
{
    ModelFindings found;
    data.CheckPassed = CheckLargeModel(data.Cells, data.Model, found);
    Keep(data, found);
    CompanionReports.Errors.clear();
}

// Every support's reactions summed about the origin, case by case.
void SumReactions(ReportData& data)
{
    const LargeResults& r = data.Results;
    for (size_t b = 0; b < data.Model.Supports.size(); ++b) {
        const auto node = static_cast<size_t>(data.Model.Supports[b].Node);
        if (node < 1 || node > data.Model.Nodes.size()) continue;
        const std::array<double, 3> p = ModelPoint(*data.Model.Profile, data.Model.Nodes[node - 1]);
        for (int lc = 1; lc <= r.Cases; ++lc)
            AddAtPoint(*data.Model.Profile, data.Reactions[static_cast<size_t>(lc)], p,
                       &r.Reactions[(b * static_cast<size_t>(r.Cases) + static_cast<size_t>(lc - 1)) * static_cast<size_t>(r.PerNode)]);
    }
}

// The sets of the load cases and of what the request asks for; false when
// a combination is one the results menu would reject.
bool MakeSets(const ReportRequest& request, ReportData& data)
{
    std::string refusal;
    // Past a large model's size, the along table's own stations only.
    const int stations = data.Model.Elements.size() > LargeModelMembers ? 11 : ResultSelection{}.Stations;
    const auto add = [&](ResultSelection selection, std::vector<std::pair<std::string, std::string>> names) {
        selection.Stations = stations;
        PictureResults picture;
        if (!ResultsFromAnalysis(data.Results, data.Model, selection, picture, refusal)) {
            Err() << "vardo: " << data.Source << ": " << refusal << "\n";
            return false;
        }
        for (size_t k = 0; k < names.size() && k < picture.Sets.size(); ++k)
            data.Sets.push_back({names[k].first, names[k].second, std::move(picture.Sets[k])});
        return true;
    };
    for (int lc = 1; lc <= data.Results.Cases; ++lc)
        if (!add({lc, {}, false}, {{"Load case " + std::to_string(lc), "case-" + std::to_string(lc)}})) return false;
    for (size_t k = 0; k < request.Combinations.size(); ++k)
        if (!add({0, {request.Combinations[k]}, false},
                 {{request.Combinations[k], "combination-" + std::to_string(k + 1)}}))
            return false;
    if (!request.Envelope.empty()) {
        if (!add({0, request.Envelope, true}, {{"Envelope maxima", "envelope-max"}, {"Envelope minima", "envelope-min"}}))
            return false;
        data.EnvelopeTexts = request.Envelope;
    }
    return true;
}

// Every load case's results of the open job's results file.
bool ReadResultsFile(ReportData& data)
{
    LargeResults& r = data.Results;
    r.Cases = std::min<int>(JobHeader.LoadCaseCount, LoadCaseLimit);
    r.PerNode = Profile->ForcesPerEnd;
    const auto per = static_cast<size_t>(r.Cases * r.PerNode);
    r.Displacements.assign(data.Model.Nodes.size() * per, 0.0);
    r.EndForces.assign(data.Model.Elements.size() * 2 * per, 0.0);
    r.Reactions.assign(data.Model.Supports.size() * per, 0.0);
    const std::string name = JobPath + ".R1";
    if (pc::FileReset(ResultsFile, name, ResultRecordSize(), true) != pc::IoOk) return false;
    bool read = true;
    for (size_t n = 0; read && n < data.Model.Nodes.size(); ++n)
        read = ReadResultRecords(DisplacementRecord(static_cast<int>(n + 1), 1), &r.Displacements[n * per], r.Cases) == pc::IoOk;
    for (size_t e = 0; read && e < data.Model.Elements.size(); ++e)
        read = ReadResultRecords(EndForceRecord(static_cast<int>(e + 1), 1, 1), &r.EndForces[e * 2 * per], 2 * r.Cases) ==
               pc::IoOk;
    for (size_t b = 0; read && b < data.Model.Supports.size(); ++b)
        read = ReadResultRecords(ReactionRecord(static_cast<int>(b + 1), 1), &r.Reactions[b * per], r.Cases) == pc::IoOk;
    pc::FileClose(ResultsFile);
    r.Solved = read;
    return read;
}

// The end of gathering results: the equilibrium and the sets.
int Complete(const ReportRequest& request, ReportData& data, bool& writable)
{
    SumReactions(data);
    if (!MakeSets(request, data)) {
        writable = false;
        return ExitDataErrors;
    }
    return ExitClean;
}

}  // namespace

int GatherJobReport(const ReportRequest& request, ReportData& data, bool& writable)
{
    writable = false;
    JobPath = CompanionJobPath(request.Input);
    if (JobPath.empty()) {
        Err() << "vardo: " << request.Input << ": names no one job\n";
        return ExitUsage;
    }
    data.Source = JobPath;
    try {
        if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
        std::string refusal;
        if (!ReadModel(ExportModel().dump(), data.Cells, refusal, true)) {
            Err() << "vardo: " << JobPath << ": " << refusal << "\n";
            CloseJob();
            return ExitDataErrors;
        }
        data.Model = LargeModelOf(data.Cells);
        writable = true;
        Check(data);
        if (!data.CheckPassed) data.NoResults = "The data check failed: the job has no results.";
        else if (JobHeader.ResultsValid == 0) data.NoResults = "The job has no valid results: run vardo analyse first.";
        else if (!ReadResultsFile(data)) data.NoResults = "The results file cannot be read.";
        CloseJob();
    } catch (const pc::ProgramEnd& end) {
        return CompanionReports.FileFailed ? ExitFileError : end.exitCode;
    }
    if (!data.NoResults.empty()) {
        Err() << "vardo: " << JobPath << ": " << data.NoResults << "\n";
        return ExitDataErrors;
    }
    ModelFindings found;
    data.Applied = AssembleLargeModel(data.Model, found).Applied;
    AnswerFindings(found.Reports);
    return Complete(request, data, writable);
}

int GatherModelReport(const ReportRequest& request, ReportData& data, bool& writable)
{
    writable = false;
    data.Source = request.Input;
    std::string text, refusal;
    if (!companionhost::ReadHostFile(request.Input, text)) {
        Err() << "vardo: " << request.Input << ": cannot be read\n";
        return ExitFileError;
    }
    const bool read = ReadModel(text, data.Cells, refusal, true);
    std::string().swap(text);
    if (!read) {
        Err() << "vardo: " << request.Input << ": " << refusal << "\n";
        return ExitDataErrors;
    }
    UseProfile(*data.Cells.Profile);   // the report is told and laid out by the programs' profile
    data.Model = LargeModelOf(data.Cells);
    writable = true;
    try {
        Check(data);
        if (!data.CheckPassed) {
            data.NoResults = "The data check failed: the model has no results.";
            Err() << "vardo: " << request.Input << ": " << data.NoResults << "\n";
            return ExitDataErrors;
        }
        ModelFindings found;
        data.Results = AnalyseLargeModel(data.Model, found, &Err());
        Keep(data, found);
        const bool failed = !data.Results.Solved || !CompanionReports.Errors.empty();
        CompanionReports.Errors.clear();
        if (failed) {
            data.NoResults = "The solution failed: the model has no results.";
            Err() << "vardo: " << request.Input << ": " << data.NoResults << "\n";
            return ExitSolutionFailed;
        }
    } catch (const pc::ProgramEnd& end) {
        writable = false;
        return CompanionReports.FileFailed ? ExitFileError : end.exitCode;
    }
    data.Applied = data.Results.Applied;
    return Complete(request, data, writable);
}
