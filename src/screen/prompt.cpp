// The one-line prompt window: a question with an input area, a one-key
// question, or a message left up for its caller.
#include <algorithm>

#include "devices/display.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int ShortAnswerRoom = 10;   // an answer under 8 characters gets 10 more cells

}  // namespace

void Prompt(int16_t mode, int16_t row, int16_t column, const std::string& text, std::string& answer)
{
    int w = static_cast<int>(answer.size() + text.size()) + 2;
    if (mode == 0 && w - static_cast<int>(text.size()) < ShortAnswerRoom)
        w += ShortAnswerRoom;
    // The window never leaves the grid: a long answer (a full path) scrolls
    // in its field instead.
    const int last = Display.LastTextColumn;
    if (column < 0) {
        w = std::min(w, last - 4);
        column = static_cast<int16_t>((last - w) / 2);
    } else {
        w = std::min(w, last - column - 2);
    }
    w = std::max(w, 1);
    const std::string shown = text.substr(0, static_cast<size_t>(w + 1));

    const uint8_t savedText = Display.TextAttr;
    Display.TextAttr = Display.MenuAttr;
    PushWindow(row, column, static_cast<int16_t>(row + 2), static_cast<int16_t>(column + w + 2), true);
    WriteText(static_cast<int16_t>(row + 1), static_cast<int16_t>(column + 1), Display.MenuAttr, shown);

    if (mode == 0) {
        const int width = std::max(1, w - static_cast<int>(shown.size()) - 2);
        EditField(0, answer, static_cast<int16_t>(row + 1), static_cast<int16_t>(column + shown.size() + 1),
                  static_cast<int16_t>(width));
    } else if (mode == 1) {
        HideCursor();
        ReadKey();
        Screen.AnswerExtended = Screen.LastKey == 0;
        if (Screen.AnswerExtended) {
            ReadKey();
            if (Screen.LastKey == ScanF1) {
                ShowHelp(Screen.HelpTopic);
                // The answer is the key the user gave, not the one that
                // closed the help.
                Screen.LastKey = ScanF1;
            }
        }
        answer = std::string(1, static_cast<char>(Screen.LastKey));
    }

    Display.TextAttr = savedText;
    if (mode == 0 || mode == 1)
        PopWindow();
}
