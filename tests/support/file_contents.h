// A whole host file, read for a test to compare: as text or as bytes. A file
// that cannot be read gives nothing, which the comparison then shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

inline std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file)
{
    const std::string text = FileText(file);
    return {text.begin(), text.end()};
}

}  // namespace test
