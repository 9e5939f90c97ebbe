/*
 * Computes the elastic buckling factors of a model under one load combination and writes them as
 * JSON, CSV or text. AddBucklingCommand ties the command line to a BucklingRequest, and
 * BucklingCommand takes the filled request through reading, refusals, solution and output. An
 * input that cannot buckle is refused with an exit code before any result is written. The three
 * writers share the same BucklingResults and differ in what the requested table adds or replaces.
 */
#include "companion/commands/commands.h"
#include "companion/commands/solution_report.h"
#include "companion/commands/buckling_command.h"

#include <chrono>
#include <cstdio>

#include "common/error_codes.h"
#include "common/report.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_reports.h"
#include "companion/model/large_model.h"
#include "companion/results/mode_shape_output.h"
#include "companion/results/results_number.h"
#include "companion/solve/geometric_stiffness.h"

namespace {

using Json = nlohmann::ordered_json;

// Looked up at each call, so it follows whatever stream CompanionReports.Out points to; that
// pointer must be set before the first call.
std::ostream& Err() { return *CompanionReports.Out; }

ModeShapes ShapesOf(const BucklingResults& r)
{
    ModeShapes shapes;
    // The loop variable is a reference because the addresses must be those of the shapes inside r;
    // r has to outlive the returned list.
    for (const BucklingMode& m : r.Modes) shapes.push_back(&m.Shape);
    return shapes;
}

void WriteJson(const LargeModel& model, const BucklingRequest& request, const BucklingResults& r, std::ostream& out)
{
    // The ordered JSON type keeps keys in the order they are assigned, so the order of these
    // statements is the order in the output.
    Json doc;
    doc["format"] = "vardo-buckling";
    doc["version"] = 1;
    doc["program"] = std::string(model.Profile->ProgramName);
    doc["combination"] = request.Combination;
    doc["compressedMembers"] = r.Compressed;
    Json modes = Json::array();
    for (size_t k = 0; k < r.Modes.size(); ++k) {
        Json mode;
        mode["mode"] = k + 1;
        mode["factor"] = r.Modes[k].Factor;
        // Each mode carries its shape whatever request.Table says; the table choice matters to CSV
        // and text alone.
        mode["shape"] = ShapeJson(model, r.Modes[k].Shape);
        modes.push_back(std::move(mode));
    }
    doc["modes"] = std::move(modes);
    out << doc.dump(1) << "\n";
}

void WriteCsv(const LargeModel& model, const BucklingRequest& request, const BucklingResults& r, std::ostream& out)
{
    // CSV holds one table, so the shapes replace the factors here, whereas WriteText appends them
    // after the factors.
    if (request.Table == "shapes") return WriteShapesCsv(model, ShapesOf(r), out);
    char text[ResultNumberSize];
    out << "mode,factor\n";
    for (size_t k = 0; k < r.Modes.size(); ++k) out << k + 1 << "," << std::string(text, ResultNumber(text, r.Modes[k].Factor)) << "\n";
}

void WriteText(const LargeModel& model, const BucklingRequest& request, const BucklingResults& r, std::ostream& out)
{
    char line[120];
    out << "Elastic buckling of " << (model.JobName.empty() ? "the model" : Cp437ToUtf8Text(model.JobName)) << " ("
        << std::string(model.Profile->ProgramName) << ") under combination " << request.Combination << ", "
        << r.Compressed << " of " << model.Elements.size() << " members in compression\n\n";
    out << "Mode  Load factor\n";
    for (size_t k = 0; k < r.Modes.size(); ++k) {
        // Six significant digits, right-aligned: a first factor of 12.3456789 prints as 12.3457
        // with four blanks to fill its 11 columns.
        std::snprintf(line, sizeof line, "%4zu  %11.6G\n", k + 1, r.Modes[k].Factor);
        out << line;
    }
    if (request.Table == "shapes") WriteShapesText(model, ShapesOf(r), out);
}

}  // namespace

