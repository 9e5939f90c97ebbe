// The PDF of a report: its HTML printed by Chromium (headless), so that the
// screen's layout and the page's are one (long tables break over pages,
// their headings repeated). Chromium is looked for as VARDO_CHROMIUM, or
// chromium on the PATH.
#pragma once

#include <functional>
#include <ostream>
#include <string>

// Writes the HTML that write streams into a private folder beside toFile,
// prints it there and moves the PDF to toFile. False, with the reason told
// on the companion's error stream, when any step fails.
bool PrintReportToPdf(const std::function<void(std::ostream&)>& write, const std::string& toFile);
