#include "companion/commands/commands.h"

#include <chrono>
#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "common/error_codes.h"
#include "check/data_check.h"
#include "common/report.h"
#include "companion/commands/frontal_failure.h"
#include "companion/commands/solution_report.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_job.h"
#include "companion/model/companion_reports.h"
#include "companion/model/held_translations.h"
#include "companion/solve/equilibrium.h"
#include "companion/model/import_job.h"
#include "companion/model/job_replacement.h"
#include "companion/model/job_model.h"
#include "companion/solve/large_analysis.h"
#ifdef VARDO_MUMPS
#include "companion/solve/mumps_analysis.h"
#endif
#include "companion/model/large_model.h"
#include "companion/results/large_results.h"
#include "companion/results/results_writer.h"
#include "companion/results/sparse_results_file.h"
#include "companion/results/listing_text.h"
#include "listing/data_listing.h"
#include <sstream>
#include "host/companion/companion_host.h"
#include "host/companion/output_file.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

namespace {

std::ostream& Err() { return *CompanionReports.Out; }

int NamesNoJob(const std::string& argument)
{
    Err() << "vardo: " << argument << ": names no one job\n";
    return ExitUsage;
}

// The job an argument names into path, for a command that takes only a job:
// a JSON model's name would open the job of its base name, so it is refused
// with what to run in its place.
int NameJobOnly(const std::string& argument, const std::string& inPlace, std::string& path)
{
    if (IsModelFile(argument)) {
        Err() << "vardo: " << argument << ": a JSON model, not a job; " << inPlace << "\n";
        return ExitUsage;
    }
    path = CompanionJobPath(argument);
    return path.empty() ? NamesNoJob(argument) : ExitClean;
}

std::string TableTitle(int kind)
{
    return Cp437ToUtf8Text(std::string(Profile->TableHeadingBlock[static_cast<size_t>(kind)][0]));
}

// Where a failed check sends the user: the table, its row, the load case.
std::string Place(const DataCheckResult& result)
{
    std::string place;
    switch (result.Choice) {
        case RepairCoordinates: place = TableTitle(CoordinateTable); break;
        case RepairElements: place = TableTitle(ElementTable); break;
        case RepairProperties: place = TableTitle(PropertyTable); break;
        case RepairSupports: place = TableTitle(SupportTable); break;
        case RepairLoadCases:
            place = TableTitle(LoadKindShown) + " of load case " + std::to_string(CurrentLoadCase);
            break;
        default: break;
    }
    if (result.Row > 0) place += " row " + std::to_string(result.Row);
    return place;
}

// A structure that the supports leave free along an axis is warned of
// once the check has passed; the analysis would only name one freedom.
void WarnOfUnheldTranslations(const std::string& name, const CellRows& supports)
{
    for (const int component : UnheldTranslations(supports))
        Err() << "vardo: warning: " << name << ": " << TableTitle(SupportTable) << ": " << UnheldTranslationText(component)
              << " - going on\n";
}

// The data check with its findings told; true when it passed.
bool Check(const std::string& job)
{
    const DataCheckResult result = CheckJobData();
    for (size_t i = 0; i < CompanionReports.Errors.size(); ++i) {
        const ErrorReport& report = CompanionReports.Errors[i];
        const bool last = i + 1 == CompanionReports.Errors.size();
        Err() << "vardo: " << job << ": " << (last && !result.Passed ? Place(result) + ": " : std::string())
              << ReportText(report) << "\n";
    }
    CompanionReports.Errors.clear();
    if (result.Passed) WarnOfUnheldTranslations(job, JobSupportRows());
    return result.Passed;
}

// A solution error as its line tells it: a failed pivot with the node and
// the freedom it failed at (node 0: not known) and what to do.
std::string SolutionErrorText(const ErrorReport& report, int32_t node, int component)
{
    const bool pivot = report.Code == PivotIsZero || report.Code == IllConditioned;
    return ReportText(report) + (pivot && node > 0 ? ": " + FreeFreedomText(node, component) : std::string());
}

}  // namespace

