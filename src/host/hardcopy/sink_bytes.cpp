/*
 * Reads a whole file or standard input into a string, 65536 bytes at a time at most.
 */
#include "host/hardcopy/sink_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hardcopy {

bool ReadSinkBytes(const std::string& name, std::string& bytes, std::string& error) {
    const bool standardInput = name == "-";
    FILE* file = standardInput ? stdin : std::fopen(name.c_str(), "rb");
    const std::string shown = standardInput ? "standard input" : name;
    if (file == nullptr) {
        error = "cannot open " + shown + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    std::vector<char> buffer(1 << 16);
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) bytes.append(buffer.data(), got);
    // fread gives 0 both at the end and on an error, and ferror tells them apart. What was read
    // before an error stays in bytes.
    const bool failed = std::ferror(file) != 0;
    if (failed) error = "cannot read " + shown + ": " + std::strerror(errno);
    if (!standardInput) std::fclose(file);
    return !failed;
}

}  // namespace hardcopy
