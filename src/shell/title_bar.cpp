// The title bar is redrawn whole: the job name and number change length.
#include "shell/title_bar.h"

#include <algorithm>
#include <string>

#include "devices/display.h"
#include "job/job_header.h"
#include "profiles/profiles.h"
#include "screen/text.h"

void ShowTitleBar()
{
    const std::string title(Profile->ProfileTitle);
    const std::string& number = JobHeader.JobNumber;
    const int length = static_cast<int>(title.size());
    const int numberColumn = Display.LastTextColumn - 9 - static_cast<int>(number.size());
    const uint8_t attribute = Display.TitleAttr;

    WriteText(0, 0, attribute, title);
    WriteText(0, static_cast<int16_t>(length), attribute,
              std::string(static_cast<size_t>(std::max(0, Display.LastTextColumn - 9 - length + 1)), ' '));
    WriteText(0, static_cast<int16_t>(length + 5), attribute, "Job : " + JobHeader.JobName);
    // The number ends in the last column but one, whatever its length.
    WriteText(0, static_cast<int16_t>(numberColumn), attribute, "Job No : " + number);
}