int Refused(const std::string& what, const std::string& why, int code)
{
    Err() << "vardo: " << what << ": " << why << "\n";
    return code;
}

// The commands leave by a quit from a report, which comes only for a file
// that cannot be read or written.
int Guarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const pc::ProgramEnd& end) {
        return CompanionReports.FileFailed ? ExitFileError : end.exitCode;
    }
}

// What write puts out (its code returned) to out, or when toFile is named
// into that file, whole or not at all: a run cut short, or a disk that
// fills, leaves the file there before as it was. write is given the part
// file's name too (empty for out), for output written by name; its exit 4
// without a file error reported is that file's failure.
int WriteOutput(const std::string& toFile, std::ostream& out,
                const std::function<int(std::ostream&, const std::string& partPath)>& write)
{
    if (toFile.empty()) return write(out, std::string());
    const std::string path = companionhost::AbsoluteHostPath(toFile);
    SettleKilledRuns(companionhost::ParentFolder(path));
    companionhost::OutputFile file(path);
    const int code = write(file.Stream(), file.PartPath());
    if (code == ExitClean && file.Commit()) return ExitClean;
    if (code != ExitClean && (code != ExitFileError || CompanionReports.FileFailed)) return code;
    const std::string why = file.Failure();
    Err() << "vardo: " << toFile << ": cannot be written" << (why.empty() ? "" : ": " + why)
          << "; any file of that name is left as it was\n";
    return ExitFileError;
}

int ReadModelFile(const std::string& modelFile, JobModel& read, bool anySize, std::string* programsRefusal)
{
    std::string text, refusal;
    if (!companionhost::ReadHostFile(modelFile, text)) {
        Err() << "vardo: " << modelFile << ": cannot be read\n";
        return ExitFileError;
    }
    if (!ReadModel(text, read, refusal, anySize, programsRefusal)) {
        Err() << "vardo: " << modelFile << ": " << refusal << "\n";
        return ExitDataErrors;
    }
    return ExitClean;
}

int CheckCommand(const std::string& job, std::ostream& out)
{
    JobPath = CompanionJobPath(job);
    if (JobPath.empty()) return NamesNoJob(job);
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
        const bool passed = Check(JobPath);
        CloseJob();
        if (passed) out << JobPath << ": Data checked without errors\n";
        return passed ? ExitClean : ExitDataErrors;
    });
}

int AnalyseCommand(const std::string& job, std::ostream& out, SparseRequest* sparse, const std::string& shownAs)
{
    JobPath = CompanionJobPath(job);
    if (JobPath.empty()) return NamesNoJob(job);
    const std::string name = shownAs.empty() ? JobPath : shownAs;
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(false); opened != ExitClean) return opened;
        if (!Check(name)) {
            // The failed check cleared InputUnchanged, as in the programs.
            CloseJob();
            return ExitDataErrors;
        }
        // Until the new results are complete the header says there are none,
        // so that an analysis cut short leaves no results file taken as whole.
        JobHeader.ResultsValid = 0;
        WriteJobHeader();
        AnalyseJob(EquilibriumEntryPoints());
        const bool failed = Analysis.AnalysisFailed || ResultsWriteFailed() || JobHeader.ResultsValid == 0 ||
                            !CompanionReports.Errors.empty();
        const bool pastCapacity = failed && CompanionReports.Errors.size() == 1 &&
                                  CompanionReports.Errors[0].Code == NotEnoughMemory;
        if (pastCapacity && sparse != nullptr) {
            CompanionReports.Errors.clear();
            Err() << "vardo: " << name << ": past the programs' capacity, which refuse it; analysed on the sparse solver\n";
            CloseJob();
            return AnalyseJobSparse(job, *sparse, out);
        }
        if (failed) {
            const FailedFreedom at = LastFrontalFailure(Profile->DofPerNode);
            for (const ErrorReport& report : CompanionReports.Errors)
                Err() << "vardo: " << name << ": " << SolutionErrorText(report, at.Node, at.Component) << "\n";
            Err() << "vardo: " << (shownAs.empty() ? JobPath + ".R1" : shownAs) << ": the solution failed; no results are kept\n";
            pc::FileErase(JobPath + ".R1");
            CloseJob();
            return ExitSolutionFailed;
        }
        AddReactions();
        PrintEquilibrium(out);
        CloseJob();
        return ExitClean;
    });
}

