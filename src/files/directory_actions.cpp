// "<N>ew Dir   " and "<M>ake Dir  ": the machine's current directory, which
// the lists and relative job names follow, and new directories.
#include "common/error_codes.h"
#include "common/report.h"
#include "files/file_manager.h"
#include "platform/pc.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t ChangeDirectoryHelpTopic = 12, MakeDirectoryHelpTopic = 11;

}  // namespace

void ChangeDirectory() {
    Screen.HelpTopic = ChangeDirectoryHelpTopic;
    std::string answer = Files.CurrentDirectory;
    Prompt(0, 11, 2, "New directory > ", answer);
    if (Screen.LastKey == KeyEsc || answer.empty()) return;
    // Expanded before the change: a relative answer names a directory seen
    // from where the user was.
    const std::string expanded = pc::FExpand(answer);
    if (pc::ChDir(answer) != pc::IoOk) {
        ReportError(DirectoryDoesNotExist, "");
        return;
    }
    Files.CurrentDirectory = expanded;
}

void MakeDirectory() {
    Screen.HelpTopic = MakeDirectoryHelpTopic;
    std::string answer;
    Prompt(0, 12, 2, "New directory > ", answer);
    if (Screen.LastKey == KeyEsc || answer.empty()) return;
    if (pc::MkDir(answer) != pc::IoOk) ReportError(DirectoryExists, "");
}
