/*
 * Counts each code passed over but keeps just the first five as text.
 */
#include "host/hardcopy/ignored_codes.h"

namespace hardcopy {

namespace {

constexpr size_t ExamplesKept = 5;

}  // namespace

void IgnoredCodes::Add(const std::string& code) {
    ++count;
    if (examples.size() < ExamplesKept) examples.push_back(code);
}

std::string IgnoredCodes::Listed() const {
    std::string text;
    for (const std::string& example : examples) text += (text.empty() ? "" : ", ") + example;
    // With seven counted and five kept, the list ends in ", ...".
    if (count > static_cast<int>(examples.size())) text += ", ...";
    return text;
}

}  // namespace hardcopy
