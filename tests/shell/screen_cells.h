// Reading the emulated screen cell by cell in tests: the headless screen text
// is UTF-8, so columns are counted in characters, not bytes.
#pragma once

#include <string>
#include <vector>

#include "host/headless/screen_text.h"

namespace test {

// The characters of one UTF-8 screen line, one per cell.
inline std::u32string Utf8Cells(const std::string& line)
{
    std::u32string cells;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < line.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(line[i + static_cast<size_t>(k)]) & 0x3F);
        cells.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return cells;
}

// The characters of one row of the running machine's screen.
inline std::u32string RowCells(int row)
{
    const std::vector<std::string> lines = headless::ScreenLines();
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return {};
    return Utf8Cells(lines[static_cast<size_t>(row)]);
}

// count cells from (row, column) as ASCII; any other character shows as '#'.
inline std::string CellsAt(int row, int column, int count)
{
    const std::u32string cells = RowCells(row);
    std::string text;
    for (int k = column; k < column + count; ++k) {
        if (k < 0 || k >= static_cast<int>(cells.size()))
            text += '~';
        else
            text += cells[static_cast<size_t>(k)] < 0x80 ? static_cast<char>(cells[static_cast<size_t>(k)]) : '#';
    }
    return text;
}

// The whole screen as one string of rows, for searching.
inline std::string ScreenDump()
{
    std::string all;
    for (const std::string& line : headless::ScreenLines())
        all += line + "\n";
    return all;
}

}  // namespace test
