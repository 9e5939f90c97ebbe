#include "shell/analysis_window.h"

#include <string>

#include "analysis/run_analysis.h"
#include "common/error_codes.h"
#include "common/report.h"
#include "devices/display.h"
#include "input/input_menu.h"
#include "job/job_files.h"
#include "screen/key_codes.h"
#include "listing/clock_text.h"
#include "screen/text.h"

namespace {

constexpr uint8_t AnalysisHelpTopic = 21;

}  // namespace

void RunAnalysis()
{
    Screen.HelpTopic = AnalysisHelpTopic;
    if (JobPath.empty()) {
        ReportError(FileNameNotSpecified, "");
        return;
    }
    int16_t choice = 0;
    RunInputAction(true, choice);
    // The check-and-repair loop returns only once the data pass; ESC at its
    // closing prompt still declines the analysis.
    if (Screen.LastKey == KeyEsc) return;

    // The analysis writes its steps into the lines of this window.
    PushWindow(6, 1, 13, 43, true);
    const WindowRecord& window = Screen.WindowStack[static_cast<size_t>(Screen.WindowDepth)];
    const int16_t t = window.top, l = window.left, u = window.bottom, r = window.right;
    WriteText(static_cast<int16_t>(t + 6), static_cast<int16_t>(l + 1), Display.TextAttr, "Start = " + TimeText());

    AnalyseJob();

    const std::string finish = TimeText();
    WriteText(static_cast<int16_t>(t + 6), static_cast<int16_t>(r - static_cast<int>(finish.size()) - 10),
              Display.TextAttr, "Finish = " + finish);
    WriteText(u, static_cast<int16_t>(l + 9), Display.TextAttr, "Press any key to continue");
    ReadKey();
    PopWindow();
}
