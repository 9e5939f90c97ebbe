#include "job/open_job.h"

#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "files/file_manager.h"
#include "job/job_files.h"
#include "job/capacity_limits.h"
#include "job/job_header.h"
#include "platform/pc.h"
#include "common/report.h"
#include "common/error_codes.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "profiles/profiles.h"

namespace {

constexpr int16_t JobNameHelpTopic = 4, JobNumberHelpTopic = 5;

}  // namespace

void StartNewJob() {
    JobHeader = NewJobHeader(Profile->TypeCode);
    // A pattern is no file name; this host would take it as one and make a
    // job that every search of the directory matches.
    if (HasWildcard(JobPath) || pc::FileRewrite(JobFiles.Header, JobPath + ".G1", JobHeaderSize) != pc::IoOk) {
        ReportError(InvalidFilename, "");
        JobPath.clear();
        return;
    }
    WriteJobHeader();
}

void LoadJobHeader() {
    // A header that cannot be read is no job of this type: the previous
    // job's counts must not be taken for this one's.
    JobHeader = JobHeaderRecord{};
    ReadJobHeader();
    if (JobHeader.TypeCode == Profile->TypeCode) return;
    pc::FileClose(JobFiles.Header);
    JobPath.clear();
    ReportError(WrongElementType, "");
    JobHeader.JobName.clear();
    JobHeader.JobNumber.clear();
}

void AskJobTitle() {
    Screen.HelpTopic = JobNameHelpTopic;
    Prompt(0, 6, 2, "Job Name > ", JobHeader.JobName);
    if (JobHeader.JobName.size() > JobNameLimit) JobHeader.JobName.resize(static_cast<size_t>(JobNameLimit));
    Screen.HelpTopic = JobNumberHelpTopic;
    Prompt(0, 6, 2, "Job No > ", JobHeader.JobNumber);
    if (JobHeader.JobNumber.size() > JobNumberLimit) JobHeader.JobNumber.resize(static_cast<size_t>(JobNumberLimit));
}

void OpenJob() {
    if (JobPath.empty()) return;
    JobPath = JobBaseName(JobPath);
    if (pc::FileReset(JobFiles.Header, JobPath + ".G1", JobHeaderSize) == pc::IoOk)
        LoadJobHeader();
    else
        StartNewJob();
    if (JobPath.empty()) return;
    AskJobTitle();
    OpenTableFiles();
    if (JobHeader.NodeCount > 0)
        ProjectNodes();
    else
        Drawing.NodeScreenPos.fill(ScreenPoint{});
    if (JobHeader.ElementCount > 0) {
        MarkUsedNodes();
        DrawStructure(TargetScreen);
    } else {
        Drawing.UsedNodes.fill(0);
        ClearDrawingArea();
    }
    CloseJob();
}
