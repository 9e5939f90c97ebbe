// The engine as the Python module vardo._engine: a model read from its JSON
// into memory, its data check and its analysis, and the results' rows as
// NumPy arrays. Everything is the engine's and the companion's own; this
// file converts only at the boundary.
//
// The sparse path works on its model and its findings alone, with the
// interpreter released, so that several threads analyse at once. The
// frontal path, the reading and the writing of jobs run the programs
// themselves on the companion's machine, whose state is the programs'
// globals: they are taken by one thread at a time.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "companion/commands/commands.h"
#include "companion/draw/picture_results.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/model/job_replacement.h"
#include "companion/model/large_model.h"
#include "companion/results/large_results.h"
#include "companion/results/results_rows.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/large_analysis.h"
#include "host/companion/companion_host.h"
#include "host/companion/output_file.h"
#include "profiles/profiles.h"
#include "companion/commands/frontal_failure.h"

namespace py = pybind11;

namespace {

// The programs' own state, which the frontal solver and the job files work
// on: one caller at a time.
std::mutex ProgramLock;

// The reports as (code, message, detail, warning, text) tuples.
py::list Findings(const std::vector<ErrorReport>& reports)
{
    py::list out;
    for (const ErrorReport& report : reports)
        out.append(py::make_tuple(report.Code, ErrorMessage(report.Code), report.Detail, IsWarning(report.Code),
                                  ReportText(report)));
    return out;
}

struct EngineModel {
    std::string Text;   // the JSON the model was read from
    JobModel Cells;
    std::string ProgramsRefusal;   // why the programs' job files cannot hold it; empty when they can
};

// The model of a JSON text; ValueError with the reader's reason when it is
// not a model the programs could have typed.
EngineModel ModelOfText(const std::string& text)
{
    std::string refusal;
    EngineModel model;
    if (!ReadModel(text, model.Cells, refusal, true, &model.ProgramsRefusal)) throw py::value_error(refusal);
    model.Text = text;
    return model;
}

const StructureTypeProfile& ProfileNamed(const std::string& program)
{
    const StructureTypeProfile* profile = FindProfile(program);
    if (profile == nullptr) throw py::value_error("program: not one of rigid3d, grid2d, rigid2d, pin3d, pin2d");
    return *profile;
}

// The cells per row of each table of the program, CO-ORDS to NODE LOADS,
// and each table's title.
py::tuple TableLayout(const std::string& program)
{
    const StructureTypeProfile& type = ProfileNamed(program);
    std::vector<int> columns;
    std::vector<std::string> titles;
    for (int kind = CoordinateTable; kind <= NodeLoadTable; ++kind) {
        columns.push_back(type.TableColumns[static_cast<size_t>(kind)]);
        titles.push_back(Cp437ToUtf8Text(std::string(type.TableHeadingBlock[static_cast<size_t>(kind)][0])));
    }
    return py::make_tuple(columns, titles);
}

// Why the table editor would refuse text in a cell of the table of kind in
// row; empty when it takes it.
std::string CellTextRefusal(int kind, int row, const std::string& text)
{
    std::string cp437;
    if (!Utf8ToCp437Text(text, cp437)) return "a character outside the programs' character set";
    return CellRefusal(kind, row, cp437);
}

// What the companion's commands told of one run on the machine.
struct CompanionRun {
    int Code = ExitClean;
    std::string Told;   // their standard error
    std::vector<ErrorReport> Errors, Warnings;
};

// command run on the companion's machine as the vardo command runs it, its
// reports answered into the run's text; the programs' state is set back
// first, as a new process of the command would find it.
CompanionRun RunCompanionCommand(const std::function<int()>& command)
{
    CompanionRun run;
    std::ostringstream told;
    ResetProgramGlobals();
    InstallCompanionReports(told, false);
    run.Code = companionhost::RunWithoutScreen(SettleKilledRun, command);
    run.Told = told.str();
    run.Errors = CompanionReports.Errors;
    run.Warnings = CompanionReports.Warnings;
    ResetProgramGlobals();
    return run;
}

// A folder of this call's own for a model file the commands read.
companionhost::PrivateFolder ScratchFolder()
{
    std::error_code ec;
    companionhost::PrivateFolder folder =
        companionhost::PrivateFolder::Make(std::filesystem::temp_directory_path(ec).string());
    if (!folder.Made()) throw py::value_error("no folder for the model's files can be made in the folder for temporary files");
    return folder;
}

bool WriteModelFile(const std::string& path, const std::string& text)
{
    companionhost::OutputFile file(path);
    file.Stream() << text;
    return file.Commit();
}

// A model analysed: the model and its results, with the rows of its tables
// pointing into them; made in place and never moved.
struct EngineResults {
    LargeModel Model;
    LargeResults Results;
    ResultsRows Rows;
    std::string Solver;   // "sparse" or "frontal"
};

// One table of the results, every case: (column names, key count, arrays
// per case, text column names, texts per row).
py::tuple TableArrays(const TableRows& table)
{
    const size_t keys = table.KeyNames.size(), values = table.ValueNames.size();
    std::vector<std::string> names = table.KeyNames;
    names.insert(names.end(), table.ValueNames.begin(), table.ValueNames.end());
    py::list cases;
    for (size_t set = 0; set < table.CaseValues.size(); ++set) {
        py::array_t<double> array({table.Rows, keys + values});
        auto cells = array.mutable_unchecked<2>();
        for (size_t r = 0; r < table.Rows; ++r) {
            for (size_t k = 0; k < keys; ++k)
                cells(r, k) = static_cast<double>(table.Keys[r * keys + k]);
            const double* row = table.Values(set, r);
            for (size_t j = 0; j < values; ++j) cells(r, keys + j) = row[j];
        }
        cases.append(array);
    }
    return py::make_tuple(names, keys, cases, table.TextNames, table.Texts);
}

py::tuple Tally(const ForceTally& tally)
{
    return py::make_tuple(py::cast(std::vector<double>(tally.Sum.begin(), tally.Sum.end())), tally.Forces,
                          tally.Moments, tally.LargestForce, tally.LargestMoment);
}

// The outcome of an analysis as the package takes it: passed, solved, the
// findings, and when solved the program, the tables and the equilibrium.
py::dict Outcome(bool passed, const std::vector<ErrorReport>& reports, const std::shared_ptr<EngineResults>& analysed)
{
    const LargeResults& results = analysed->Results;
    py::dict out;
    out["passed"] = passed;
    out["solved"] = passed && results.Solved;
    out["findings"] = Findings(reports);
    out["failed_node"] = results.FailedNode;
    out["failed_component"] = results.FailedComponent;
    if (!passed || !results.Solved) return out;
    const ResultsRows& rows = analysed->Rows;
    out["solver"] = analysed->Solver;
    out["self_weight"] = results.SelfWeight == SelfWeightRule::Members ? "members" : "nodes";
    out["program"] = rows.Program;
    out["job_name"] = rows.JobName;
    out["job_number"] = rows.JobNumber;
    py::dict tables;
    for (const TableRows& table : rows.Tables) tables[py::str(table.Name)] = TableArrays(table);
    out["tables"] = tables;
    out["engine"] = analysed;
    py::list applied, reactions;
    for (int lc = 1; lc <= results.Cases; ++lc) {
        applied.append(Tally(results.Applied[static_cast<size_t>(lc)]));
        reactions.append(Tally(results.ReactionSums[static_cast<size_t>(lc)]));
    }
    out["applied"] = applied;
    out["reaction_sums"] = reactions;
    return out;
}

// The check and the sparse analysis, the interpreter released.
py::dict AnalyseSparse(const EngineModel& model, const AnalysisOptions& options)
{
    ModelFindings findings;
    bool passed = false;
    const auto analysed = std::make_shared<EngineResults>();
    analysed->Solver = "sparse";
    {
        py::gil_scoped_release released;
        analysed->Model = LargeModelOf(model.Cells);
        passed = CheckLargeModel(model.Cells, analysed->Model, findings);
        if (passed) analysed->Results = AnalyseLargeModel(analysed->Model, findings, nullptr, options);
        if (passed && analysed->Results.Solved) analysed->Rows = LargeResultsRows(analysed->Model, analysed->Results);
    }
    return Outcome(passed, findings.Reports, analysed);
}

// The results the frontal solver wrote, as vardo analyse writes them in
// the results schema, into results in the order the analysis in memory
// keeps them: the same doubles, each read back from its shortest text.
void ReadFrontalResults(const std::string& text, LargeResults& results)
{
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    const auto& sets = document.at("results");
    const size_t cases = sets.size(), perNode = static_cast<size_t>(results.PerNode);
    results.Cases = static_cast<int>(cases);
    const auto table = [&](const char* key, size_t keys, size_t width, std::vector<double>& values) {
        const size_t rows = sets.empty() ? 0 : sets[0].at(key).size();
        values.assign(rows * cases * width, 0.0);
        for (size_t c = 0; c < cases; ++c) {
            size_t r = 0;
            for (const auto& row : sets[c].at(key)) {
                size_t j = 0, at = (r * cases + c) * width;
                for (const auto& item : row.items())
                    if (j++ >= keys) values[at++] = item.value().is_null() ? NAN : item.value().get<double>();
                ++r;
            }
        }
    };
    table("displacements", 1, perNode, results.Displacements);
    table("endForces", 3, 2 * perNode, results.EndForces);
    table("reactions", 1, perNode, results.Reactions);
}

// The check in memory, then the programs' own analysis of the model as
// vardo analyse --solver frontal runs it: imported into a private folder
// and solved there by the frontal solver. Past the programs' capacity,
// automatic goes on to the sparse solver as vardo analyse does.
py::dict AnalyseFrontal(const EngineModel& model, bool automatic)
{
    const bool fits = model.ProgramsRefusal.empty();
    if (automatic && !fits) return AnalyseSparse(model, {});
    ModelFindings findings;
    const auto analysed = std::make_shared<EngineResults>();
    analysed->Solver = "frontal";
    LargeResults& results = analysed->Results;
    CompanionRun run;
    std::string resultsText;
    bool passed = false;
    {
        py::gil_scoped_release released;
        analysed->Model = LargeModelOf(model.Cells);
        passed = CheckLargeModel(model.Cells, analysed->Model, findings);
        if (passed && fits) {
            std::lock_guard<std::mutex> hold(ProgramLock);
            const companionhost::PrivateFolder folder = ScratchFolder();
            const std::string file = folder.Path() + "/MODEL.json";
            if (!WriteModelFile(file, model.Text)) throw py::value_error("the model's file cannot be written: " + file);
            run = RunCompanionCommand([&] {
                SparseRequest request;
                std::ostringstream written;
                const int code = AnalyseModelCommand(file, SolverChoice::Frontal, request, written);
                resultsText = written.str();
                const FailedFreedom failed = LastFrontalFailure(analysed->Model.Profile->DofPerNode);
                results.FailedNode = failed.Node;
                results.FailedComponent = failed.Component;
                for (int lc = 1; lc <= LoadCaseLimit; ++lc) {
                    results.Applied[static_cast<size_t>(lc)] = Equilibrium.Applied[static_cast<size_t>(lc)];
                    results.ReactionSums[static_cast<size_t>(lc)] = Equilibrium.Reactions[static_cast<size_t>(lc)];
                }
                return code;
            });
            results.PerNode = analysed->Model.Profile->DofPerNode;
        }
    }
    if (!passed) return Outcome(false, findings.Reports, analysed);
    const bool pastCapacity = run.Code == ExitSolutionFailed && run.Errors.size() == 1 && run.Errors[0].Code == NotEnoughMemory;
    if (automatic && pastCapacity) return AnalyseSparse(model, {});
    if (!fits)
        throw py::value_error("the programs' job files cannot hold the model (" + model.ProgramsRefusal +
                              "): analyse it with solver=\"sparse\"");
    std::vector<ErrorReport> reports = run.Warnings;
    reports.insert(reports.end(), run.Errors.begin(), run.Errors.end());
    if (run.Code == ExitSolutionFailed) return Outcome(true, reports, analysed);
    if (run.Code != ExitClean) throw py::value_error("the programs' analysis failed: " + run.Told);
    ReadFrontalResults(resultsText, results);
    results.Solved = true;
    analysed->Rows = LargeResultsRows(analysed->Model, results);
    return Outcome(true, reports, analysed);
}

// What the model or the options ask beyond the programs' rules and job
// files, so that only the analysis in memory can do it; empty when nothing.
std::string BeyondThePrograms(const EngineModel& model, const AnalysisOptions& options)
{
    if (options.SelfWeight == SelfWeightRule::Members) return "self_weight=\"members\"";
    const std::string shear = ShearAreasPlace(model.Cells);
    return shear.empty() ? shear : shear + ": shear areas";
}

py::dict Analyse(const EngineModel& model, const std::string& solver, const std::string& selfWeight)
{
    if (solver != "auto" && solver != "frontal" && solver != "sparse")
        throw py::value_error("solver must be \"auto\", \"frontal\" or \"sparse\"");
    if (selfWeight != "nodes" && selfWeight != "members")
        throw py::value_error("self_weight must be \"nodes\" or \"members\"");
    AnalysisOptions options;
    if (selfWeight == "members") options.SelfWeight = SelfWeightRule::Members;
    const std::string beyond = BeyondThePrograms(model, options);
    if (solver == "frontal" && !beyond.empty())
        throw py::value_error("the frontal solver keeps to the programs' rules and job files, which cannot take " + beyond +
                              ": analyse it with solver=\"sparse\" or \"auto\"");
    if (solver == "sparse" || !beyond.empty()) return AnalyseSparse(model, options);
    return AnalyseFrontal(model, solver == "auto");
}

// The data check: whether it passed, and its findings.
py::tuple Check(const EngineModel& model)
{
    ModelFindings findings;
    bool passed = false;
    {
        py::gil_scoped_release released;
        passed = CheckLargeModel(model.Cells, LargeModelOf(model.Cells), findings);
    }
    return py::make_tuple(passed, Findings(findings.Reports));
}

// The JSON of the job at path, as vardo export writes it: (exit code, the
// JSON, what the command told).
py::tuple ExportJob(const std::string& path)
{
    std::ostringstream written;
    CompanionRun run;
    {
        py::gil_scoped_release released;
        std::lock_guard<std::mutex> hold(ProgramLock);
        run = RunCompanionCommand([&] { return ExportCommand(path, written); });
    }
    return py::make_tuple(run.Code, written.str(), run.Told);
}

// The model written as the job at path, as vardo import writes it: (exit
// code, what the command told). ValueError with the reader's reason for a
// model the job files cannot hold.
py::tuple ImportJob(const EngineModel& model, const std::string& path, bool replace)
{
    if (!model.ProgramsRefusal.empty())
        throw py::value_error("the programs' job files cannot hold the model: " + model.ProgramsRefusal);
    CompanionRun run;
    {
        py::gil_scoped_release released;
        std::lock_guard<std::mutex> hold(ProgramLock);
        const companionhost::PrivateFolder folder = ScratchFolder();
        const std::string file = folder.Path() + "/MODEL.json";
        if (!WriteModelFile(file, model.Text)) throw py::value_error("the model's file cannot be written: " + file);
        run = RunCompanionCommand([&] { return ImportCommand(file, path, replace); });
    }
    return py::make_tuple(run.Code, run.Told);
}

// The along or extremes table of every load case: as TableArrays gives it.
py::tuple Along(const EngineResults& analysed, bool extremes, int stations)
{
    if (stations < 2 || stations > 1000) throw py::value_error("stations must be 2 to 1000");
    OwnedTable owned;
    ResultsRows rows;
    {
        py::gil_scoped_release released;
        rows = LargeAlongRows(analysed.Model, analysed.Results, extremes ? ResultsTable::Extremes : ResultsTable::Along,
                              stations, owned);
    }
    return TableArrays(rows.Tables.front());   // pointing into owned
}

// The tables of a combination (one set) or an envelope (its maxima, then
// its minima) of the load cases analysed, combined by the programs' rules:
// a list of (label, tables). ValueError with the reason for a text refused.
py::list Combined(const EngineResults& analysed, const std::vector<std::string>& texts, bool envelope)
{
    ResultSelection selection;
    selection.Combinations = texts;
    selection.Envelope = envelope;
    PictureResults picture;
    std::string refusal;
    if (texts.empty()) throw py::value_error("no combination given");
    if (!ResultsFromAnalysis(analysed.Results, analysed.Model, selection, picture, refusal))
        throw py::value_error(refusal);
    py::list out;
    for (const ResultSet& set : picture.Sets) {
        py::dict tables;
        for (TableRows table : analysed.Rows.Tables) {
            if (table.Table != ResultsTable::Displacements && table.Table != ResultsTable::Forces &&
                table.Table != ResultsTable::Reactions)
                continue;
            const std::vector<double>& values = table.Table == ResultsTable::Displacements ? set.Displacements
                                                : table.Table == ResultsTable::Forces      ? set.EndForces
                                                                                           : set.Reactions;
            table.CaseValues = {values.data()};
            table.RowStride = table.ValueNames.size();
            tables[py::str(table.Name)] = TableArrays(table);
        }
        out.append(py::make_tuple(set.Label, tables));
    }
    return out;
}

}  // namespace

