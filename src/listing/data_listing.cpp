#include "listing/data_listing.h"

#include <algorithm>
#include <string>

#include "common/number_range.h"
#include "common/pascal_text.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "listing/page_heading.h"
#include "listing/listing_output.h"

namespace {

constexpr size_t ColumnWidth = 9;
constexpr int16_t FirstListedLine = 14;   // the page heading's lines and the paper's top margin

// Text followed by blanks up to the column width; a longer text is printed whole.
std::string Column(std::string text)
{
    if (text.size() < ColumnWidth) text.resize(ColumnWidth, ' ');
    return text;
}

void PrintLine(const std::string& text, int16_t& lineCount)
{
    ListText(text);
    PrinterNewLine(lineCount);
}

}  // namespace

void PrintTable(int16_t t, TextList H, int16_t count, int16_t& lineCount)
{
    if (t == ElementLoadTable) PrintLine("Load Case No " + StrInt(CurrentLoadCase, 0), lineCount);
    if (count <= 0) return;

    const auto heading = [&H](size_t i) { return i < H.size() ? std::string(H[i]) : std::string(); };
    const int rowNumbers = t <= PropertyTable ? 1 : 0;
    const int columns = Profile->TableColumns[static_cast<size_t>(t)];

    PrintLine(heading(0), lineCount);
    PrintLine(heading(1) + " " + StrInt(count, 0), lineCount);
    std::string line;
    for (int i = 2; i < 2 + rowNumbers + columns; ++i) line += Column(heading(static_cast<size_t>(i)));
    PrintLine(line, lineCount);

    TableRecord row;
    for (const int16_t r : Numbers(1, count)) {
        line.clear();
        if (rowNumbers == 1) line = Column(StrInt(r, 3));
        ClearRecord(row);
        ReadTableRecord(t, r, row);
        for (int c = 1; c <= columns; ++c) line += Column(CellText(row, c));
        PrintLine(line, lineCount);
    }
    PrinterNewLine(lineCount);
}

void PrintJobData()
{
    PrintPageHeading();
    int16_t lineCount = FirstListedLine;

    const auto& headings = Profile->TableHeadingBlock;
    PrintTable(CoordinateTable, headings[CoordinateTable], JobHeader.NodeCount, lineCount);
    PrintTable(ElementTable, headings[ElementTable], JobHeader.ElementCount, lineCount);
    PrintTable(PropertyTable, headings[PropertyTable], JobHeader.PropertyCount, lineCount);
    PrintTable(SupportTable, headings[SupportTable], JobHeader.SupportCount, lineCount);

    const int lastCase = std::min<int>(JobHeader.LoadCaseCount, LoadCaseLimit);
    for (int n = 2; n <= lastCase; ++n) {
        CurrentLoadCase = static_cast<int16_t>(n);
        OpenTableFile(ElementLoadTable, TableFileName(ElementLoadTable, CurrentLoadCase));
        PrintTable(ElementLoadTable, headings[ElementLoadTable],
                   JobHeader.ElementLoadCount[static_cast<size_t>(n)], lineCount);
        CloseTableFile(ElementLoadTable);
        OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, CurrentLoadCase));
        PrintTable(NodeLoadTable, headings[NodeLoadTable], JobHeader.NodeLoadCount[static_cast<size_t>(n)],
                   lineCount);
        CloseTableFile(NodeLoadTable);
    }

    // The paper stops where a page break would have left it.
    for (int i = lineCount; i < PageLength + 5; ++i) ListText("\r\n");
}
