#include "companion/report/report_command.h"

#include <sstream>

#include "companion/model/companion_reports.h"
#include "companion/model/job_model.h"
#include "companion/report/html_report.h"
#include "companion/report/report_pdf.h"
#include "host/companion/companion_host.h"
#include "host/companion/output_file.h"

namespace {

std::ostream& Err() { return *CompanionReports.Out; }

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The tables asked for, or the default for the model's size; false with
// the name that is none of them.
bool ChosenTables(const ReportRequest& request, const ReportData& data, std::set<std::string>& tables)
{
    if (request.Tables.empty()) {
        tables = DefaultReportTables(data);
        return true;
    }
    const std::vector<std::string>& names = ReportTableNames();
    for (const std::string& name : request.Tables) {
        if (name == "all") {
            tables.insert(names.begin(), names.end());
        } else if (std::find(names.begin(), names.end(), name) != names.end()) {
            tables.insert(name);
        } else {
            std::string known;
            for (const std::string& n : names) known += " " + n;
            Err() << "vardo: --tables: \"" << name << "\" is none of all" << known << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int ReportCommand(const ReportRequest& request)
{
    const bool pdf = EndsWith(request.ToFile, ".pdf");
    if (!pdf && !EndsWith(request.ToFile, ".html")) {
        Err() << "vardo: " << request.ToFile << ": a report is written as .html or .pdf\n";
        return ExitUsage;
    }
    ReportData data;
    std::set<std::string> tables;
    bool writable = false;
    const int code = IsModelFile(request.Input) ? GatherModelReport(request, data, writable)
                                                : GatherJobReport(request, data, writable);
    if (!writable) return code;
    if (!ChosenTables(request, data, tables)) return ExitUsage;
    const auto write = [&](std::ostream& out) { WriteHtmlReport(data, tables, pdf, out); };
    if (pdf) return PrintReportToPdf(write, request.ToFile) ? code : ExitFileError;
    companionhost::OutputFile file(companionhost::AbsoluteHostPath(request.ToFile));
    write(file.Stream());
    if (!file.Commit()) {
        Err() << "vardo: " << request.ToFile << ": cannot be written: " << file.Failure()
              << "; any file of that name is left as it was\n";
        return ExitFileError;
    }
    return code;
}