PYBIND11_MODULE(_engine, m)
{
    m.doc() = "The VARDO engine below the vardo package: use vardo.Model.";
    py::class_<EngineResults, std::shared_ptr<EngineResults>>(m, "EngineResults", "A model's results in memory.");
    py::class_<EngineModel>(m, "EngineModel", "A model read into the engine's memory.");
    m.def("model_of_text", &ModelOfText, py::arg("text"),
          "The model of a JSON text; ValueError naming the place when it is refused.");
    m.def("table_layout", &TableLayout, py::arg("program"), "(cells per row, title) of each table, CO-ORDS to NODE LOADS.");
    m.def("number_cell", &NumberCellText, py::arg("x"), "The text of a cell for the number x, as a user would type it.");
    m.def("cell_refusal", &CellTextRefusal, py::arg("kind"), py::arg("row"), py::arg("text"),
          "Why the table editor refuses text in the cell; empty when it takes it.");
    m.def("check", &Check, py::arg("model"), "The data check: (passed, findings).");
    m.def("analyse", &Analyse, py::arg("model"), py::arg("solver"), py::arg("self_weight"),
          "The data check and the analysis, as a dict.");
    m.def("along", &Along, py::arg("results"), py::arg("extremes"), py::arg("stations"),
          "The along or extremes table of every load case.");
    m.def("combined", &Combined, py::arg("results"), py::arg("texts"), py::arg("envelope"),
          "A combination or an envelope of the load cases: [(label, tables)].");
    m.def("export_job", &ExportJob, py::arg("path"), "vardo export of a job: (code, JSON, told).");
    m.def("import_job", &ImportJob, py::arg("model"), py::arg("path"), py::arg("replace"),
          "vardo import of a model as a new job: (code, told).");
}
