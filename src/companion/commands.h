// The companion's commands, each on the job or model its arguments name,
// each returning the exit code (companion_reports.h). They run on the
// machine, the companion's report answer installed.
#pragma once

#include <ostream>
#include <string>

#include "companion/results_output.h"

int CheckCommand(const std::string& job, std::ostream& out);
int AnalyseCommand(const std::string& job, std::ostream& out);
int ExportCommand(const std::string& job, std::ostream& out);
int ImportCommand(const std::string& model, const std::string& job, bool force);
int ResultsCommand(const std::string& job, const ResultsRequest& request, std::ostream& out);
// The data listing, or with results the results listing of the request,
// as plain text to out, or to the file toFile when it is named.
int ListingCommand(const std::string& job, bool results, const ResultsRequest& request, const std::string& toFile,
                   std::ostream& out);
