/*
 * ShowResultTables opens a window and loops: it draws the current table, reads a key and changes
 * the table kind or the view. The key handling moves the view without checking limits;
 * DrawResultGrid brings it back into range on the next pass. Each table's drawing function
 * therefore sets the data column, calls the grid and only then writes the row labels, which depend
 * on the corrected first row. The values come from the shared Results arrays.
 */
#include "results/result_tables.h"

#include <algorithm>
#include <string>

#include "combine/combination_state.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "devices/display.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/text.h"

namespace {

constexpr int16_t ShownRows = 14, ShownColumns = 4, ColumnWidth = 12;
constexpr int16_t WindowLeft = 2, WindowRight = 66;
constexpr int16_t NodeLabelWidth = 5, ElementLabelWidth = 15;
constexpr int16_t NodeLabelRoom = 4;   // from the node label to the first data column
constexpr int16_t TableDisplacements = 1, TableForces = 2, TableReactions = 3;

// Both window heights hold exactly the 14 rows. With the top at 8, the headings stand on row 9,
// the data on 10 to 23 and the lower border on 24.
int16_t WindowTop() { return Display.DisplayKind == DisplayCga ? int16_t{8} : int16_t{13}; }
int16_t WindowBottom() { return Display.DisplayKind == DisplayCga ? int16_t{24} : int16_t{29}; }

// Text centred on a border row of the window, cut to fit between its corners.
void BorderText(int16_t row, std::string text, uint8_t attribute)
{
    const int room = WindowRight - WindowLeft - 1;
    if (static_cast<int>(text.size()) > room) text.resize(static_cast<size_t>(room));
    // A text that fills all 63 places would be centred at (2 + 66 - 63) / 2 = 2, on the corner
    // itself; the maximum moves it to column 3.
    const int column = std::max<int>(WindowLeft + 1, (WindowLeft + WindowRight - static_cast<int>(text.size())) / 2);
    WriteText(row, static_cast<int16_t>(column), attribute, text);
}

// The rows the labels are written for: from the first shown row, at most
// 14, none beyond the table.
template <typename Label>
void WriteLabels(const ResultTableView& view, int16_t rows, Label label)
{
    // The screen row is worked out as in DrawResultGrid, so labels and values stay level. An empty
    // table writes no labels.
    for (int16_t i = view.firstRow, written = 0; written < ShownRows && i <= rows; ++i, ++written)
        label(static_cast<int16_t>(view.top + 2 + i - view.firstRow), i);
}

void DrawDisplacements(ResultTableView& view)
{
    // The first value column comes to 13, so the labels start at 9 and have four places.
    view.firstColumn = FirstDataColumn(WindowLeft, WindowRight, NodeLabelWidth);
    DrawResultGrid(view, JobHeader.NodeCount, Profile->DofPerNode, Profile->DisplacementHeadings, Results.NodeResults);
    const auto column = static_cast<int16_t>(view.firstColumn - NodeLabelRoom);
    WriteText(static_cast<int16_t>(view.top + 1), column, Display.TextAttr, "Node");
    WriteLabels(view, JobHeader.NodeCount,
                [&](int16_t row, int16_t node) { WriteText(row, column, Display.TextAttr, StrInt(node, 3)); });
}

void DrawForces(ResultTableView& view)
{
    // The wider labels put the first value column at 18. Four columns of 12 then end at 65, just
    // inside the right border, and the label of 11 characters starts at column 4.
    view.firstColumn = FirstDataColumn(WindowLeft, WindowRight, ElementLabelWidth);
    DrawResultGrid(view, JobHeader.ElementCount, ElementForces, Profile->ForceHeadings, Results.ElementResults);
    const auto column = static_cast<int16_t>(view.firstColumn - ElementLabelWidth + 1);
    WriteText(static_cast<int16_t>(view.top + 1), column, Display.TextAttr, "Elem n1  n2");
    WriteLabels(view, JobHeader.ElementCount, [&](int16_t row, int16_t element) {
        // The end nodes are taken from shared element data, so each element has to be read before
        // its label is put together.
        ReadElement(element);
        WriteText(row, column, Display.TextAttr,
                  StrInt(element, 3) + " " + StrInt(ElementEndNodes[1], 3) + " " + StrInt(ElementEndNodes[2], 3));
    });
}

void DrawReactions(ResultTableView& view)
{
    view.firstColumn = FirstDataColumn(WindowLeft, WindowRight, NodeLabelWidth);
    // DofPerNode gives the column count; it equals ForcesPerEnd in all five profiles, so the
    // reaction headings fit. The rows are supports, not nodes, which is why the label has to be
    // looked up in the support table.
    DrawResultGrid(view, JobHeader.SupportCount, Profile->DofPerNode, Profile->ReactionHeadings,
                   Results.SupportResults);
    const auto column = static_cast<int16_t>(view.firstColumn - NodeLabelRoom);
    WriteText(static_cast<int16_t>(view.top + 1), column, Display.TextAttr, "Node");
    WriteLabels(view, JobHeader.SupportCount, [&](int16_t row, int16_t support) {
        TableRecord record;
        ClearRecord(record);
        ReadTableRecord(SupportTable, support, record);
        // The node text is shown as stored; the field is cleared first so
        // that a shorter text never shows the end of a longer one, and a
        // text too long for it stops short of the values.
        std::string text = CellText(record, 1);
        text.resize(static_cast<size_t>(NodeLabelRoom), ' ');
        WriteText(row, column, Display.TextAttr, text);
    });
}

void DrawTable(int16_t kind, ResultTableView& view)
{
    switch (kind) {
    case TableDisplacements: DrawDisplacements(view); break;
    case TableForces: DrawForces(view); break;
    default: DrawReactions(view); break;
    }
}

}  // namespace

