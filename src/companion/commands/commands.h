// The companion's commands, each on the job or model its arguments name,
// each returning the exit code (companion_reports.h). They run on the
// machine, the companion's report answer installed.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "companion/results/results_output.h"
#include "companion/solve/analysis_options.h"

// The commands leave by a quit from a report, which comes only for a file
// that cannot be read or written: body's code, or the quit's.
int Guarded(const std::function<int()>& body);
// A command refused: "vardo: what: why" on the error stream, code returned.
int Refused(const std::string& what, const std::string& why, int code);
// What write puts out (its code returned) to out, or when toFile is named
// into that file, whole or not at all; write is given the part file's name
// too (empty for out).
int WriteOutput(const std::string& toFile, std::ostream& out,
                const std::function<int(std::ostream&, const std::string& partPath)>& write);

// The model of a model file read into read (ReadModel in job_model.h); the
// refusal told and the code to exit with returned, ExitClean when it is read.
struct JobModel;
int ReadModelFile(const std::string& modelFile, JobModel& read, bool anySize, std::string* programsRefusal = nullptr);
struct LargeModel;
// The model of input in memory, checked and its findings told: a JSON model
// as it is, a job as vardo export writes it. ExitClean when it passed, else
// the code to exit with.
int CheckedModelOf(const std::string& input, LargeModel& model);
int CheckCommand(const std::string& job, std::ostream& out);
// The data check of a JSON model of any size, as vardo analyse checks it
// before the sparse solver.
int CheckModelCommand(const std::string& modelFile, std::ostream& out);
struct SparseRequest {
    ResultsFormat Format = ResultsFormat::Json;
    ResultsTable Table = ResultsTable::All;
    int Stations = 11;            // of the along table
    std::string ToFile;           // empty: the results stream below
    std::ostream* Out = nullptr;  // the results stream; nullptr: the command's out
    bool Written = false;         // set by the sparse path once it has written the results
    // Beyond the programs' rules: a job or model analysed with other than
    // the defaults runs on the sparse path alone.
    AnalysisOptions Analysis;
};
// vardo analyse of a job on the sparse solver, past the programs' capacity
// or when asked: the check and the analysis in memory, the equilibrium and
// the figures on standard error, the results in the results schema to the
// request's file or stream, and into the job's results file unless the
// request's analysis departs from the programs' rules (which the programs
// would then read as their own).
int AnalyseJobSparse(const std::string& job, SparseRequest& request, std::ostream& out);
// The programs' analysis of a job; with sparse, a job the frontal solver
// finds past its capacity is analysed on the sparse solver instead.
// The messages name the job, or shownAs when it is given (the model file a
// job in a private folder was imported from).
int AnalyseCommand(const std::string& job, std::ostream& out, SparseRequest* sparse = nullptr,
                   const std::string& shownAs = "");

enum class SolverChoice { Default, Frontal, Sparse, Mumps };
// vardo analyse of a JSON model: by default on the programs' frontal solver
// (in a job imported into a private folder) where the job files can hold
// the model and it fits the programs' capacity, so that its results are the
// programs' to the last bit; on the sparse solver past either, with a note.
// On MUMPS every process of an MPI run calls it (one alone needs no
// mpirun), and the first writes the results.
int AnalyseModelCommand(const std::string& modelFile, SolverChoice solver, SparseRequest& request, std::ostream& out);
int ExportCommand(const std::string& job, std::ostream& out);
int ImportCommand(const std::string& model, const std::string& job, bool force);
// The results of the request to out, or to the file toFile when it is named
// (HDF5 only to a file).
int ResultsCommand(const std::string& job, const ResultsRequest& request, std::ostream& out, const std::string& toFile = {});
// The data listing, or with results the results listing of the request,
// as plain text to out, or to the file toFile when it is named.
int ListingCommand(const std::string& job, bool results, const ResultsRequest& request, const std::string& toFile,
                   std::ostream& out);
