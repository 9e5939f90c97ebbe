// vardo report JOB|MODEL.json -o FILE.html|.pdf: the report of a job from
// its results file, or of a JSON model analysed in memory first, as one
// HTML file, or as PDF printed from the same HTML by Chromium.
#pragma once

#include "companion/report/report_data.h"

// Returns the exit code (companion_reports.h). A model that fails the data
// check, or a job without valid results, still gets its report, of the
// model and the findings, and the command exits as the check or analysis
// would.
int ReportCommand(const ReportRequest& request);