CLI::App* AddBucklingCommand(CLI::App& app, BucklingRequest& request)
{
    // The options write straight into request's fields when the command line is parsed, so request
    // must live until then.
    CLI::App* buckling = app.add_subcommand("buckling", "the elastic buckling factors and mode shapes of a combination of a job or a JSON model");
    buckling->add_option("JOB", request.Input, "the job, with or without .G1, or a JSON model (MODEL.json)")->required();
    buckling->add_option("--combination", request.Combination, "the load cases and their factors, as the results menu takes them (1*1.4+2*1.6)")
        ->required();
    buckling->add_option("--modes", request.Count, "how many of the lowest factors (" + std::to_string(DefaultBucklingModeCount) + ")")
        ->check(CLI::Range(1, 1000));
    buckling->add_option("--format", request.Format, "json, csv (one table) or text")->check(CLI::IsMember({"json", "csv", "text"}));
    buckling->add_option("--table", request.Table, "csv and text: modes or shapes")->check(CLI::IsMember({"modes", "shapes"}));
    buckling->add_option("-o", request.ToFile, "the file the modes go to instead of standard output");
    return buckling;
}

int BucklingCommand(const BucklingRequest& request, std::ostream& out)
{
    const auto started = std::chrono::steady_clock::now();
    LargeModel model;
    // The load case count and the profile used below come from this model, so a failure here ends
    // the command with its own code.
    if (const int code = CheckedModelOf(request.Input, model); code != ExitClean) return code;
    TellStage("reading", started);
    WarnOfBlasOnEveryProcessor();
    // Tested before the combination is parsed, so a grid gets this refusal whatever combination
    // was typed.
    if (!CarriesAxialForce(*model.Profile))
        return Refused(request.Input, "a grid has no freedom in its own plane: its members carry no axial force, so it has no buckling load "
                       "(and no second-order effect)", ExitDataErrors);
    std::vector<CombinationTerm> terms;
    // The model must be loaded by now, as its case count limits the terms: 1*1.4+2*1.6 gives (1,
    // 1.4) and (2, 1.6) with two load cases, but is rejected with one.
    if (!ParseCombinationTerms(request.Combination, model.LoadCaseCount, terms))
        return Refused(request.Input, "combination \"" + request.Combination + "\": " + ReportText({CombinationRejected, "", ""}),
                       ExitDataErrors);
    return Guarded([&] {
        ModelFindings findings;
        const BucklingResults r = ElasticBuckling(model, terms, request.Count, findings, &Err());
        // Told before the outcome is examined, so the findings and stages are reported for a
        // refused solution too.
        TellSolution(request.Input, findings, r.Failed, r.Stages);
        // Found is the one outcome that leaves the switch; the others return a refusal, so no
        // output is written for them.
        switch (r.Outcome) {
            case BucklingOutcome::Found: break;
            case BucklingOutcome::NoAxialForce:   // refused above
            case BucklingOutcome::NoCompression:
                return Refused(request.Input, "combination " + request.Combination + " puts no member in compression: it has no buckling load",
                               ExitDataErrors);
            case BucklingOutcome::NoPositiveFactor:
                return Refused(request.Input, "combination " + request.Combination + " has no positive buckling factor: its " +
                                                  std::to_string(r.Compressed) + " compressed members are held against moving across themselves",
                               ExitDataErrors);
            case BucklingOutcome::NotFactorised:
                return Refused(request.Input, "the stiffness cannot be factorised as a positive definite matrix; no buckling load is found", ExitSolutionFailed);
            case BucklingOutcome::NotConverged:
                return Refused(request.Input, "the Lanczos iterations did not converge on a buckling mode", ExitSolutionFailed);
        }
        const auto writingStarted = std::chrono::steady_clock::now();
        const int code = WriteOutput(request.ToFile, out, [&](std::ostream& text, const std::string&) {
            // JSON is the fallback for a format that is neither csv nor text.
            if (request.Format == "csv") WriteCsv(model, request, r, text);
            else if (request.Format == "text") WriteText(model, request, r, text);
            else WriteJson(model, request, r, text);
            return ExitClean;
        });
        TellStage("writing", writingStarted);
        return code;
    });
}
