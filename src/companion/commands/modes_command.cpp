/*
 * Finds the lowest natural modes of a job or a JSON model and writes them as JSON, CSV or text.
 * The command reads and checks the model, settles the gravity, has the modes solved, tells the
 * findings, and only then hands the results to the writer of the chosen format. The writers share
 * the axis flags of the results: a direction not flagged there is left out of each of them, so
 * columns and keys differ from model to model.
 */
#include "companion/commands/commands.h"
#include "companion/commands/solution_report.h"
#include "companion/commands/modes_command.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/error_codes.h"
#include "common/report.h"
#include "companion/model/cell_text.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/results/mode_shape_output.h"
#include "companion/results/results_number.h"
#include "companion/results/results_rows.h"
#include "companion/solve/natural_modes.h"

namespace {

using Json = nlohmann::ordered_json;

// The solver is handed the address of this stream too, so it must stay valid until the solve is
// over.
std::ostream& Err() { return *CompanionReports.Out; }

// Indexed by direction 0 to 2, in step with Axes, FreeMass, Participation and EffectiveMass.
constexpr std::array<const char*, 3> AxisNames = {"X", "Y", "Z"};

// The model of the input in memory, checked, its node masses on nodes it has.
int ModelOf(const std::string& input, LargeModel& model)
{
    if (const int code = CheckedModelOf(input, model); code != ExitClean) return code;
    // Node numbers count from 1, so the number of nodes is itself the last valid one: with 10
    // nodes, 10 passes and 11 is refused. The index in the message counts from 0, as a path into
    // the JSON array does.
    for (size_t i = 0; i < model.NodeMasses.size(); ++i)
        if (static_cast<size_t>(model.NodeMasses[i].Node) > model.Nodes.size())
            return Refused(input, "nodeMasses/" + std::to_string(i) + "/node: no node " + std::to_string(model.NodeMasses[i].Node),
                           ExitDataErrors);
    return ExitClean;
}

std::string Number(double x)
{
    // ResultNumber fills the buffer while the arguments are evaluated, before the string is built,
    // and what it returns bounds the text.
    char text[ResultNumberSize];
    return std::string(text, ResultNumber(text, x));
}

// Collects pointers into r, not copies of the shapes, so r must outlive the list and its modes
// must not change meanwhile.
ModeShapes ShapesOf(const ModalResults& r)
{
    ModeShapes shapes;
    for (const NaturalMode& m : r.Modes) shapes.push_back(&m.Shape);
    return shapes;
}

// Begins as an empty object, so that a model with no flagged axis gives {} and not null; with X
// and Y flagged the keys are just those two.
Json AxisValues(const ModalResults& r, const std::array<double, 3>& values)
{
    Json axes = Json::object();
    for (size_t d = 0; d < 3; ++d)
        if (r.Axes[d]) axes[AxisNames[d]] = values[d];
    return axes;
}

// The JSON type keeps keys in the order they are set, so the order of the assignments is the order
// in the file. The shapes are written whatever table was asked for.
void WriteJson(const LargeModel& model, const ModesRequest& request, double gravity, const ModalResults& r, std::ostream& out)
{
    Json doc;
    doc["format"] = "vardo-modes";
    doc["version"] = 1;
    doc["program"] = std::string(model.Profile->ProgramName);
    doc["mass"] = request.Lumped ? "lumped" : "consistent";
    doc["gravity"] = gravity;
    doc["freeMass"] = AxisValues(r, r.FreeMass);
    Json modes = Json::array();
    for (size_t k = 0; k < r.Modes.size(); ++k) {
        const NaturalMode& m = r.Modes[k];
        Json mode;
        // Modes are numbered from 1 in all three formats, lowest index first.
        mode["mode"] = k + 1;
        mode["frequency"] = m.Frequency;
        mode["period"] = m.Period;
        mode["participation"] = AxisValues(r, m.Participation);
        mode["effectiveMass"] = AxisValues(r, m.EffectiveMass);
        mode["shape"] = ShapeJson(model, m.Shape);
        modes.push_back(std::move(mode));
    }
    doc["modes"] = std::move(modes);
    out << doc.dump(1) << "\n";
}

// A CSV holds one table, so asking for the shapes replaces the table of modes.
void WriteCsv(const LargeModel& model, const ModesRequest& request, const ModalResults& r, std::ostream& out)
{
    if (request.Table == "shapes") return WriteShapesCsv(model, ShapesOf(r), out);
    out << "mode,frequency,period";
    // The rows below must loop in this same order, kind first and then axis: with X and Y the
    // columns run participationX, participationY, effectiveMassX, effectiveMassY.
    for (const char* kind : {"participation", "effectiveMass"})
        for (size_t d = 0; d < 3; ++d)
            if (r.Axes[d]) out << "," << kind << AxisNames[d];
    out << "\n";
    for (size_t k = 0; k < r.Modes.size(); ++k) {
        const NaturalMode& m = r.Modes[k];
        out << k + 1 << "," << Number(m.Frequency) << "," << Number(m.Period);
        for (const auto* values : {&m.Participation, &m.EffectiveMass})
            for (size_t d = 0; d < 3; ++d)
                if (r.Axes[d]) out << "," << Number((*values)[d]);
        out << "\n";
    }
}

// Unlike the CSV, the text always has the table of modes and the sums; the shapes are added after
// them when asked for.
void WriteText(const LargeModel& model, const ModesRequest& request, double gravity, const ModalResults& r, std::ostream& out)
{
    // Reused for one piece of a line at a time; snprintf cuts a piece that would not fit instead
    // of writing past the end.
    char line[200];
    out << "Natural frequencies of " << (model.JobName.empty() ? "the model" : Cp437ToUtf8Text(model.JobName)) << " ("
        << std::string(model.Profile->ProgramName) << "), "
        << (request.Lumped ? "lumped" : "consistent") << " mass, gravity " << Number(gravity) << "\n\n";
    out << "Mode  Frequency (Hz)    Period (s)";
    for (size_t d = 0; d < 3; ++d)
        if (r.Axes[d]) {
            std::snprintf(line, sizeof line, "   Particip. %s  Eff. mass %s   %%", AxisNames[d], AxisNames[d]);
            out << line;
        }
    out << "\n";
    // Running totals of effective mass for each axis over the modes listed, used by the closing
    // lines.
    std::array<double, 3> sums{};
    for (size_t k = 0; k < r.Modes.size(); ++k) {
        const NaturalMode& m = r.Modes[k];
        std::snprintf(line, sizeof line, "%4zu  %14.6G  %12.6G", k + 1, m.Frequency, m.Period);
        out << line;
        for (size_t d = 0; d < 3; ++d) {
            if (!r.Axes[d]) continue;
            sums[d] += m.EffectiveMass[d];
            // The share of the free mass this mode moves along the axis: 30 of 40 prints 75.0.
            // With no free mass it prints 0.0 instead of dividing by zero.
            std::snprintf(line, sizeof line, "  %12.5G  %12.5G %5.1f", m.Participation[d], m.EffectiveMass[d],
                          r.FreeMass[d] > 0.0 ? 100.0 * m.EffectiveMass[d] / r.FreeMass[d] : 0.0);
            out << line;
        }
        out << "\n";
    }
    out << "\n";
    // Shows how much of the mass the modes found account for: two modes of 30 and 6 out of 40 give
    // 90.0%. A low figure means that more modes are needed to represent the motion along that
    // axis.
    for (size_t d = 0; d < 3; ++d) {
        if (!r.Axes[d]) continue;
        std::snprintf(line, sizeof line, "%s: effective mass of these modes %.6G of the %.6G on the free freedoms (%.1f%%)\n",
                      AxisNames[d], sums[d], r.FreeMass[d], r.FreeMass[d] > 0.0 ? 100.0 * sums[d] / r.FreeMass[d] : 0.0);
        out << line;
    }
    if (request.Table == "shapes") WriteShapesText(model, ShapesOf(r), out);
}

}  // namespace

