#include "companion/commands/command_line.h"

#include <sstream>

#include <CLI/CLI.hpp>

#include "common/product_version.h"
#include "companion/commands/commands.h"
#include "companion/commands/draw_command.h"
#include "companion/commands/buckling_command.h"
#include "companion/commands/modes_command.h"
#include "companion/commands/second_order_command.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/model/job_replacement.h"
#include "companion/model/model_generator.h"
#include "companion/report/report_command.h"
#include "host/companion/companion_host.h"

namespace {

ResultsFormat ResultsFormatNamed(const std::string& name)
{
    return name == "csv" ? ResultsFormat::Csv : name == "json" ? ResultsFormat::Json : name == "hdf5" ? ResultsFormat::Hdf5 : ResultsFormat::Text;
}

ResultsTable ResultsTableNamed(const std::string& name)
{
    return name == "displacements" ? ResultsTable::Displacements
           : name == "forces"      ? ResultsTable::Forces
           : name == "reactions"   ? ResultsTable::Reactions
           : name == "along"       ? ResultsTable::Along
           : name == "extremes"    ? ResultsTable::Extremes
                                   : ResultsTable::All;
}

}  // namespace

int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"vardo: check, analyse, export and import the jobs of the VARDO programs without a screen"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "vardo " + std::string(ProductVersion));
    std::string job, model;
    bool force = false;

    CLI::App* check = app.add_subcommand("check", "the data check; exit 2 when the data has errors");
    check->add_option("JOB", job, "the job, with or without .G1, or a JSON model (MODEL.json)")->required();
    CLI::App* analyse = app.add_subcommand(
        "analyse", "the check, then the analysis into JOB.R1; or of MODEL.json of any size, its results written out");
    analyse->add_option("JOB", job, "the job, with or without .G1, or a JSON model (MODEL.json)")->required();
    std::string solver, analysedFormat = "json", analysedTable = "all";
    SparseRequest sparse;
    analyse->add_option("--solver", solver,
                        "frontal (the programs' own; the default for a job), sparse (any size; the default for a model) "
                        "or mumps (a model, over the processes of mpirun -np N)")
        ->check(CLI::IsMember({"frontal", "sparse", "mumps"}));
    analyse->add_option("--format", analysedFormat, "the results of a model as json, csv (one table) or hdf5 (with -o)")
        ->check(CLI::IsMember({"json", "csv", "hdf5"}));
    analyse->add_option("--table", analysedTable, "displacements, forces, reactions, along (the members) or extremes")
        ->check(CLI::IsMember({"displacements", "forces", "reactions", "along", "extremes"}));
    analyse->add_option("--stations", sparse.Stations, "equal stations along each member, ends included (along)")
        ->check(CLI::Range(2, 1000));
    analyse->add_option("-o", sparse.ToFile, "the file the results go to instead of standard output");
    bool secondOrder = false;
    std::vector<std::string> secondOrderCombinations;
    auto* secondOrderFlag = analyse->add_flag("--second-order", secondOrder,
                                              "second-order (P-Delta and P-delta) results of each --combination, in memory");
    analyse->add_option("--combination", secondOrderCombinations, "a combination such as 1*1.2+2*1.5 (repeatable; --second-order)")
        ->needs(secondOrderFlag);
    std::string selfWeight = "nodes";
    analyse->add_option("--self-weight", selfWeight,
                        "nodes (half of each member's weight at each end, the programs' rule) or members (along each "
                        "member with its fixed-end forces; on the sparse solver, the job's results file left as it was)")
        ->check(CLI::IsMember({"nodes", "members"}));
    CLI::App* generate = app.add_subcommand("generate", "a regular model of any size as JSON on standard output");
    GeneratorRequest generated;
    std::string kind;
    generate->add_option("KIND", kind, "spaceframe (rigid3d), grid (grid2d), planeframe (rigid2d), tower (pin3d) or truss (pin2d)")
        ->required()
        ->check(CLI::IsMember({"spaceframe", "grid", "planeframe", "tower", "truss"}));
    generate->add_option("--storeys", generated.Storeys, "storeys (grid: rows of bays; truss: panels)")->check(CLI::Range(1, 100000));
    generate->add_option("--bays", generated.Bays, "bays each way (space frame) or along (plane frame, grid)")
        ->check(CLI::Range(1, 100000));
    generate->add_option("--cases", generated.LoadCases, "load cases, the self weight included")->check(CLI::Range(1, 30));
    CLI::App* exportJob = app.add_subcommand("export", "the whole model as JSON on standard output");
    exportJob->add_option("JOB", job, "the job, with or without .G1")->required();
    std::string format = "json";
    exportJob->add_option("--format", format, "json")->check(CLI::IsMember({"json"}));
    CLI::App* results = app.add_subcommand("results", "combined results: every load case, a combination or an envelope");
    results->add_option("JOB", job, "the job, with or without .G1")->required();
    ResultsRequest request;
    std::string combination, table = "all", resultsFormat = "text";
    auto* single = results->add_option("--combination", combination, "a combination such as 1*1.5+2*1.5");
    results->add_option("--envelope", request.Combinations, "the combinations of an envelope (up to 10)")
        ->excludes(single)
        ->expected(1, 10);
    results->add_option("--table", table, "displacements, forces, reactions, along (the members) or extremes")
        ->check(CLI::IsMember({"displacements", "forces", "reactions", "along", "extremes"}));
    results->add_option("--stations", request.Stations, "equal stations along each member, ends included (along)")
        ->check(CLI::Range(2, 1000));
    results->add_option("--format", resultsFormat, "text, csv (one table), json or hdf5 (with -o)")
        ->check(CLI::IsMember({"text", "csv", "json", "hdf5"}));
    std::string resultsFile;
    results->add_option("-o", resultsFile, "the file the results go to instead of standard output");
    CLI::App* listing = app.add_subcommand("listing", "the printed data listing, or results listing, as plain text");
    listing->add_option("JOB", job, "the job, with or without .G1")->required();
    bool listResults = false;
    std::string toFile;
    listing->add_flag("--results", listResults, "the results listing instead of the data listing");
    auto* listedSingle = listing->add_option("--combination", combination, "the combination the results listing shows");
    listing->add_option("--envelope", request.Combinations, "the combinations of an envelope (up to 10)")
        ->excludes(listedSingle)
        ->expected(1, 10);
    listing->add_option("-o", toFile, "the file to write instead of standard output");
    CLI::App* report = app.add_subcommand("report", "the report of a job or a JSON model as one HTML or PDF file");
    ReportRequest reported;
    report->add_option("JOB", reported.Input, "the job, with or without .G1, or a JSON model (MODEL.json), analysed first")
        ->required();
    report->add_option("-o", reported.ToFile, "FILE.html or FILE.pdf (printed from the HTML by Chromium)")->required();
    report->add_option("--combination", reported.Combinations, "a combination such as 1*1.4+2*1.6 (repeatable)");
    report->add_option("--envelope", reported.Envelope, "the combinations of an envelope (up to 10)")->expected(1, 10);
    report->add_option("--tables", reported.Tables,
                       "the tables to write (all, nodes, members, properties, supports, loads, check, equilibrium, view, "
                       "displacements, forces, reactions, extremes); past 2000 members the default is check, "
                       "equilibrium, extremes and view")
        ->delimiter(',');
    CLI::App* importJob = app.add_subcommand("import", "a new job from a JSON model");
    importJob->add_option("MODEL", model, "the JSON model")->required();
    importJob->add_option("JOB", job, "the new job, with or without .G1")->required();
    importJob->add_flag("--force", force, "replace an existing job of that name");

    DrawRequest drawn;
    CLI::App* draw = AddDrawCommand(app, drawn);
    ModesRequest modesAsked;
    CLI::App* modes = AddModesCommand(app, modesAsked);
    BucklingRequest bucklingAsked;
    CLI::App* buckling = AddBucklingCommand(app, bucklingAsked);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream help, error;
        const int code = app.exit(e, help, error);
        out << help.str();
        err << error.str();
        return code == 0 ? ExitClean : ExitUsage;
    }

    // HDF5 cannot go to a stream; told before any work is done.
    if ((analysedFormat == "hdf5" && sparse.ToFile.empty()) || (resultsFormat == "hdf5" && resultsFile.empty())) {
        err << "vardo: HDF5 results need a file to go to: -o FILE\n";
        return ExitUsage;
    }
    InstallCompanionReports(err, companionhost::StandardErrorIsTerminal());
    const bool isModel = IsModelFile(job);
    const int code = companionhost::RunWithoutScreen(SettleKilledRun, [&] {
        if (check->parsed()) return isModel ? CheckModelCommand(job, out) : CheckCommand(job, out);
        if (draw->parsed()) return DrawCommand(drawn, out);
        if (modes->parsed()) return ModesCommand(modesAsked, out);
        if (buckling->parsed()) return BucklingCommand(bucklingAsked, out);
        if (analyse->parsed()) {
            sparse.Format = ResultsFormatNamed(analysedFormat);
            sparse.Table = ResultsTableNamed(analysedTable);
            if (selfWeight == "members") sparse.Analysis.SelfWeight = SelfWeightRule::Members;
            if (secondOrder && (solver == "mumps" || solver == "frontal")) {
                err << "vardo: --second-order is solved in memory on the sparse solver of one machine, not on --solver " << solver << "\n";
                return ExitUsage;
            }
            if (secondOrder) {
                SecondOrderRequest asked{job, secondOrderCombinations, sparse};
                return SecondOrderCommand(asked, out);
            }
            if (isModel)
                return AnalyseModelCommand(job,
                                           solver == "frontal"  ? SolverChoice::Frontal
                                           : solver == "sparse" ? SolverChoice::Sparse
                                           : solver == "mumps"  ? SolverChoice::Mumps
                                                                : SolverChoice::Default,
                                           sparse, out);
            if (solver == "mumps") {
                err << "vardo: --solver mumps analyses a JSON model: vardo export " << job << " writes one\n";
                return ExitUsage;
            }
            if (selfWeight == "members" && solver == "frontal") {
                err << "vardo: " << job << ": --self-weight members is beyond the programs' frontal solver; leave out --solver frontal\n";
                return ExitUsage;
            }
            return solver == "sparse" || selfWeight == "members" ? AnalyseJobSparse(job, sparse, out)
                   : solver.empty() ? AnalyseCommand(job, out, &sparse)
                                    : AnalyseCommand(job, out);
        }
        if (generate->parsed()) {
            generated.Kind = kind == "spaceframe"   ? GeneratedKind::SpaceFrame
                             : kind == "grid"       ? GeneratedKind::Grid
                             : kind == "planeframe" ? GeneratedKind::PlaneFrame
                             : kind == "tower"      ? GeneratedKind::Tower
                                                    : GeneratedKind::Truss;
            out << GenerateModel(generated).dump(1) << "\n";
            return ExitClean;
        }
        if (exportJob->parsed()) return ExportCommand(job, out);
        if (report->parsed()) return ReportCommand(reported);
        request.Envelope = !request.Combinations.empty();
        if (!combination.empty()) request.Combinations = {combination};
        if (listing->parsed()) return ListingCommand(job, listResults, request, toFile, out);
        if (results->parsed()) {
            request.Table = ResultsTableNamed(table);
            // The along tables have no listing: shown as CSV.
            const bool alongTable = request.Table == ResultsTable::Along || request.Table == ResultsTable::Extremes;
            request.Format = alongTable && resultsFormat == "text" ? ResultsFormat::Csv : ResultsFormatNamed(resultsFormat);
            return ResultsCommand(job, request, out, resultsFile);
        }
        return ImportCommand(model, job, force);
    });
    if (out.flush()) return code;
    err << "vardo: standard output cannot be written\n";
    return code == ExitClean ? ExitFileError : code;
}
