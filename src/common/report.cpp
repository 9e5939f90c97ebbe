#include "common/report.h"

#include "common/program_globals.h"
#include "platform/pc.h"

Reporter Report;
const GlobalReset ReportReset{Report};

void ReportError(int16_t code, const std::string& detail, const std::string& fileName)
{
    if (code == 0)
        return;
    const ErrorReport report{code, detail, fileName};
    if (Report.Error == nullptr || Report.Error(report) == ErrorAnswer::Quit)
        throw pc::ProgramEnd{0};
}

void ReportProgress(ProgressStep step, int16_t item)
{
    if (Report.Progress != nullptr)
        Report.Progress(step, item);
}
