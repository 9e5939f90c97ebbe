// The analysis driver and the per-element matrices the solver assembles.
#include "analysis/run_analysis.h"

#include <string>

#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "analysis/element_work.h"
#include "analysis/frontal_solver.h"
#include "analysis/member_forces.h"
#include "analysis/node_loads.h"
#include "analysis/results_file.h"
#include "analysis/self_weight.h"
#include "analysis/supports.h"
#include "devices/display.h"
#include "input/data_check.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "screen/error_box.h"
#include "screen/text.h"
#include "shell/profiles.h"

namespace {

constexpr int16_t FileNameNotSpecified = 2015;
constexpr uint8_t AnalysisHelpTopic = 21;

// A quit from an error box in the middle of the analysis leaves by
// pc::ProgramEnd; the results file is closed and the work area freed all
// the same, and the results stay invalid.
struct AnalysisGuard {
    ~AnalysisGuard()
    {
        AbandonResultsFile();
        Analysis.WorkArea.reset();
    }
};

}  // namespace

void ElementMatrices(int16_t e)
{
    const int n = ElementDof;
    ElementWorkState& work = ElementWork;
    ElementGeometry(e);
    work.ElementBlock.fill(0.0);
    ElementStiffness();
    for (int16_t lc = 1; lc <= JobHeader.LoadCaseCount; ++lc) {
        work.EndForceVector.fill(0.0);
        work.NodalVector.fill(0.0);
        if (lc == 1) {
            SelfWeightLoads();
        } else if (JobHeader.ElementLoadCount[lc] > 0) {
            ElementLoadVector(e, lc, ElementLoadMode::Assembly);
            CurrentFormulation().LocalToGlobal(work.EndForceVector);
        }
        if (lc > 1 && JobHeader.NodeLoadCount[lc] > 0) NodeLoadVector(lc);
        for (int i = 1; i <= n; ++i)
            work.ElementBlock[LoadVectorIndex(n, lc, i)] += work.EndForceVector[i] + work.NodalVector[i];
    }
    ApplySupports();
}

void RunAnalysis()
{
    Screen.HelpTopic = AnalysisHelpTopic;
    if (JobPath.empty()) {
        ReportError(FileNameNotSpecified, "");
        return;
    }
    int16_t choice = 0;
    CheckData(6, choice);
    if (JobHeader.InputUnchanged != 1) return;

    AnalysisGuard guard;
    Analysis.AnalysisFailed = false;
    PushWindow(6, 1, 13, 43, true);
    const WindowRecord& window = Screen.WindowStack[Screen.WindowDepth];
    const int16_t t = window.top, l = window.left, u = window.bottom, r = window.right;
    WriteText(static_cast<int16_t>(t + 1), static_cast<int16_t>(l + 1), Display.TextAttr,
              "Opening files                    >");
    WriteText(static_cast<int16_t>(t + 6), static_cast<int16_t>(l + 1), Display.TextAttr, "Start = " + TimeText());

    // The file about to be overwritten no longer matches the header's flag.
    JobHeader.ResultsValid = 0;
    Analysis.WorkArea = std::make_unique<WorkAreaBlock>();
    Analysis.WorkArea->fill(0.0);
    CreateResultsFile();

    SolveFrontal({ElementMatrices, MemberForces});

    CloseResultsFile();
    if (!Analysis.AnalysisFailed && !ResultsWriteFailed()) JobHeader.ResultsValid = 1;

    const std::string finish = TimeText();
    WriteText(t + 6, static_cast<int16_t>(r - static_cast<int>(finish.size()) - 10), Display.TextAttr,
              "Finish = " + finish);
    WriteText(u, static_cast<int16_t>(l + 9), Display.TextAttr, "Press any key to continue");
    ReadKey();
    PopWindow();
}