// The options are bound to the fields of request, which must outlive the parsing of app.
CLI::App* AddModesCommand(CLI::App& app, ModesRequest& request)
{
    CLI::App* modes = app.add_subcommand("modes", "the natural frequencies and mode shapes of a job or a JSON model");
    modes->add_option("JOB", request.Input, "the job, with or without .G1, or a JSON model (MODEL.json)")->required();
    modes->add_option("--modes", request.Count, "how many of the lowest modes (" + std::to_string(DefaultModeCount) + ")")->check(CLI::Range(1, 1000));
    modes->add_flag("--lumped", request.Lumped, "half of each member's mass at each end instead of the consistent mass");
    // Only a positive value is accepted, since ModesCommand reads anything not above zero as not
    // given.
    modes->add_option("--gravity", request.Gravity, "the acceleration of gravity turning densities into masses (9.81)")
        ->check(CLI::PositiveNumber);
    // The exact words matter: the command compares them as they stand and writes JSON for anything
    // but "csv" and "text".
    modes->add_option("--format", request.Format, "json, csv (one table) or text")->check(CLI::IsMember({"json", "csv", "text"}));
    modes->add_option("--table", request.Table, "csv and text: modes or shapes")->check(CLI::IsMember({"modes", "shapes"}));
    modes->add_option("-o", request.ToFile, "the file the modes go to instead of standard output");
    return modes;
}

// Returns the exit code. A model that fails its check is refused before any solving, and the
// output is opened only once the modes are found, so a failed solve writes no results.
int ModesCommand(const ModesRequest& request, std::ostream& out)
{
    const auto started = std::chrono::steady_clock::now();
    LargeModel model;
    if (const int code = ModelOf(request.Input, model); code != ExitClean) return code;
    // The option comes first, then the model's own gravity, then the standard value: a model with
    // 9.8 keeps it unless --gravity 10 is given.
    const double gravity = request.Gravity > 0.0 ? request.Gravity : model.Gravity > 0.0 ? model.Gravity : StandardGravity;
    TellStage("reading", started);
    WarnOfBlasOnEveryProcessor();
    MassOptions options;
    options.Lumped = request.Lumped;
    options.Gravity = gravity;
    // The solve and the writing both run inside, so that a quit from a report in either becomes
    // the returned code.
    return Guarded([&] {
        ModelFindings findings;
        const ModalResults r = NaturalModes(model, options, request.Count, findings, &Err());
        // Told before Solved is tested, so that the findings stand ahead of the refusal they may
        // explain.
        TellSolution(request.Input, findings, r.Failed, r.Stages);
        if (!r.Solved) {
            return Refused(request.Input, r.Failure.empty() ? "the stiffness cannot be factorised; no modes are found" : r.Failure,
                           ExitSolutionFailed);
        }
        const auto writingStarted = std::chrono::steady_clock::now();
        // The same writers serve the file and the stream. The part file's name is left unused, as
        // all three formats are plain text written to the stream given.
        const int code = WriteOutput(request.ToFile, out, [&](std::ostream& text, const std::string&) {
            if (request.Format == "csv") WriteCsv(model, request, r, text);
            else if (request.Format == "text") WriteText(model, request, gravity, r, text);
            else WriteJson(model, request, gravity, r, text);
            return ExitClean;
        });
        // The code is held back so that the time is told before returning, whether or not the
        // writing succeeded.
        TellStage("writing", writingStarted);
        return code;
    });
}