int ExportCommand(const std::string& job, std::ostream& out)
{
    if (const int named = NameJobOnly(job, "vardo export writes a job as one", JobPath); named != ExitClean) return named;
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
        const nlohmann::ordered_json model = ExportModel();
        CloseJob();
        out << model.dump(2) << "\n";
        return ExitClean;
    });
}

int ImportCommand(const std::string& modelFile, const std::string& job, bool force)
{
    std::string base;
    if (const int named = NameJobOnly(job, "name the job to make without .json", base); named != ExitClean) return named;
    JobModel read;
    if (const int code = ReadModelFile(modelFile, read, false); code != ExitClean) return code;
    if (!read.NodeMasses.empty() || read.Gravity > 0.0) {
        Err() << "vardo: " << modelFile << ": " << (read.NodeMasses.empty() ? "gravity" : "nodeMasses")
              << ": the job files cannot hold it; vardo modes reads the JSON model itself\n";
        return ExitDataErrors;
    }
    if (const std::string place = ShearAreasPlace(read); !place.empty()) {
        Err() << "vardo: " << modelFile << ": " << place
              << ": the job files cannot hold shear areas; vardo analyse reads the JSON model itself and analyses it in memory\n";
        return ExitDataErrors;
    }
    return Guarded([&] { return ImportJob(read, base, force); });
}

namespace {

// With the job open.
int Results(const ResultsRequest& request, std::ostream& out, const std::string& hdf5File = {})
{
    if (JobHeader.ResultsValid == 0) {
        Err() << "vardo: " << JobPath << ".G1: " << ReportText({AnalysisNotCarriedOut, "", ""})
              << ": the job has no valid results; run vardo analyse first\n";
        CloseJob();
        return ExitDataErrors;
    }
    const std::string name = JobPath + ".R1";
    ReportError(pc::FileReset(ResultsFile, name, ResultRecordSize(), true), "", name);
    const int code = WriteResults(request, out, hdf5File);
    pc::FileClose(ResultsFile);
    CloseJob();
    return code;
}

}  // namespace

int ResultsCommand(const std::string& job, const ResultsRequest& request, std::ostream& out, const std::string& toFile)
{
    const std::string inPlace = "vardo analyse " + job + " writes its results (--table along or extremes among them)";
    if (const int named = NameJobOnly(job, inPlace, JobPath); named != ExitClean) return named;
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
        return WriteOutput(toFile, out,
                           [&](std::ostream& text, const std::string& partPath) { return Results(request, text, partPath); });
    });
}

int ListingCommand(const std::string& job, bool results, const ResultsRequest& request, const std::string& toFile,
                   std::ostream& out)
{
    const std::string inPlace = "vardo import " + job + " JOB makes a job of it to list";
    if (const int named = NameJobOnly(job, inPlace, JobPath); named != ExitClean) return named;
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
        return WriteOutput(toFile, out, [&](std::ostream& text, const std::string&) {
            if (results) {
                ResultsRequest listed = request;
                listed.Format = ResultsFormat::Text;
                return Results(listed, text);
            }
            KeepListings();
            PrintJobData();
            CloseJob();
            text << KeptListingText();
            return ExitClean;
        });
    });
}

