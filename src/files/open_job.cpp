/*
 * Takes the path in JobPath through to a job drawn on the screen. The header comes first, loaded
 * or newly started, and an empty JobPath after that step means no job was opened. The title
 * prompts, the table files, the projection and the drawing follow in that order.
 */
#include "files/open_job.h"

#include "drawing/drawing_state.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/job_header_file.h"
#include "job/job_names.h"
#include "platform/pc.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t JobNameHelpTopic = 4, JobNumberHelpTopic = 5;

}  // namespace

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
    // The extension has to go first, as ".G1" is added to the base name below.
    JobPath = JobBaseName(JobPath);
    if (pc::FileReset(JobFiles.Header, JobPath + ".G1", JobHeaderSize) == pc::IoOk)
        LoadJobHeader();
    else
        StartNewJob();
    if (JobPath.empty()) return;
    AskJobTitle();
    OpenTableFiles();
    // Without nodes the points are zeroed, so none of an earlier job's positions remain.
    if (JobHeader.NodeCount > 0)
        ProjectNodes();
    else
        Drawing.NodeScreenPos.fill(ScreenPoint{});
    // Likewise, a job without elements clears the used marks and the picture.
    if (JobHeader.ElementCount > 0) {
        MarkUsedNodes();
        DrawStructure(TargetScreen);
    } else {
        Drawing.UsedNodes.fill(0);
        ClearDrawingArea();
    }
    CloseJob();
}
