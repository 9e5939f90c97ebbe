#include "input/table_editor.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/error_codes.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "devices/display.h"
#include "input/steel_sections.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "screen/help_viewer.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t CellWidth = 8;

// Pads text with blanks, or cuts it, to exactly width characters.
std::string Fitted(std::string text, size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string Decimal(int n) { return StrInt(n, 0); }

// The working state of one EditTable call.
struct TableEditor {
    int16_t t = 0;
    int16_t T = 0, L = 0, B = 0, R = 0;
    TextList H;
    int16_t* N = nullptr;

    int16_t top = 0, bottom = 0, left = 0, right = 0;
    int16_t V = 0;            // columns the window shows, the row number's included
    int16_t RowNumbers = 0;   // 1 when the row number is shown (and not stored)
    int16_t K = 0;            // stored columns
    int16_t Row = 0, Col = 0;
    int16_t FirstRow = 0, LastRow = 0, FirstCol = 0, LastCol = 0;
    int16_t DataRow0 = 0;
    TableRecord buffer;
    TableRecord above;

    int16_t ColumnX(int k) const { return static_cast<int16_t>(left + CellWidth * k); }
    int16_t RowsShown() const { return static_cast<int16_t>(bottom - top - 3); }
    int16_t ScreenRow() const { return static_cast<int16_t>(DataRow0 + Row - FirstRow); }
    std::string_view Heading(size_t index) const { return index < H.size() ? H[index] : std::string_view{}; }

    void Start();
    void WriteCount() const;
    void DrawHeadings() const;
    void DrawRows();
    void DrawRowCells(int16_t screenRow, const TableRecord& row) const;
    void CursorDown();
    void CursorUp();
    void CursorRight();
    void CursorLeft();
    void ScrollToFirstColumns();
    void Page(int d);
    bool RowAllowed();
    void InsertRow();
    void RemoveRow();
    void StoreCell(const std::string& text);
    bool MarkEdited() const;
};

void TableEditor::Start()
{
    top = static_cast<int16_t>(T + 1);
    bottom = static_cast<int16_t>(B - 1);
    left = static_cast<int16_t>(L + 1);
    right = static_cast<int16_t>(R - 1);
    V = static_cast<int16_t>((R - L - 1) / CellWidth);
    RowNumbers = t <= PropertyTable ? 1 : 0;
    K = Profile != nullptr && t >= 0 && t < TableKindCount ? Profile->TableColumns[static_cast<size_t>(t)] : 0;
    DataRow0 = static_cast<int16_t>(top + 2);

    if (t != ElementLoadTable && t != NodeLoadTable) PushWindow(T, L, B, R, true);

    const uint8_t title = Display.TitleAttr;
    WriteText(B, static_cast<int16_t>((L + R - 5) / 2), title, "<ESC>");
    const std::string_view name = Heading(0);
    WriteText(T, static_cast<int16_t>((L + R + 1 - static_cast<int>(name.size())) / 2), title, std::string(name));
    const std::string_view label = Heading(1);
    WriteText(top, static_cast<int16_t>((L + R - 2 - static_cast<int>(label.size())) / 2), title, std::string(label));
    if (t == ElementLoadTable || t == NodeLoadTable) {
        WriteText(bottom, left, title, "Load Case > " + StrInt(CurrentLoadCase, 2) + "     ");
        WriteText(bottom, static_cast<int16_t>(right - 13), title, "No of Cases=" + StrInt(JobHeader.LoadCaseCount, 2));
    }

    LastCol = static_cast<int16_t>(K > V - RowNumbers ? V - RowNumbers - 1 : K - 1);
    FirstCol = 0;
    Row = Col = FirstRow = 0;
    LastRow = RowsShown();

    DrawHeadings();
    if (*N > 0) {
        DrawRows();
    } else {
        ClearRecord(buffer);
        WriteTableRecord(t, 0, buffer);
    }
}

void TableEditor::WriteCount() const
{
    const int label = static_cast<int>(Heading(1).size());
    WriteText(top, static_cast<int16_t>((L + R - 2 + label) / 2), Display.TitleAttr, StrInt(*N, 3));
}

void TableEditor::DrawHeadings() const
{
    const int16_t row = static_cast<int16_t>(top + 1);
    WriteText(row, left, Display.TitleAttr, std::string(static_cast<size_t>(right - left + 1), ' '));
    if (RowNumbers == 1) WriteText(row, ColumnX(0), Display.TitleAttr, std::string(Heading(2)));
    for (int j = FirstCol; j <= LastCol; ++j)
        WriteText(row, ColumnX(j - FirstCol + RowNumbers), Display.TitleAttr,
                  std::string(Heading(static_cast<size_t>(2 + RowNumbers + j))));
}

void TableEditor::DrawRowCells(int16_t screenRow, const TableRecord& row) const
{
    for (int j = FirstCol; j <= LastCol; ++j)
        WriteText(screenRow, ColumnX(j - FirstCol + RowNumbers), Display.TextAttr,
                  Fitted(CellText(row, j + 1), CellWidth));
}

void TableEditor::DrawRows()
{
    for (int r = FirstRow; r <= LastRow; ++r) {
        const int16_t screenRow = static_cast<int16_t>(DataRow0 + r - FirstRow);
        if (r < *N) {
            if (RowNumbers == 1) WriteText(screenRow, ColumnX(0), Display.TextAttr, Decimal(r + 1) + " ");
            ReadTableRecord(t, r + 1, buffer);
            DrawRowCells(screenRow, buffer);
        } else {
            ClearBox(screenRow, left, static_cast<int16_t>(bottom - 1), right, Display.TextAttr);
            break;
        }
    }
}

void TableEditor::CursorDown()
{
    if (Row >= *N) return;
    ++Row;
    if (Row > LastRow) {
        ++FirstRow;
        ++LastRow;
        DrawRows();
    }
}

void TableEditor::CursorUp()
{
    if (Row <= 0) return;
    --Row;
    if (Row < FirstRow) {
        --FirstRow;
        --LastRow;
        DrawRows();
    }
}

void TableEditor::ScrollToFirstColumns()
{
    if (FirstCol == 0) return;
    FirstCol = 0;
    LastCol = static_cast<int16_t>(V - RowNumbers - 1);
    DrawHeadings();
    DrawRows();
}

void TableEditor::CursorRight()
{
    if (Row >= *N) {
        // A new row is entered from its first column, and that column must
        // be on the screen for the cursor to stand in it.
        Col = 0;
        ScrollToFirstColumns();
        return;
    }
    if (Col < K - 1) {
        ++Col;
        if (Col > LastCol) {
            ++FirstCol;
            ++LastCol;
            DrawHeadings();
            DrawRows();
        }
        return;
    }
    Col = 0;
    ScrollToFirstColumns();
    CursorDown();
}

void TableEditor::CursorLeft()
{
    if (Col > 0) {
        --Col;
        if (Col < FirstCol) {
            --FirstCol;
            --LastCol;
            DrawHeadings();
            DrawRows();
        }
        return;
    }
    if (Row == 0) return;
    Col = static_cast<int16_t>(K - 1);
    if (Col > LastCol) {
        FirstCol = static_cast<int16_t>(Col + RowNumbers + 1 - V);
        LastCol = Col;
        DrawHeadings();
        DrawRows();
    }
    CursorUp();
}

void TableEditor::Page(int d)
{
    Row = static_cast<int16_t>(std::max(0, std::min(Row + d, *N - 1)));
    FirstRow = Row;
    LastRow = static_cast<int16_t>(Row + RowsShown());
    DrawRows();
}

// Whether a flag changed: the first edit after a check or an analysis.
bool TableEditor::MarkEdited() const
{
    const bool changed = JobHeader.InputUnchanged != 0 || JobHeader.ResultsValid != 0;
    JobHeader.InputUnchanged = 0;
    JobHeader.ResultsValid = 0;
    return changed;
}

// A row beyond the table's capacity is refused here, before anything is
// written, so that no point or element table of the program can overrun.
bool TableEditor::RowAllowed()
{
    const int16_t limit = TableRowLimit(t);
    if (*N < limit) return true;
    std::string what = t == CoordinateTable ? "Nodes" : t == ElementTable ? "Elements" : "Rows";
    ReportError(DataError, "Max " + what + " = " + Decimal(limit));
    return false;
}

void TableEditor::InsertRow()
{
    if (!RowAllowed()) return;
    ++*N;
    int32_t records = 0;
    ReportError(pc::FileSize(JobFiles.Table[static_cast<size_t>(t)], records), "");
    TableRecord moved;
    for (int32_t i = records - 1; i >= Row + 1; --i) {
        ReadTableRecord(t, i, moved);
        WriteTableRecord(t, i + 1, moved);
    }
    ClearRecord(buffer);
    WriteTableRecord(t, Row + 1, buffer);
    MarkEdited();
    KeepJobHeader();
    DrawRows();
}

void TableEditor::RemoveRow()
{
    if (Row + 1 > *N) return;
    --*N;
    pc::DosFile& file = JobFiles.Table[static_cast<size_t>(t)];
    int32_t records = 0;
    ReportError(pc::FileSize(file, records), "");
    TableRecord moved;
    for (int32_t i = Row + 2; i <= records - 1; ++i) {
        ReadTableRecord(t, i, moved);
        WriteTableRecord(t, i - 1, moved);
    }
    if (records > Row + 1) {
        int16_t code = pc::FileSeek(file, records - 1);
        if (code == pc::IoOk) code = pc::FileTruncate(file);
        ReportError(code, "");
    }
    MarkEdited();
    KeepJobHeader();
    DrawRows();
}

void TableEditor::StoreCell(const std::string& text)
{
    if (Row + 1 > *N && !RowAllowed()) return;
    const int16_t rows = *N;
    const bool flagsChanged = MarkEdited();
    SetCellText(buffer, Col + 1, text);
    if (RowNumbers == 1) WriteText(ScreenRow(), ColumnX(0), Display.TextAttr, Decimal(Row + 1) + "  ");
    if (t == PropertyTable && text[0] == '\\') {
        std::string cellText = text;
        RunSectionCommand(text, buffer, cellText);
        if (Screen.LastKey != KeyEsc) {
            Col = static_cast<int16_t>(K - 1);
            Screen.LastKey = KeyEnter;
            DrawRowCells(ScreenRow(), buffer);
        }
    }
    if (text == "/" && Row > 0) {
        ReadTableRecord(t, Row, above);
        SetCellText(buffer, Col + 1, CellText(above, Col + 1));
    }
    WriteTableRecord(t, Row + 1, buffer);
    if (Row + 1 > *N) *N = static_cast<int16_t>(Row + 1);
    if (flagsChanged || *N != rows) KeepJobHeader();
    // The cell shows what was stored (the copied text after "/"), and only
    // while its column is in the window.
    if (Col >= FirstCol && Col <= LastCol)
        WriteText(ScreenRow(), ColumnX(Col - FirstCol + RowNumbers), Display.TextAttr,
                  Fitted(CellText(buffer, Col + 1), CellWidth));
}

uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

int16_t TableRowLimit(int16_t t)
{
    if (t == CoordinateTable) return NodeLimit();
    if (t == ElementTable) return ElementLimit;
    return std::numeric_limits<int16_t>::max();
}

void EditTable(int16_t t, int16_t T, int16_t L, int16_t B, int16_t R, TextList H, int16_t& N)
{
    TableEditor editor;
    editor.t = t;
    editor.T = T;
    editor.L = L;
    editor.B = B;
    editor.R = R;
    editor.H = H;
    editor.N = &N;
    editor.Start();

    for (;;) {
        editor.WriteCount();
        std::string text;
        if (editor.Row + 1 <= N) {
            ReadTableRecord(t, editor.Row + 1, editor.buffer);
            text = CellText(editor.buffer, editor.Col + 1);
        }
        EditField(1, text, editor.ScreenRow(), editor.ColumnX(editor.Col - editor.FirstCol + editor.RowNumbers),
                  CellWidth);

        if (Screen.LastKey == 0) {
            ReadKey();
            switch (Screen.LastKey) {
            case ScanF1: ShowHelp(Screen.HelpTopic); break;
            case ScanUp: editor.CursorUp(); break;
            case ScanDown: editor.CursorDown(); break;
            case ScanLeft: editor.CursorLeft(); break;
            case ScanRight: editor.CursorRight(); break;
            case ScanPgUp: editor.Page(-editor.RowsShown()); break;
            case ScanPgDn: editor.Page(editor.RowsShown() + 1); break;
            default: break;
            }
            continue;
        }

        switch (UpperCase(Screen.LastKey)) {
        case KeyEsc:
        case 'N':
        case 'P':
        case 'T':
        case 'O': KeepJobHeader(); return;
        case 'I': editor.InsertRow(); break;
        case 'R': editor.RemoveRow(); break;
        case 'A': editor.Page(-editor.RowsShown()); break;
        case 'G': editor.Page(editor.RowsShown() + 1); break;
        default:
            if (!text.empty()) editor.StoreCell(text);
            break;
        }
        if (Screen.LastKey == KeyEnter) editor.CursorRight();
    }
}
