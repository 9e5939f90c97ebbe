// What a report is written from: the model as typed and as numbers, its
// units, the data check's findings, and, when it has them, the results of
// every load case, of the combinations and of the envelope asked for, with
// the equilibrium of each load case. Gathered from a job (its results file)
// or from a JSON model (analysed in memory first).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "companion/draw/picture_results.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/large_analysis.h"

struct ReportRequest {
    std::string Input;                       // JOB or MODEL.json
    std::string ToFile;                      // FILE.html or FILE.pdf
    std::vector<std::string> Combinations;   // each shown as a set of its own
    std::vector<std::string> Envelope;       // the combinations of one envelope
    std::vector<std::string> Tables;         // empty: the default for the model's size
};

// One set of results the report shows, combined by the programs' rules
// (picture_results.h), so that its numbers are those of `vardo results`.
struct ReportSet {
    std::string Label;   // "Load case 2", "1*1.4+2*1.6", "Envelope maxima"
    std::string Key;     // in the report's names: "case-2", "combination-1", "envelope-max"
    ResultSet Values;
};

struct ReportData {
    std::string Source;   // the job's base path or the model's file
    JobModel Cells;
    LargeModel Model;   // its units label every number
    std::vector<std::string> Findings;   // the data check's reports, in order
    bool CheckPassed = false;
    std::string NoResults;               // why the report has no results; empty when it has
    LargeResults Results;
    std::array<ForceTally, LoadCaseLimit + 1> Applied{}, Reactions{};
    std::vector<std::string> EnvelopeTexts;
    std::vector<ReportSet> Sets;         // the load cases, the combinations, the envelope's maxima and minima
};

// Gathers data for request from its job or model. Returns the exit code:
// ExitClean with everything; ExitDataErrors or ExitSolutionFailed with the
// model and the findings but no results (data.NoResults says why), which a
// report still shows; any other code, or a rejected combination, with
// nothing to write. Failures are told on the companion's error stream.
int GatherJobReport(const ReportRequest& request, ReportData& data, bool& writable);
int GatherModelReport(const ReportRequest& request, ReportData& data, bool& writable);
