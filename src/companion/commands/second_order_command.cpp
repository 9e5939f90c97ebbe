#include "companion/commands/second_order_command.h"

#include <chrono>
#include <cstdio>

#include "common/error_codes.h"
#include "common/report.h"
#include "companion/commands/solution_report.h"
#include "companion/model/companion_reports.h"
#include "companion/model/held_translations.h"
#include "companion/model/large_model.h"
#include "companion/results/large_results.h"
#include "companion/results/results_writer.h"
#include "companion/solve/elastic_buckling.h"
#include "companion/solve/geometric_stiffness.h"
#include "companion/solve/second_order.h"

namespace {

std::ostream& Err() { return *CompanionReports.Out; }

std::string Figure(const char* format, double x)
{
    char text[48];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

// What one combination's iterations came to, on standard error.
void TellFigures(const std::string& input, const std::string& text, const SecondOrderFigures& f)
{
    Err() << "vardo: " << input << ": combination " << text << ": " << f.Iterations
          << (f.Iterations == 1 ? " iteration" : " iterations");
    if (f.FirstOrderSway > 0.0)
        Err() << ", largest sway " << Figure("%.4E", f.Sway) << " (first order " << Figure("%.4E", f.FirstOrderSway)
              << "), amplified " << Figure("%.4f", f.Amplification);
    else
        Err() << ", no sway";
    Err() << "\n";
}

}  // namespace

int SecondOrderCommand(SecondOrderRequest& request, std::ostream& out)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string& input = request.Input;
    if (request.Combinations.empty())
        return Refused(input, "a second-order analysis is of combinations: --combination TEXT", ExitUsage);
    LargeModel model;
    if (const int code = CheckedModelOf(input, model); code != ExitClean) return code;
    if (!CarriesAxialForce(*model.Profile))
        return Refused(input, "grid2d: a grid has no freedom in its plane, so its members carry no axial force and the "
                              "second-order effect is zero; its first-order results are the whole answer",
                       ExitDataErrors);
    std::vector<std::vector<CombinationTerm>> combinations;
    for (const std::string& text : request.Combinations) {
        std::vector<CombinationTerm> terms;
        if (!ParseCombinationTerms(text, model.LoadCaseCount, terms))
            return Refused(input,
                           "combination \"" + text + "\" is not one the results menu takes: terms case*factor joined by +, cases 1 to " +
                               std::to_string(model.LoadCaseCount) + ", factors not 0",
                           ExitDataErrors);
        combinations.push_back(terms);
    }
    TellStage("reading", started);
    WarnOfBlasOnEveryProcessor();

    return Guarded([&] {
        ModelFindings findings;
        const SecondOrderResults r =
            AnalyseSecondOrder(model, combinations, findings, &Err(), SecondOrderIterationLimit, request.Output.Analysis);
        AnswerFindings(findings.Reports);
        for (const ErrorReport& report : CompanionReports.Errors) {
            const bool pivot = report.Code == PivotIsZero || report.Code == IllConditioned;
            Err() << "vardo: " << input << ": " << ReportText(report)
                  << (pivot && r.Results.FailedNode > 0 ? ": " + FreeFreedomText(r.Results.FailedNode, r.Results.FailedComponent)
                                                         : std::string())
                  << "\n";
        }
        CompanionReports.Errors.clear();
        PrintFigures(r.Results, Err());
        const std::string failedText = request.Combinations[r.Combination];
        switch (r.End) {
            case SecondOrderEnd::Failed:
                return Refused(input, "the stiffness without axial forces is not positive definite; no second-order results are written",
                               ExitSolutionFailed);
            case SecondOrderEnd::Buckled: {
                const double factor = LowestBucklingFactor(model, combinations[r.Combination], request.Output.Analysis);
                return Refused(input,
                               "combination " + failedText + ": above the elastic buckling load" +
                                   (factor > 0.0 ? ": factor " + Figure("%.2f", factor) : std::string()) + "; no results are written",
                               ExitSolutionFailed);
            }
            case SecondOrderEnd::NotConverged:
                return Refused(input,
                               "combination " + failedText + ": the second-order iterations did not converge in " +
                                   std::to_string(r.Figures.back().Iterations) + ": the last changed the displacements by " +
                                   Figure("%.3E", r.Figures.back().Change) + " of the largest; no results are written",
                               ExitSolutionFailed);
            case SecondOrderEnd::Converged: break;
        }
        const ResultsTable table = request.Output.Table;
        OwnedTable along;
        ResultsRows rows = table == ResultsTable::Along || table == ResultsTable::Extremes
                               ? LargeAlongRows(model, r.Results, table, request.Output.Stations, along, combinations, r.Tensions)
                               : LargeResultsRows(model, r.Results);
        rows.Sets = request.Combinations;
        for (const SecondOrderFigures& f : r.Figures) {
            TellFigures(input, request.Combinations[rows.SetFigures.size()], f);
            rows.SetFigures.push_back({{"iterations", f.Iterations}});
            if (f.FirstOrderSway > 0.0) rows.SetFigures.back().push_back({"swayAmplification", f.Amplification});
        }
        const auto writingStarted = std::chrono::steady_clock::now();
        SparseRequest& output = request.Output;
        std::ostream& target = output.Out != nullptr ? *output.Out : out;
        const int code = WriteOutput(output.ToFile, target, [&](std::ostream& text, const std::string& partPath) {
            return WriteResultsRows(rows, output.Format, output.Table, text, partPath);
        });
        TellStage("writing", writingStarted);
        return code;
    });
}
