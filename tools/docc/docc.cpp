// docc SOURCE OUTPUT
//
// Builds the manual file VARDO.DOC of fixed 59-byte records from its
// Markdown source, which is also read as it stands in the repository. Each
// source line is one line of the manual, so the writer sees the pages as the
// viewer shows them. On the way the Markdown-only marks are dropped: code
// fence lines vanish, the "#" of a heading and its blank go, and backticks
// outside fenced blocks are removed. What is left must fit the 56 columns
// the viewer shows; a wider line is refused with its line number.
//
// The viewer numbers its last line 1042 counting from the text area's top
// row, so a 25-row screen (top row 12) shows records 0 to 1030 and a 43-row
// screen (top row 30) only records 0 to 1012. All text must therefore end
// by record 1012; the file is padded with blank records to 1031 so that no
// screen reads past its end.
#include "screen/help_viewer.h"
#include "shared/cp437_source.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int SmallestTopRow = 12;   // 25-row grid
constexpr int LargestTopRow = 30;    // 43-row grid
constexpr int RecordCount = ManualLastLine - SmallestTopRow + 1;
constexpr int TextRecords = ManualLastLine - LargestTopRow + 1;

bool IsFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// A heading's "#" marks and the blank after them.
std::string WithoutHeadingMarks(const std::string& line)
{
    size_t marks = line.find_first_not_of('#');
    if (marks == 0 || marks == std::string::npos || line[marks] != ' ')
        return line;
    return line.substr(marks + 1);
}

std::string WithoutBackticks(std::string line)
{
    std::erase(line, '`');
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: docc SOURCE OUTPUT\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "docc: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<std::string> lines;
    int errors = 0;
    bool fenced = false;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (IsFence(raw)) {
            fenced = !fenced;
            continue;
        }
        const std::string shown = fenced ? raw : WithoutBackticks(WithoutHeadingMarks(raw));
        std::string text;
        if (!Utf8ToCp437(shown, text)) {
            std::cerr << argv[1] << ":" << number << ": character outside the manual's alphabet\n";
            ++errors;
        } else if (text.size() > ManualShownBytes) {
            std::cerr << argv[1] << ":" << number << ": line is " << text.size()
                      << " columns wide, the viewer shows " << ManualShownBytes << "\n";
            ++errors;
        }
        lines.push_back(text);
    }
    if (fenced) {
        std::cerr << argv[1] << ": a fenced block is not closed\n";
        ++errors;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (static_cast<int>(lines.size()) > TextRecords) {
        std::cerr << argv[1] << ": the manual has " << lines.size() << " lines; a 43-row screen shows "
                  << TextRecords << "\n";
        ++errors;
    }
    if (errors != 0)
        return 1;

    lines.resize(RecordCount);
    std::ostringstream records;
    for (std::string& line : lines) {
        line.resize(ManualShownBytes, ' ');
        records << line << " \r\n";   // the three bytes the viewer does not show
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << records.str();
    if (!out) {
        std::cerr << "docc: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
