/*
 * Turns the options of a draw command into one picture file. The command settles the file format
 * and the sheet, reads the checked model, asks whether the options suit it, gathers results when
 * they are wanted, asks again with the results in hand, and then draws. Results come from the
 * first source that applies: a named results file, an analysis of a JSON model in memory, or the
 * job's own results, fetched through the results command and read back as JSON. A refusal on the
 * way ends the command with its exit code before the drawing is begun.
 */
#include "companion/commands/commands.h"
#include "companion/commands/draw_command.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "host/companion/companion_host.h"
#include "host/hardcopy/drawing_file.h"
#include "host/hardcopy/monospace_font.h"

namespace {

using Json = nlohmann::json;

// Looked up at each call, so messages follow CompanionReports.Out wherever it points at that
// moment; it must not be null here.
std::ostream& Err() { return *CompanionReports.Out; }

// Tested only for a size given as WIDTHxHEIGHT: the named sheets stay far below it, A3 at 150 dots
// being about 2480 pixels wide.
constexpr int PngSideLimit = 8000;

// The sheet: A4 or A3 across, in points, or at 150 dots an inch for PNG;
// WIDTHxHEIGHT in points, or pixels for PNG.
bool SheetSize(const std::string& size, hardcopy::DrawingFormat format, DrawOptions& options)
{
    // A point is 1/72 inch, so A4's 841.89 points become 841.89 * 150 / 72, about 1754 pixels, for
    // a PNG.
    const double dots = format == hardcopy::DrawingFormat::Png ? 150.0 / 72.0 : 1.0;
    if (size == "A4" || size == "a4") {
        options.Width = 841.89 * dots;
        options.Height = 595.28 * dots;
        return true;
    }
    if (size == "A3" || size == "a3") {
        options.Width = 1190.55 * dots;
        options.Height = 841.89 * dots;
        return true;
    }
    int width = 0, height = 0;
    char end = 0;
    // The closing %c catches anything after the height: "800x600" fills two fields and passes,
    // "800x600mm" fills three and "800" only one, and both are refused.
    if (std::sscanf(size.c_str(), "%dx%d%c", &width, &height, &end) != 2) return false;
    // A PNG is held whole in memory while it is drawn: 8000 pixels each
    // way is 256 MB.
    if (format == hardcopy::DrawingFormat::Png && (width > PngSideLimit || height > PngSideLimit)) return false;
    // Taken as typed, without the dots factor: the numbers already are pixels for a PNG and points
    // otherwise.
    options.Width = width;
    options.Height = height;
    return true;
}

// The text of what a command wrote to its stream, as JSON.
bool JsonOf(const std::string& text, Json& json)
{
    // With exceptions turned off, text that is not JSON comes back as a discarded value instead of
    // a throw.
    json = Json::parse(text, nullptr, false);
    return !json.is_discarded();
}

// On failure why holds the reason alone; the caller puts the file's name before it in the refusal.
bool ReadJsonFile(const std::string& path, Json& json, std::string& why)
{
    std::string text;
    if (!companionhost::ReadHostFile(path, text)) {
        why = "cannot be read";
        return false;
    }
    if (!JsonOf(text, json)) {
        why = "not JSON";
        return false;
    }
    return true;
}

// Fills picture and returns ExitClean, or returns the code to exit with once the refusal has been
// told. The results file is tried first, so naming one for a JSON model saves the analysis.
int ResultsOf(const DrawRequest& request, const LargeModel& model, PictureResults& picture)
{
    std::string refusal;
    if (!request.ResultsFile.empty()) {
        Json results;
        // A file that cannot be read or parsed leaves with the file error code; one that parses
        // but does not fit the model or the selection leaves with the data error code on the next
        // line.
        if (!ReadJsonFile(request.ResultsFile, results, refusal)) return Refused(request.ResultsFile, refusal, ExitFileError);
        if (!ResultsFromJson(results, model, request.Selection, picture, refusal)) return Refused(request.ResultsFile, refusal, ExitDataErrors);
        return ExitClean;
    }
    if (IsModelFile(request.Input)) {
        // Analysed first, in memory; its stages are not told.
        ModelFindings findings;
        const LargeResults results = AnalyseLargeModel(model, findings);
        // The findings are told before Solved is tested, so that the user sees the reasons ahead
        // of the refusal. The list is emptied afterwards so that the same errors are not told
        // twice.
        AnswerFindings(findings.Reports);
        for (const ErrorReport& report : CompanionReports.Errors) Err() << "vardo: " << request.Input << ": " << ReportText(report) << "\n";
        CompanionReports.Errors.clear();
        if (!results.Solved) return Refused(request.Input, "the solution failed; nothing is drawn", ExitSolutionFailed);
        if (!ResultsFromAnalysis(results, model, request.Selection, picture, refusal)) return Refused(request.Input, refusal, ExitDataErrors);
        return ExitClean;
    }
    // The job's own results, combined as vardo results combines them.
    ResultsRequest asked;
    asked.Format = ResultsFormat::Json;
    asked.Combinations = request.Selection.Combinations;
    asked.Envelope = request.Selection.Envelope;
    // A single case is asked for as a combination with factor 1: case 3 becomes "3*1". A
    // combination already given wins over the case, and case 0 means none was given.
    if (asked.Combinations.empty() && request.Selection.Case > 0) asked.Combinations = {std::to_string(request.Selection.Case) + "*1"};
    if (asked.Combinations.empty()) return Refused(request.Input, "say which results: --case N, --combination TEXT or --envelope TEXT ...", ExitUsage);
    std::ostringstream text;
    // The results go into a string instead of the command's stream; a failing code is passed on
    // unchanged.
    if (const int code = ResultsCommand(request.Input, asked, text); code != ExitClean) return code;
    Json results;
    JsonOf(text.str(), results);
    // Every load case beside it, from which the values along the members
    // are combined.
    ResultsRequest every;
    every.Format = ResultsFormat::Json;
    std::ostringstream casesText;
    Json cases;
    // These entries are an addition: if the second run fails, or either document has no results
    // array, the picture goes on with the combined results alone. They are appended, so the
    // combined results stay first.
    if (ResultsCommand(request.Input, every, casesText) == ExitClean && JsonOf(casesText.str(), cases) &&
        cases.contains("results") && cases["results"].is_array() && results.contains("results") && results["results"].is_array())
        for (Json& entry : cases["results"]) results["results"].push_back(std::move(entry));
    // The request is const, and for a plain case its combinations are empty; the copy carries the
    // text really asked for, such as "3*1", so that the lookup matches the results.
    ResultSelection selection = request.Selection;
    selection.Combinations = asked.Combinations;
    if (!ResultsFromJson(results, model, selection, picture, refusal)) return Refused(request.Input, refusal, ExitDataErrors);
    // A case asked for by number is captioned by that number, not as the combination it was turned
    // into.
    if (request.Selection.Combinations.empty()) picture.Caption = "load case " + std::to_string(request.Selection.Case);
    return ExitClean;
}

}  // namespace

