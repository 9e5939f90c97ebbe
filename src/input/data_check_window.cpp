#include "input/data_check_window.h"

#include <string>

#include "devices/display.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t WindowLeft = 2, WindowRight = 27;

}  // namespace

DataCheckResult CheckData(int16_t v, int16_t& choice)
{
    choice = DataCheckPassed;
    PushWindow(v, WindowLeft, static_cast<int16_t>(v + 6), WindowRight, true);
    WriteText(v, (WindowLeft + WindowRight) / 2 - 7, Display.MenuAttr, "Checking  data");
    const DataCheckResult result = CheckJobData();
    if (result.Passed) {
        std::string answer;
        Prompt(1, static_cast<int16_t>(v + 7), 2, "Data checked without errors - Press any key", answer);
    }
    PopWindow();
    choice = result.Choice;
    return result;
}
