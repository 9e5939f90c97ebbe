// The companion's commands, each on the job or model its arguments name,
// each returning the exit code (companion_reports.h). They run on the
// machine, the companion's report answer installed.
#pragma once

#include <ostream>
#include <string>

#include "companion/results_output.h"

int CheckCommand(const std::string& job, std::ostream& out);
struct SparseRequest {
    ResultsFormat Format = ResultsFormat::Json;
    ResultsTable Table = ResultsTable::All;
    std::string ToFile;   // empty: standard output
};
// vardo analyse of a JSON model of any size, or of a job on the sparse
// solver: the check and the analysis in memory, the equilibrium and the
// figures on standard error, the results in the results schema to the
// request's file or out. A job's results file is written as well.
int AnalyseModelCommand(const std::string& modelFile, const SparseRequest& request, std::ostream& out);
int AnalyseJobSparse(const std::string& job, const SparseRequest& request, std::ostream& out);
// The programs' analysis of a job; with sparse, a job the frontal solver
// finds past its capacity is analysed on the sparse solver instead.
int AnalyseCommand(const std::string& job, std::ostream& out, const SparseRequest* sparse = nullptr);
int ExportCommand(const std::string& job, std::ostream& out);
int ImportCommand(const std::string& model, const std::string& job, bool force);
int ResultsCommand(const std::string& job, const ResultsRequest& request, std::ostream& out);
// The data listing, or with results the results listing of the request,
// as plain text to out, or to the file toFile when it is named.
int ListingCommand(const std::string& job, bool results, const ResultsRequest& request, const std::string& toFile,
                   std::ostream& out);
