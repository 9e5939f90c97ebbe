#include "companion/commands/solution_report.h"

#include "common/error_codes.h"
#include "common/report.h"
#include "companion/model/companion_reports.h"
#include "companion/model/held_translations.h"
#include "host/companion/companion_host.h"

void TellSolution(const std::string& input, const ModelFindings& findings, const FailedFreedom& failed,
                  const std::vector<StageFigures>& stages)
{
    std::ostream& err = *CompanionReports.Out;
    AnswerFindings(findings.Reports);
    for (const ErrorReport& report : CompanionReports.Errors) {
        const bool pivot = report.Code == PivotIsZero || report.Code == IllConditioned;
        err << "vardo: " << input << ": " << ReportText(report)
            << (pivot && failed.Node > 0 ? ": " + FreeFreedomText(failed.Node, failed.Component) : std::string()) << "\n";
    }
    CompanionReports.Errors.clear();
    for (const StageFigures& s : stages) PrintStage(s, err);
}

void TellStage(const std::string& name, std::chrono::steady_clock::time_point started)
{
    PrintStage({name, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), companionhost::PeakMemoryBytes()},
               *CompanionReports.Out);
}

void WarnOfBlasOnEveryProcessor()
{
    if (companionhost::BlasSetToEveryProcessor())
        *CompanionReports.Out << "vardo: OPENBLAS_NUM_THREADS gives the solver every processor, which runs it many times slower than half of them\n";
}