namespace {

// The data check of a model read into memory, its findings told; true when
// it passed.
bool CheckAndTell(const JobModel& read, const LargeModel& model, const std::string& name)
{
    UseProfile(*read.Profile);   // what is told and written goes by the programs' profile
    ModelFindings findings;
    const bool passed = CheckLargeModel(read, model, findings);
    AnswerFindings(findings.Reports);
    for (const ErrorReport& report : CompanionReports.Errors) Err() << "vardo: " << name << ": " << ReportText(report) << "\n";
    CompanionReports.Errors.clear();
    return passed;
}

// The same, and an axis no support holds warned of when it passed.
bool CheckInMemory(const JobModel& read, const LargeModel& model, const std::string& name)
{
    const bool passed = CheckAndTell(read, model, name);
    if (passed) WarnOfUnheldTranslations(name, read.Tables[SupportTable]);
    return passed;
}

using Clock = std::chrono::steady_clock;

// The figures of a stage begun at started and ended now.
StageFigures StageSince(const std::string& name, Clock::time_point started)
{
    return {name, std::chrono::duration<double>(Clock::now() - started).count(), companionhost::PeakMemoryBytes()};
}

// How a model in memory is analysed: on the sparse solver in this process
// by default; or over the processes of an MPI run, which agree on the
// check's outcome before they solve and of which the first alone writes.
struct InMemoryRun {
    std::function<LargeResults(const LargeModel&, ModelFindings&, const AnalysisOptions&)> Analyse =
        [](const LargeModel& m, ModelFindings& f, const AnalysisOptions& options) { return AnalyseLargeModel(m, f, &Err(), options); };
    std::function<bool(bool passed)> EveryOnePassed = [](bool passed) { return passed; };
    bool Writes = true;
};

// The check and the analysis of a model read into memory (reading begun at
// readingStarted; its cells let go once checked), its results written as
// asked; the results of a job, when one is open, also into its results file.
int AnalyseInMemory(JobModel&& read, const std::string& name, SparseRequest& request, std::ostream& commandOut,
                    bool job, Clock::time_point readingStarted, const InMemoryRun& run = {})
{
    std::ostream& out = request.Out != nullptr ? *request.Out : commandOut;
    const LargeModel model = LargeModelOf(read);
    const StageFigures reading = StageSince("reading", readingStarted);
    Clock::time_point started = Clock::now();
    const bool passed = run.EveryOnePassed(CheckInMemory(read, model, name));
    // The cells are the check's alone: their memory goes before the
    // analysis' matrices are made.
    read = JobModel{};
    companionhost::ReturnFreedMemory();
    const StageFigures checking = StageSince("data check", started);
    if (!passed) return ExitDataErrors;
    WarnOfBlasOnEveryProcessor();
    ModelFindings findings;
    LargeResults results = run.Analyse(model, findings, request.Analysis);
    AnswerFindings(findings.Reports);
    const bool failed = !results.Solved || !CompanionReports.Errors.empty();
    for (const ErrorReport& report : CompanionReports.Errors)
        Err() << "vardo: " << name << ": " << SolutionErrorText(report, results.FailedNode, results.FailedComponent) << "\n";
    CompanionReports.Errors.clear();
    results.Stages.insert(results.Stages.begin(), {reading, checking});
    PrintFigures(results, Err());
    if (failed) {
        if (results.SolverFailure != 0)
            Err() << "vardo: " << name << ": MUMPS refused the equations (its error " << results.SolverFailure << ")\n";
        Err() << "vardo: " << name << ": the solution failed; no results are kept\n";
        return ExitSolutionFailed;
    }
    Equilibrium = EquilibriumState{};
    Equilibrium.Applied = results.Applied;
    Equilibrium.Reactions = results.ReactionSums;
    const double diagonal =
        ModelDiagonal(static_cast<int>(model.Nodes.size()), [&](int node) { return model.Nodes[static_cast<size_t>(node - 1)]; });
    PrintEquilibrium(Err(), diagonal, model.LoadCaseCount);
    if (!run.Writes) return ExitClean;
    started = Clock::now();
    if (job) WriteSparseResultsFile(model, results);
    const int code = WriteOutput(request.ToFile, out, [&](std::ostream& text, const std::string& partPath) {
        OwnedTable along;
        const bool alongTable = request.Table == ResultsTable::Along || request.Table == ResultsTable::Extremes;
        return WriteResultsRows(alongTable ? LargeAlongRows(model, results, request.Table, request.Stations, along)
                                           : LargeResultsRows(model, results),
                                request.Format, request.Table, text, partPath);
    });
    PrintStage(StageSince("writing", started), Err());
    request.Written = true;
    return code;
}

}  // namespace