int16_t FirstDataColumn(int16_t left, int16_t right, int16_t labelWidth)
{
    // Half of what whole columns leave over goes to the left. From 2 to 66 with labels of 5, 59
    // places leave 11 over, so the result is 2 + 5 + 5 + 1 = 13.
    return static_cast<int16_t>(left + labelWidth + ((right - left - labelWidth) % ColumnWidth) / 2 + 1);
}

void DrawResultGrid(ResultTableView& view, int16_t rows, int16_t columns, TextList headings,
                    const std::vector<double>& data)
{
    // With 20 rows the last possible first row is 7, so Page Down from row 1 asks for 15 and gets
    // 7. A table of 14 rows or fewer does not scroll.
    if (rows > ShownRows)
        view.firstRow = std::min<int16_t>(view.firstRow, static_cast<int16_t>(rows - ShownRows + 1));
    else
        view.firstRow = 1;
    // Catches moves above the top: Page Up from row 1 gives -13, which becomes 1.
    view.firstRow = std::max<int16_t>(view.firstRow, 1);
    const int16_t lastRow = std::min<int16_t>(static_cast<int16_t>(view.firstRow + ShownRows - 1), rows);

    if (columns <= ShownColumns) {
        view.firstDataColumn = 1;
    } else if (view.firstDataColumn > columns - ShownColumns + 1) {
        // With 12 columns the last start is 9, so a step to 10 goes back to 9, which is already on
        // the screen. One step back is enough because the keys move by one and a new table starts
        // at 1; a larger jump would need a real limit. The rows are put in range before this
        // return, since the labels are still written after it.
        --view.firstDataColumn;
        return;
    }
    // Left from the first column gives 0, which is brought back to 1.
    view.firstDataColumn = std::max<int16_t>(view.firstDataColumn, 1);
    const int16_t lastColumn =
        std::min<int16_t>(static_cast<int16_t>(view.firstDataColumn + ShownColumns - 1), columns);

    for (const int16_t i : Numbers(view.firstDataColumn, lastColumn)) {
        const auto column = static_cast<int16_t>(view.firstColumn + ColumnWidth * (i - view.firstDataColumn));
        const auto h = static_cast<size_t>(i - 1);
        WriteText(static_cast<int16_t>(view.top + 1), column, Display.TextAttr,
                  "     " + (h < headings.size() ? std::string(headings[h]) : std::string()));
        for (const int16_t j : Numbers(view.firstRow, lastRow)) {
            // With 6 columns, row 2 and column 3 give 6 * 1 + 3 = 9. An index past the end of the
            // data shows as 0 instead of reading outside it.
            const auto at = static_cast<size_t>(columns) * static_cast<size_t>(j - 1) + static_cast<size_t>(i);
            const double value = at < data.size() ? data[at] : 0.0;
            WriteText(static_cast<int16_t>(view.top + 2 + j - view.firstRow), column, Display.TextAttr,
                      StrFixed(value, 11, 4));
        }
    }
}

void ShowResultTables()
{
    const int16_t top = WindowTop();
    PushWindow(top, WindowLeft, WindowBottom(), WindowRight, true);
    // The border texts overwrite the frame, so they follow PushWindow. The title shows combination
    // 1 only.
    BorderText(top, "Load Case > " + Combinations.CombinationText[1], Display.TitleAttr);
    BorderText(WindowBottom(), "<ESC>", Display.TitleAttr);

    int16_t kind = TableDisplacements;
    ResultTableView view;
    view.top = top;
    for (;;) {
        DrawTable(kind, view);
        ReadKey();
        if (Screen.LastKey == KeyEsc) {
            PopWindow();
            return;
        }
        // A zero announces an extended key, whose scan code the second ReadKey fetches. Other
        // ordinary keys just redraw the table.
        if (Screen.LastKey != 0) continue;
        ReadKey();
        int16_t nextKind = kind;
        switch (Screen.LastKey) {
        case ScanF1: ShowHelp(Screen.HelpTopic); break;
        case ScanUp: --view.firstRow; break;
        case ScanDown: ++view.firstRow; break;
        case ScanPgUp: view.firstRow = static_cast<int16_t>(view.firstRow - ShownRows); break;
        case ScanPgDn: view.firstRow = static_cast<int16_t>(view.firstRow + ShownRows); break;
        case ScanLeft: --view.firstDataColumn; break;
        case ScanRight: ++view.firstDataColumn; break;
        // The tables go round in a circle: after reactions come displacements, and the other way
        // with Ctrl-PgUp.
        case ScanCtrlPgDn: nextKind = kind == TableReactions ? TableDisplacements : static_cast<int16_t>(kind + 1); break;
        case ScanCtrlPgUp: nextKind = kind == TableDisplacements ? TableReactions : static_cast<int16_t>(kind - 1); break;
        default: break;
        }
        // Tables differ in label width and number of columns, so the old text must be cleared or
        // parts of it would remain. Scrolling within a table fills the same places again and needs
        // no clearing.
        if (nextKind != kind) {
            kind = nextKind;
            view.firstRow = 1;
            view.firstDataColumn = 1;
            ClearWindowInterior();
        }
    }
}
