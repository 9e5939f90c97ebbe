// Table records as they lie in a job file, for tests that compare a file
// byte for byte: cells of length, text and zeros up to 9 bytes, laid end to
// end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

inline Bytes Cell(const std::string& text)
{
    Bytes cell(9, 0);
    cell[0] = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) cell[i + 1] = static_cast<uint8_t>(text[i]);
    return cell;
}

// cellCount cells, empty past the texts given.
inline Bytes Record(const std::vector<std::string>& cells, size_t cellCount)
{
    Bytes record;
    for (size_t i = 0; i < cellCount; ++i) {
        const Bytes cell = Cell(i < cells.size() ? cells[i] : "");
        record.insert(record.end(), cell.begin(), cell.end());
    }
    return record;
}

// A table file: record 0 blank, then the rows.
inline Bytes TableFile(size_t cells, const std::vector<std::vector<std::string>>& rows)
{
    Bytes file = Record({}, cells);
    for (const auto& row : rows) {
        const Bytes record = Record(row, cells);
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}

}  // namespace test