namespace {

// The model imported into a private folder beside it and analysed there by
// the programs' own solver, or past their capacity by the sparse one.
int AnalyseModelFrontal(const JobModel& read, const std::string& modelFile, bool fallBack, SparseRequest& request,
                        std::ostream& out)
{
    const std::string parent = companionhost::ParentFolder(companionhost::AbsoluteHostPath(modelFile));
    SettleKilledRuns(parent);
    const companionhost::PrivateFolder folder = companionhost::PrivateFolder::Make(parent);
    if (!folder.Made()) {
        Err() << "vardo: " << modelFile << ": no folder for its job can be made beside it\n";
        return ExitFileError;
    }
    const std::string base = folder.Path() + "/MODEL";
    int code = Guarded([&] { return ImportJob(read, base, false); });
    if (code == ExitClean) {
        request.Out = &out;
        code = AnalyseCommand(base, Err(), fallBack ? &request : nullptr, modelFile);
    }
    if (code == ExitClean && !request.Written) {
        ResultsRequest results;
        results.Format = request.Format;
        results.Table = request.Table;
        results.Stations = request.Stations;
        JobPath = base;
        code = Guarded([&] {
            if (const int opened = OpenCompanionJob(true); opened != ExitClean) return opened;
            return WriteOutput(request.ToFile, out, [&](std::ostream& text, const std::string& partPath) {
                return Results(results, text, partPath);
            });
        });
    }
    if (code == ExitFileError && CompanionReports.FileFailed)
        Err() << "vardo: " << modelFile << ": the files of its analysis cannot be written; no results are written\n";
    return code;
}

}  // namespace

namespace {

// Why a model or job must be analysed in memory whatever its size: what the
// request or the model asks beyond the programs' rules and job files; empty
// when nothing does.
std::string InMemoryReason(const SparseRequest& request, const JobModel& read)
{
    if (request.Analysis.SelfWeight == SelfWeightRule::Members) return "--self-weight members, beyond the programs' rules";
    if (!ShearAreasPlace(read).empty()) return ShearAreasPlace(read) + ": shear areas, which the job files cannot hold";
    return {};
}

}  // namespace

#ifdef VARDO_MUMPS
namespace {

// vardo analyse of a JSON model on MUMPS, run by every process of an MPI
// run (or alone): each reads and checks the model, they agree on the
// outcome of each step, so that none waits for one that has given up, and
// all leave with the first one's code. The first tells and writes; the
// others say nothing.
int AnalyseModelOnRanks(const std::string& modelFile, SparseRequest& request, std::ostream& out)
{
    if (request.Analysis.SelfWeight == SelfWeightRule::Members) {
        Err() << "vardo: --self-weight members is solved on the sparse solver of one machine, not on --solver mumps\n";
        return ExitUsage;
    }
    const MumpsRanks ranks;
    const Clock::time_point started = Clock::now();
    std::ostream silent(nullptr);
    struct Told {
        std::ostream* before = CompanionReports.Out;
        ~Told() { CompanionReports.Out = before; }
    } told;
    if (!ranks.First()) CompanionReports.Out = &silent;
    JobModel read;
    int code = ReadModelFile(modelFile, read, true);
    if (const int worst = ranks.WorstOf(code); worst != ExitClean) {
        if (code == ExitClean) Err() << "vardo: " << modelFile << ": not read by every process of the run\n";
        return ranks.FirstOf(worst);
    }
    InMemoryRun run;
    run.Analyse = [&](const LargeModel& m, ModelFindings& f, const AnalysisOptions&) { return AnalyseOnRanks(m, f, ranks, &Err()); };
    run.EveryOnePassed = [&](bool passed) { return ranks.WorstOf(passed ? 0 : 1) == 0; };
    run.Writes = ranks.First();
    code = Guarded([&] { return AnalyseInMemory(std::move(read), modelFile, request, out, false, started, run); });
    return ranks.FirstOf(code);
}

}  // namespace
#endif

