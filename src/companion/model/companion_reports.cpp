#include "companion/model/companion_reports.h"

#include <algorithm>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "common/real6.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

CompanionReportState CompanionReports;
const GlobalReset CompanionReportsReset{CompanionReports};

namespace {

constexpr int BarWidth = 30;

std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Clears the bar's line, so that what follows starts on it.
void ClearBar()
{
    if (!CompanionReports.BarShown) return;
    *CompanionReports.Out << '\r' << std::string(BarWidth + 30, ' ') << '\r' << std::flush;
    CompanionReports.BarShown = false;
}

ErrorAnswer Answer(const ErrorReport& report)
{
    std::ostream& out = *CompanionReports.Out;
    ClearBar();
    // Scratch files are named as DOS programs name them, in the current
    // directory: told in full, so that the user sees which disk it is.
    const std::string where = report.FileName.empty() ? std::string() : pc::FExpand(report.FileName) + ": ";
    if (IsFileError(report.Code)) {
        CompanionReports.FileFailed = true;
        out << "vardo: " << where << ReportText(report) << "\n";
        return ErrorAnswer::Quit;
    }
    if (IsWarning(report.Code)) {
        // A load longer than its member is found by the check of the load
        // case the load-case editor would open.
        const std::string table =
            report.Code == LoadDimensionsOutOfRange && Profile != nullptr
                ? std::string(Profile->TableHeadingBlock[ElementLoadTable][0]) + " of load case " +
                      std::to_string(CurrentLoadCase) + ": "
                : std::string();
        out << "vardo: warning: " << where << table << ReportText(report) << " - going on\n";
        CompanionReports.Warnings.push_back(report);
        return ErrorAnswer::Continue;
    }
    CompanionReports.Errors.push_back(report);
    return ErrorAnswer::Continue;
}

const char* StepName(ProgressStep step)
{
    switch (step) {
        case ProgressStep::OrderingElements: return "ordering elements";
        case ProgressStep::ForwardElimination: return "forward elimination";
        case ProgressStep::BackSubstitution: return "back substitution";
        default: return nullptr;
    }
}

void Progress(ProgressStep step, int16_t item)
{
    if (!CompanionReports.ProgressBar) return;
    const char* name = StepName(step);
    std::ostream& out = *CompanionReports.Out;
    if (name == nullptr) {
        ClearBar();
        return;
    }
    CompanionReports.BarShown = true;
    CompanionReports.StepItems = item == 0 ? 0 : CompanionReports.StepItems + 1;
    const int total = std::max<int>(JobHeader.ElementCount, 1);
    const int filled = std::min(BarWidth, CompanionReports.StepItems * BarWidth / total);
    out << "\r[" << std::string(static_cast<size_t>(filled), '#')
        << std::string(static_cast<size_t>(BarWidth - filled), ' ') << "] " << name << std::flush;
}

}  // namespace

bool IsWarning(int16_t code) { return code == LoadDimensionsOutOfRange || code == BadlyConditioned; }

bool IsFileError(int16_t code) { return code > 0 && code < ZeroLengthElement && code != RealOverflow; }

std::string ReportText(const ErrorReport& report)
{
    std::string text = Trimmed(ErrorMessage(report.Code)) + " (" + std::to_string(report.Code) + ")";
    if (!report.Detail.empty()) text += " " + report.Detail;
    return text;
}

void AnswerFindings(const std::vector<ErrorReport>& findings)
{
    for (const ErrorReport& report : findings) ReportError(report.Code, report.Detail);
}

void InstallCompanionReports(std::ostream& err, bool bar)
{
    CompanionReports = CompanionReportState{};
    CompanionReports.Out = &err;
    CompanionReports.ProgressBar = bar;
    Report = Reporter{Answer, Progress};
}
