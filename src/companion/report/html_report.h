// The report as one HTML file that needs nothing else: the model echoed as
// tables with its units, the data check's findings, the equilibrium of each
// load case, the results of every set, the extremes of each member and the
// 3D view (three.js inlined), streamed table by table. Its print layout is
// the PDF's.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "companion/report/report_data.h"

// The tables a report can hold, by the names --tables takes.
const std::vector<std::string>& ReportTableNames();
// The tables written when none are asked for: all of them up to
// LargeModelMembers members, past it the findings, the equilibrium, the
// extremes and the view.
constexpr size_t LargeModelMembers = 2000;
std::set<std::string> DefaultReportTables(const ReportData& data);

// A number as every table of the report prints it: 5 significant digits.
std::string ReportNumber(double x);

// Tables of more rows than this are filled in by the page as they are
// scrolled, unless the report is for print (the PDF), which has them whole.
constexpr size_t LazyRows = 500;

void WriteHtmlReport(const ReportData& data, const std::set<std::string>& tables, bool forPrint, std::ostream& out);
