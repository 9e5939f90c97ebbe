// The list of the jobs in the current directory: every file that matches the
// mask, in the picker, or a message when there is none.
#include <algorithm>

#include "devices/display.h"
#include "files/file_manager.h"
#include "files/list_picker.h"
#include "platform/pc.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t DirectoryHelpTopic = 9;
constexpr int16_t MessageRow = 12;
constexpr size_t TitleRoom = 54;  // inside the picker's top border

}  // namespace

std::string EndThatFits(const std::string& text, size_t width) {
    return text.size() <= width ? text : text.substr(text.size() - width);
}

void DirectoryPick(bool pick, std::string& name) {
    Screen.HelpTopic = DirectoryHelpTopic;
    FileNames.Clear();
    pc::SearchRec search;
    int16_t code = pc::FindFirst(Files.FileMask, pc::AttrArchive, search);
    if (code != pc::IoOk) {
        // The prompt shows as much as the screen holds; the directory's end
        // is the part worth seeing.
        const size_t room = static_cast<size_t>(std::max(Display.LastTextColumn - 3, 1));
        Files.FileAnswer.clear();
        Prompt(1, MessageRow, -1,
               EndThatFits("No " + Files.FileMask + " files in directory " + Files.CurrentDirectory, room),
               Files.FileAnswer);
        name.clear();
        return;
    }
    // The names are kept whole: the picker shows what fits, and the name
    // picked must open the file.
    int16_t last = -1;
    while (code == pc::IoOk && last < FileNameCapacity - 1) {
        FileNames.names[static_cast<size_t>(++last)] = search.name;
        code = pc::FindNext(search);
    }
    int16_t choice = -1;
    ListPicker(EndThatFits("Directory of " + Files.CurrentDirectory, TitleRoom), last, choice);
    if (pick && choice >= 0) name = FileNames.names[static_cast<size_t>(choice)];
}
