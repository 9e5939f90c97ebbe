/*
 * Connects the report interface to the screen and the printer. AnswerReportsOnScreen installs the
 * handlers in Report and Listing, so it has to run before reports can reach them. Each progress
 * call then looks up a fixed row and label and writes into the window on top of the stack, which
 * must already be open.
 */
#include "screen/report_answers.h"

#include <array>
#include <string>
#include <string_view>

#include "common/pascal_text.h"
#include "devices/bios_services.h"
#include "devices/display.h"
#include "listing/listing_output.h"
#include "screen/error_box.h"
#include "screen/text.h"

namespace {

struct ProgressLine {
    int16_t row;   // below the window's top frame
    std::string_view text;
};

// By ProgressStep.
constexpr auto ProgressLines = std::to_array<ProgressLine>({
    {1, "Element nodes..."},
    {2, "Element lengths..."},
    {3, "Property values..."},
    {4, "Boundary conditions..."},
    {5, "Loads..."},
    {1, "Opening files                    >"},
    {2, "Ordering elements for solution   >"},
    {3, "Forward elimination of Element   >"},
    {4, "Back substitution for Element    >"},
    {5, "Closing files                    >"},
});

constexpr int16_t ItemColumn = 38;   // from the window's left frame

}  // namespace

// Step index 7 has table row 3, so in a window with top 6 it goes to row 9. Item 0 writes the
// label; another value writes only the number and leaves the label standing.
void ShowProgressLine(ProgressStep step, int16_t item)
{
    const size_t index = static_cast<size_t>(step);
    if (index >= ProgressLines.size())
        return;
    const ProgressLine& line = ProgressLines[index];
    const WindowRecord& w = Screen.WindowStack[static_cast<size_t>(Screen.WindowDepth)];
    const int16_t row = static_cast<int16_t>(w.top + line.row);
    if (item == 0)
        WriteText(row, static_cast<int16_t>(w.left + 1), Display.TextAttr, std::string(line.text));
    else
        WriteText(row, static_cast<int16_t>(w.left + ItemColumn), Display.TextAttr, StrInt(item, 3));
}

void AnswerReportsOnScreen()
{
    Report = Reporter{ShowErrorBox, ShowProgressLine};
    Listing = ListingOutput{PrintText};
}