int AnalyseModelCommand(const std::string& modelFile, SolverChoice solver, SparseRequest& request, std::ostream& out)
{
    if (solver == SolverChoice::Mumps) {
#ifdef VARDO_MUMPS
        return AnalyseModelOnRanks(modelFile, request, out);
#else
        Err() << "vardo: this vardo is built without MUMPS; --solver sparse solves the model on one machine\n";
        return ExitUsage;
#endif
    }
    const Clock::time_point started = Clock::now();
    JobModel read;
    if (solver == SolverChoice::Frontal) {
        if (const int code = ReadModelFile(modelFile, read, false); code != ExitClean) return code;
        if (const std::string reason = InMemoryReason(request, read); !reason.empty()) {
            Err() << "vardo: " << modelFile << ": " << reason << ": beyond the programs' frontal solver; leave out --solver frontal\n";
            return ExitUsage;
        }
        return AnalyseModelFrontal(read, modelFile, false, request, out);
    }
    std::string pastTheJobFiles;
    if (const int code = ReadModelFile(modelFile, read, true, &pastTheJobFiles); code != ExitClean) return code;
    const std::string reason = InMemoryReason(request, read);
    if (solver == SolverChoice::Default && pastTheJobFiles.empty() && reason.empty())
        return AnalyseModelFrontal(read, modelFile, true, request, out);
    if (solver == SolverChoice::Default)
        Err() << "vardo: " << modelFile << ": " << (reason.empty() ? "past what the programs' job files hold" : reason)
              << "; analysed on the sparse solver\n";
    return Guarded([&] { return AnalyseInMemory(std::move(read), modelFile, request, out, false, started); });
}

int CheckModelCommand(const std::string& modelFile, std::ostream& out)
{
    JobModel read;
    if (const int code = ReadModelFile(modelFile, read, true); code != ExitClean) return code;
    return Guarded([&] {
        if (!CheckInMemory(read, LargeModelOf(read), modelFile)) return ExitDataErrors;
        out << modelFile << ": Data checked without errors\n";
        return ExitClean;
    });
}

int AnalyseJobSparse(const std::string& job, SparseRequest& request, std::ostream& out)
{
    JobPath = CompanionJobPath(job);
    if (JobPath.empty()) return NamesNoJob(job);
    // Results by other rules than the programs' never go where the programs
    // would read them as their own.
    const bool keep = InMemoryReason(request, JobModel{}).empty();
    return Guarded([&] {
        if (const int opened = OpenCompanionJob(!keep); opened != ExitClean) return opened;
        const Clock::time_point started = Clock::now();
        JobModel read;
        std::string refusal;
        if (!ReadModel(ExportModel().dump(), read, refusal, true)) {
            Err() << "vardo: " << JobPath << ": " << refusal << "\n";
            CloseJob();
            return ExitDataErrors;
        }
        if (!keep) {
            Err() << "vardo: " << JobPath << ": " << InMemoryReason(request, read)
                  << ": analysed on the sparse solver; its results file is left as it was\n";
            const int code = AnalyseInMemory(std::move(read), JobPath, request, out, false, started);
            CloseJob();
            return code;
        }
        JobHeader.ResultsValid = 0;
        WriteJobHeader();
        const int code = AnalyseInMemory(std::move(read), JobPath, request, out, true, started);
        if (code == ExitClean) JobHeader.ResultsValid = ResultsWriteFailed() ? 0 : 1;
        else pc::FileErase(JobPath + ".R1");
        CloseJob();
        return code;
    });
}

int CheckedModelOf(const std::string& input, LargeModel& model)
{
    JobModel read;
    if (IsModelFile(input)) {
        if (const int code = ReadModelFile(input, read, true); code != ExitClean) return code;
    } else {
        std::ostringstream text;
        if (const int code = ExportCommand(input, text); code != ExitClean) return code;
        std::string refusal;
        if (!ReadModel(text.str(), read, refusal, true)) {
            Err() << "vardo: " << input << ": " << refusal << "\n";
            return ExitDataErrors;
        }
    }
    model = LargeModelOf(read);
    return CheckAndTell(read, model, input) ? ExitClean : ExitDataErrors;
}
