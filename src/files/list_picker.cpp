/*
 * Shows the shared FileNames table in a window and turns key presses into the index of a name.
 * ListPicker sets up a Picker, then loops: highlight the current cell, read a key, remove the
 * highlight, move. The position is held as a row and a column, the index being 4 * row + column,
 * and firstRow is the list row at the top of the window. The names must be in the table before the
 * call.
 */
#include "files/list_picker.h"

#include <algorithm>

#include "common/program_globals.h"
#include "devices/display.h"
#include "screen/key_codes.h"
#include "screen/text.h"

FileNameTable FileNames;
const GlobalReset FileNamesReset{FileNames};

namespace {

constexpr int16_t PickerTop = 12;
constexpr int16_t PickerBottom = 23;
constexpr int16_t PickerWidth = 58;
constexpr int ShownRows = 10;
constexpr int Columns = 4;
constexpr int16_t ColumnStep = 14;

struct Picker {
    int16_t left = 0;
    int last = -1;   // index of the last name
    int rows = 0;    // index of the last row
    int row = 0, column = 0, firstRow = 0;

    std::string Name(int index) const
    {
        // Cells after the last name come back empty, so the callers can ask for a whole row.
        if (index < 0 || index > last || index >= FileNameCapacity) return std::string{};
        return FileNames.names[static_cast<size_t>(index)].substr(0, FileNameLength);
    }

    int16_t ScreenRow(int r) const { return static_cast<int16_t>(PickerTop + 1 + r - firstRow); }
    int16_t ScreenColumn(int c) const { return static_cast<int16_t>(left + 2 + ColumnStep * c); }

    void Draw() const
    {
        const int first = Columns * firstRow;
        // The second bound is the last cell of the last row: with 10 names (last 9, rows 2) cells
        // 0 to 11 are drawn, 10 and 11 blank.
        for (int n = 0; n < Columns * ShownRows && first + n <= Columns * rows + 3; ++n) {
            std::string name = Name(first + n);
            // Padding wipes out a longer name that stood in this cell before a scroll.
            name.resize(FileNameLength, ' ');
            WriteText(static_cast<int16_t>(PickerTop + 1 + n / Columns), ScreenColumn(n % Columns), Display.TextAttr,
                      name);
        }
    }

    void ShowSelection(uint8_t attribute) const
    {
        if (last < 0) return;
        WriteText(ScreenRow(row), ScreenColumn(column), attribute, Name(Columns * row + column));
    }

    void Move(uint8_t scan)
    {
        if (scan == ScanUp) --row;
        if (scan == ScanDown) ++row;
        if (scan == ScanLeft) --column;
        if (scan == ScanRight) ++column;
        // Up and Down stop at the edges here, before Left and Right wrap into a neighbouring row.
        row = std::clamp(row, 0, rows);
        if (column < 0) {
            if (row > 0) {
                --row;
                column = Columns - 1;
            } else {
                column = 0;
            }
        }
        if (column > Columns - 1) {
            ++row;
            column = 0;
        }
        // Clamped before the window moves: Right from the last name of a
        // full row would otherwise scroll to a row past the end, showing the
        // last row twice.
        if (Columns * row + column >= last) {
            // With last 9, Down from row 1, column 3 reaches index 11 and is brought back to row
            // 2, column 1.
            row = last / Columns;
            column = last % Columns;
        }
        // A move changes row by one at most, so scrolling by one row is enough.
        if (row - firstRow > ShownRows - 1) {
            ++firstRow;
            Draw();
        }
        if (row < firstRow) {
            firstRow = std::max(firstRow - 1, 0);
            Draw();
        }
    }
};

}  // namespace

void ListPicker(const std::string& title, int16_t lastIndex, int16_t& choice)
{
    Picker picker;
    picker.left = static_cast<int16_t>((Display.LastTextColumn - 54) / 2);
    picker.last = std::min<int>(lastIndex, FileNameCapacity - 1);
    picker.rows = std::max(picker.last, 0) / Columns;

    HideCursor();
    const uint8_t savedAttr = Display.TextAttr;
    Display.TextAttr = Display.MenuAttr;
    PushWindow(PickerTop, picker.left, PickerBottom, static_cast<int16_t>(picker.left + PickerWidth - 1), true);
    // A title of 20 characters starts at left + 18.
    WriteText(PickerTop, static_cast<int16_t>(picker.left + 28 - static_cast<int16_t>(title.size()) / 2),
              Display.TitleAttr, title);
    WriteText(PickerBottom, static_cast<int16_t>(picker.left + 22), Display.TitleAttr,
              std::string{"\x18\x19\x1A\x1B or <ESC>"});
    choice = -1;
    picker.Draw();

    for (;;) {
        picker.ShowSelection(Display.SelectAttr);
        ReadKey();
        if (Screen.LastKey == KeyEsc || Screen.LastKey == KeyEnter) {
            if (Screen.LastKey == KeyEnter && picker.last >= 0)
                choice = static_cast<int16_t>(Columns * picker.row + picker.column);
            break;
        }
        // The highlight goes before Move, which may change both row and firstRow.
        picker.ShowSelection(Display.TextAttr);
        // A zero means an extended key, whose scan code the next ReadKey delivers; other keys are
        // ignored.
        if (Screen.LastKey != 0) continue;
        ReadKey();
        picker.Move(Screen.LastKey);
    }
    PopWindow();
    Display.TextAttr = savedAttr;
}
