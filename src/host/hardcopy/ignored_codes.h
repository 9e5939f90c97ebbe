// Codes a printer or plotter passed over: how many, and the first few of
// them to show the user.
#pragma once

#include <string>
#include <vector>

namespace hardcopy {

struct IgnoredCodes {
    int count = 0;
    std::vector<std::string> examples;

    void Add(const std::string& code);
    // "07h, 1Bh 45h, ..." for a warning.
    std::string Listed() const;
};

}  // namespace hardcopy