// The options and callbacks keep references to request, which must therefore outlive the parsing
// of app; its fields are filled during the parse, not here.
CLI::App* AddDrawCommand(CLI::App& app, DrawRequest& request)
{
    CLI::App* draw = app.add_subcommand("draw", "a picture of the structure, its loads or its results as SVG, PDF or PNG");
    draw->add_option("JOB", request.Input, "the job, with or without .G1, or a JSON model (MODEL.json)")->required();
    draw->add_option("-o", request.Output, "the drawing: FILE.svg, FILE.pdf or FILE.png")->required();
    draw->add_flag("--results", request.Results,
                   "the results: the job's results file, --results-file, or for a model an analysis run first");
    draw->add_option("--results-file", request.ResultsFile, "the results as vardo analyse -o or vardo results --format json wrote them");
    // The range starts at 1, which leaves 0 free to mean that no case was given.
    draw->add_option("--case", request.Selection.Case, "the load case whose loads, or with results whose results, are drawn")
        ->check(CLI::Range(1, 30));
    // Both this option and --envelope fill Selection.Combinations, so they exclude each other;
    // only --envelope sets the flag that tells them apart.
    auto* single = draw->add_option("--combination", request.Selection.Combinations, "the results of a combination such as 1*1.4+2*1.6")
                       ->expected(1);
    draw->add_option("--envelope", request.Selection.Combinations, "the maxima and minima over combinations (up to 10)")
        ->excludes(single)
        ->expected(1, 10)
        ->each([&request](const std::string&) { request.Selection.Envelope = true; });
    draw->add_option("--diagram", request.Options.Diagram, "the diagram of one end-force component (Fx, Fz, My ...) instead of the deflected shape");
    draw->add_option("--size", request.Size, "A4 or A3 across (the default A4), or WIDTHxHEIGHT (pixels for PNG, points otherwise)");
    draw->add_option_function<std::string>(
            "--view",
            [&request](const std::string& view) {
                char end = 0;
                // The limits are written as a negated "within range" test so that a NaN, which
                // fails every comparison, is refused too.
                if (std::sscanf(view.c_str(), "%lf,%lf%c", &request.Options.Azimuth, &request.Options.Elevation, &end) != 2 ||
                    !(std::fabs(request.Options.Azimuth) <= 3600 && std::fabs(request.Options.Elevation) <= 90))
                    throw CLI::ValidationError("--view", "AZIMUTH,ELEVATION in degrees (elevation -90 to 90), such as 30,25");
            },
            "AZIMUTH,ELEVATION in degrees of the 3D view (default 30,25)");
    draw->add_option_function<std::vector<std::string>>(
            "--labels",
            [&request](const std::vector<std::string>& labels) {
                // The comma delimiter has already split "nodes,elements" into two entries; flags
                // are only switched on, so order and repeats do not matter.
                for (const std::string& l : labels) {
                    if (l == "nodes") request.Options.NodeLabels = true;
                    else if (l == "elements") request.Options.ElementLabels = true;
                    else throw CLI::ValidationError("--labels", "nodes, elements or both");
                }
            },
            "nodes,elements: their numbers on the drawing")
        ->delimiter(',');
    draw->add_option("--value-labels", request.Options.ValueLabels, "how many of a result's largest values are labelled (default 20)")
        ->check(CLI::Range(0, 1000000));
    return draw;
}

