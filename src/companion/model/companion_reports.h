// The companion's answer to the engine's reports, on standard error: a file
// error ends the command, a warning is told and the work goes on, and every
// data or solution error is kept for the command to tell with what it knows
// of where it is. The progress of an analysis is a bar on a terminal only.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/report.h"

// Exit codes of every command.
constexpr int ExitClean = 0;
constexpr int ExitUsage = 1;
constexpr int ExitDataErrors = 2;
constexpr int ExitSolutionFailed = 3;
constexpr int ExitFileError = 4;

struct CompanionReportState {
    // Written by the answer: the data and solution errors reported, in order.
    std::vector<ErrorReport> Errors;
    // Written by the answer: the warnings told, in order.
    std::vector<ErrorReport> Warnings;
    // Written by the answer: a file could not be read or written.
    bool FileFailed = false;
    // Set by InstallCompanionReports: where reports and the bar go.
    std::ostream* Out = nullptr;
    bool ProgressBar = false;
    // Written by the progress answer: elements the current step has passed,
    // and whether a bar stands on the terminal's line.
    int StepItems = 0;
    bool BarShown = false;
};

// Owned by the companion; reset by InstallCompanionReports.
extern CompanionReportState CompanionReports;

// From now on the engine's reports are answered on err; a progress bar is
// drawn there when bar is set.
void InstallCompanionReports(std::ostream& err, bool bar);

// What the check or the analysis of a model in memory found, answered in
// order as the engine's reports are: a warning told, an error kept.
void AnswerFindings(const std::vector<ErrorReport>& findings);

// The error's text as a line tells it: the message, its code in brackets
// and the detail, if any ("Duplicate Node No (2022) Element 3").
std::string ReportText(const ErrorReport& report);

// True for the codes the programs show and then go on from: a load longer
// than its member, and a badly conditioned matrix.
bool IsWarning(int16_t code);
// True for the run-time codes of a file that cannot be opened, read or
// written (every code below the program's own).
bool IsFileError(int16_t code);
