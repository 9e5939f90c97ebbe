// The page layout every printed listing shares: the heading of a new listing,
// and the line ends that count the lines of a page and start the next one
// with a short continuation heading.
#pragma once

#include <cstdint>

constexpr int16_t PageLength = 66;   // lines per page

// Printer reset, condensed mode, the product and notice lines, the job's
// name and number, date and the preparer, time, and an empty line.
void PrintPageHeading();
// Ends the printed line and counts it in the caller's counter; when the
// page is full, feeds to the next page, prints its "Page No :" line and
// sets the counter to 6.
void PrinterNewLine(int16_t& lineCount);