// Takes its own copy of the request, because the sheet, the results flag and the load case are
// settled in it. The cheap checks of names and sizes come before the model is read.
int DrawCommand(DrawRequest request, std::ostream&)
{
    hardcopy::DrawingFormat format = hardcopy::DrawingFormat::Svg;
    if (!hardcopy::DrawingFormatOf(request.Output, format))
        return Refused(request.Output, "the drawing's name must end in .svg, .pdf or .png", ExitUsage);
    if (!SheetSize(request.Size, format, request.Options))
        return Refused(request.Size, "not a sheet size: A4, A3 or WIDTHxHEIGHT (a PNG at most 8000 pixels each way)", ExitUsage);
    // Options that need results switch them on, but --case alone does not: "--case 3" draws the
    // loads of case 3, while "--case 3 --diagram My" draws that case's results.
    request.Results = request.Results || !request.ResultsFile.empty() || !request.Selection.Combinations.empty() ||
                      !request.Options.Diagram.empty();
    // With results the case is theirs; without, its loads are drawn.
    request.Options.LoadCase = request.Results ? 0 : request.Selection.Case;

    LargeModel model;
    if (const int code = CheckedModelOf(request.Input, model); code != ExitClean) return code;
    // Still empty at the first check below, where a non-null pointer only says that results are
    // wanted.
    PictureResults results;
    // What the options ask of the model is told before any analysis.
    if (const std::string why = DrawingRefusal(model, request.Results ? &results : nullptr, request.Options); !why.empty())
        return Refused(request.Input, why, ExitUsage);
    if (request.Results)
        if (const int code = ResultsOf(request, model, results); code != ExitClean) return code;
    const PictureResults* shown = request.Results ? &results : nullptr;
    // Asked again because the results are now filled in and can be held against the options.
    if (const std::string why = DrawingRefusal(model, shown, request.Options); !why.empty())
        return Refused(request.Input, why, ExitUsage);

    std::string error;
    // SVG is written as text to a stream, PDF and PNG through a cairo context made for the sheet's
    // size. Both writers report failure by false and the reason in error.
    const bool written =
        format == hardcopy::DrawingFormat::Svg
            ? hardcopy::WriteSvgFile(request.Output, [&](std::ostream& out) { DrawSvg(model, shown, request.Options, out); }, error)
            : hardcopy::WriteCairoFile(format, request.Output, request.Options.Width, request.Options.Height,
                                       [&](cairo_t* cr) { DrawOnCairo(model, shown, request.Options, cr); }, error);
    // No cairo object is left: what cairo and fontconfig keep of the fonts
    // goes with them.
    hardcopy::ReleaseFontCaches();
    // Tested only after the font caches are released, so that a failed drawing releases them as
    // well.
    if (!written) return Refused(request.Output, error, ExitFileError);
    return ExitClean;
}
