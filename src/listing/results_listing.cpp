/*
 * Turns the flat Results arrays into three tables, each with a title, a heading line and one row
 * per node, element or support. PrintResultsListing builds each row as a string and sends it
 * through PrintLine, which hands the line counter to PrinterNewLine so that page breaks fall in
 * step with the paper. DofPerNode and ElementForces set the number of value columns.
 */
#include "listing/results_listing.h"

#include <string>
#include <vector>

#include "combine/combination_state.h"
#include "common/pascal_text.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"
#include "listing/page_heading.h"
#include "listing/listing_output.h"

namespace {

constexpr int16_t FirstListedLine = 12;   // the page heading's lines and the paper's top margin
constexpr size_t NodeTextWidth = 3;

// The text must hold no line end of its own, or the counter would fall behind the paper.
void PrintLine(const std::string& text, int16_t& lineCount)
{
    ListText(text);
    PrinterNewLine(lineCount);
}

std::string Blanks(size_t count) { return std::string(count, ' '); }

// Headings as the listing heads its columns: each followed by its blanks,
// the last one too unless lastBare.
std::string HeadingLine(const std::string& label, TextList headings, int count, size_t blanks, bool lastBare)
{
    std::string line = label;
    for (int i = 1; i <= count; ++i) {
        const auto h = static_cast<size_t>(i - 1);
        // A heading missing from the list prints as empty text but keeps its blanks.
        line += h < headings.size() ? std::string(headings[h]) : std::string();
        if (!(lastBare && i == count)) line += Blanks(blanks);
    }
    return line;
}

// Values at[width * (row - 1) + 1 ..] of data, each as Str(v:w:decimals) and a blank.
std::string Values(const std::vector<double>& data, int row, int width, int w, int decimals)
{
    std::string line;
    for (int q = 1; q <= width; ++q) {
        // Index 0 is never used: with width 3, row 2 takes data[4] to data[6]. An index past the
        // end prints as 0.
        const auto at = static_cast<size_t>(width) * static_cast<size_t>(row - 1) + static_cast<size_t>(q);
        line += StrFixed(at < data.size() ? data[at] : 0.0, w, decimals) + " ";
    }
    return line;
}

}  // namespace

void PrintResultsListing()
{
    const int d = Profile->DofPerNode, f = ElementForces;
    PrintPageHeading();
    int16_t n = FirstListedLine;

    PrintLine("Load Case > " + Combinations.CombinationText[1], n);
    PrintLine("DISPLACEMENTS", n);
    PrintLine(HeadingLine("Node       ", Profile->DisplacementHeadings, d, 10, false), n);
    for (int j = 1; j <= JobHeader.NodeCount; ++j)
        PrintLine(StrInt(j, 3) + "  " + Values(Results.NodeResults, j, d, 11, 4), n);

    PrintLine("STRESSES", n);
    PrintLine(HeadingLine("Elem n1  n2      ", Profile->ForceHeadings, f, 7, true), n);
    for (int k = 1; k <= JobHeader.ElementCount; ++k) {
        // Must come before the row is built, which takes the end nodes from the shared
        // ElementEndNodes.
        ReadElement(static_cast<int16_t>(k));
        PrintLine(StrInt(k, 3) + " " + StrInt(ElementEndNodes[1], 3) + " " + StrInt(ElementEndNodes[2], 3) + " " +
                      Values(Results.ElementResults, k, f, 9, 2),
                  n);
    }

    PrintLine("REACTIONS", n);
    PrintLine(HeadingLine("Node       ", Profile->ReactionHeadings, d, 8, false), n);
    TableRecord record;
    for (int j = 1; j <= JobHeader.SupportCount; ++j) {
        ClearRecord(record);
        ReadTableRecord(SupportTable, j, record);
        const std::string node = CellText(record, 1);
        // Right-aligns the node text like the numbers of the other tables: "7" gets two blanks,
        // longer text is printed whole.
        const std::string lead = node.size() < NodeTextWidth ? Blanks(NodeTextWidth - node.size()) : std::string();
        // The values go by the support's place j in the table, not by its node number.
        PrintLine(lead + node + "  " + Values(Results.SupportResults, j, d, 9, 2), n);
    }

    // The paper stops where a page break would have left it.
    for (int i = n; i < PageLength + 5; ++i) ListText("\r\n");
}
