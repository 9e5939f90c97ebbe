// The file menu, and "<O>pen file ", which names the job to work on.
#include "files/file_manager.h"

#include <array>
#include <string_view>

#include "common/error_codes.h"
#include "common/report.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_names.h"
#include "platform/pc.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t FileMenuLevel = 2;
constexpr int16_t FileMenuHelpTopic = 2, OpenHelpTopic = 3;

constexpr std::array<std::string_view, 7> FileMenuItems = {
    "<O>pen file ", "<C>opy file ", "<D>el file  ", "<R>en file  ",
    "<F>ile dir  ", "<N>ew Dir   ", "<M>ake Dir  ",
};

}  // namespace

void OpenFile() {
    Screen.HelpTopic = OpenHelpTopic;
    Files.FileAnswer = JobPath;
    Prompt(0, 6, 2, "File Name > ", Files.FileAnswer);
    if (Screen.LastKey == KeyEsc) return;
    if (Files.FileAnswer.empty()) DirectoryPick(true, Files.FileAnswer);
    if (Files.FileAnswer.empty()) return;
    // The name as typed is cut to what a job's path holds; how deep the
    // host folder lies does not count against it.
    const std::string typed = Files.FileAnswer.substr(0, JobPathLimit);
    // A name ending in a separator, or "/" alone, would make a job called
    // ".G1" in that folder: DOS refused it.
    if (NamesNoJob(typed)) {
        ReportError(InvalidFilename, "");
        return;
    }
    // The extension stays for OpenJob to take off.
    JobPath = pc::FExpand(typed);
}

void FileManager(int16_t top, int16_t left) {
    for (;;) {
        Screen.HelpTopic = FileMenuHelpTopic;
        Menu(FileMenuLevel, "", "<ESC>", top, left, static_cast<int16_t>(FileMenuItems.size()), FileMenuItems,
             Files.FileChoice);
        if (Screen.LastKey == KeyEsc) return;
        switch (Files.FileChoice) {
            case 1:
                OpenFile();
                Screen.LastKey = 0;
                return;
            case 2: CopyFiles(); break;
            case 3: DeleteFiles(); break;
            case 4: RenameFiles(); break;
            case 5: DirectoryPick(false, Files.FileAnswer); break;
            case 6: ChangeDirectory(); break;
            case 7: MakeDirectory(); break;
            default: break;
        }
    }
}
