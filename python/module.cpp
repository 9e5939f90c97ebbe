// The engine as the Python module vardo._engine: a model read from its JSON
// into memory, its data check and its analysis on the sparse solver, and the
// results' rows as NumPy arrays. Everything is the engine's own; this file
// converts only at the boundary. The check and the analysis work on their
// model and its findings alone, with the interpreter released, so that
// several threads analyse at once.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <vector>

#include "common/error_codes.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/draw/picture_results.h"
#include "companion/results/large_results.h"
#include "companion/results/results_rows.h"
#include "companion/solve/large_analysis.h"
#include "profiles/profiles.h"

namespace py = pybind11;

namespace {

// The reports as (code, message, detail, warning) tuples.
py::list Findings(const std::vector<ErrorReport>& reports)
{
    py::list out;
    for (const ErrorReport& report : reports)
        out.append(py::make_tuple(report.Code, ErrorMessage(report.Code), report.Detail, IsWarning(report.Code),
                                  ReportText(report)));
    return out;
}

struct EngineModel {
    JobModel Cells;
};

// The model of a JSON text; ValueError with the reader's reason when it is
// not a model the programs could have typed.
EngineModel ModelOfText(const std::string& text)
{
    std::string refusal;
    EngineModel model;
    if (!ReadModel(text, model.Cells, refusal, true)) throw py::value_error(refusal);
    return model;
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

// A model analysed: the model and its results, with the rows of its tables
// pointing into them; made in place and never moved.
struct EngineResults {
    LargeModel Model;
    LargeResults Results;
    ResultsRows Rows;
};

// One table of the results, every case: (column names, key count, arrays per case).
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
    return py::make_tuple(names, keys, cases);
}

py::tuple Tally(const ForceTally& tally)
{
    return py::make_tuple(py::cast(std::vector<double>(tally.Sum.begin(), tally.Sum.end())), tally.Forces,
                          tally.Moments, tally.LargestForce, tally.LargestMoment);
}

// The check and the sparse analysis: a dict of passed, findings and, when
// both passed, the program, the tables and the equilibrium per case.
py::dict Analyse(const EngineModel& model)
{
    ModelFindings findings;
    bool passed = false;
    const auto analysed = std::make_shared<EngineResults>();
    LargeModel& large = analysed->Model;
    LargeResults& results = analysed->Results;
    ResultsRows& rows = analysed->Rows;
    {
        py::gil_scoped_release released;
        large = LargeModelOf(model.Cells);
        passed = CheckLargeModel(model.Cells, large, findings);
        if (passed) results = AnalyseLargeModel(large, findings);
        if (passed && results.Solved) rows = LargeResultsRows(large, results);
    }
    const std::vector<ErrorReport>& reports = findings.Reports;
    py::dict out;
    out["passed"] = passed;
    out["solved"] = passed && results.Solved;
    out["findings"] = Findings(reports);
    out["failed_node"] = results.FailedNode;
    out["failed_component"] = results.FailedComponent;
    if (!passed || !results.Solved) return out;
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
    m.def("combined", &Combined, py::arg("results"), py::arg("texts"), py::arg("envelope"),
          "A combination or an envelope of the load cases: [(label, tables)].");
    py::class_<EngineModel>(m, "EngineModel", "A model read into the engine's memory.");
    m.def("model_of_text", &ModelOfText, py::arg("text"),
          "The model of a JSON text; ValueError naming the place when it is refused.");
    m.def("check", &Check, py::arg("model"), "The data check: (passed, findings).");
    m.def("analyse", &Analyse, py::arg("model"), "The data check and the sparse analysis, as a dict.");
}
