// The bytes a printer or plotter sink holds: a file the programs appended
// to, or standard input when they are piped in.
#pragma once

#include <string>

namespace hardcopy {

// name "-" reads standard input. False, with why in error, when it cannot
// be read.
bool ReadSinkBytes(const std::string& name, std::string& bytes, std::string& error);

}  // namespace hardcopy
