// What an Epson-compatible dot-matrix printer puts on fanfold paper when it
// is sent the bytes the programs print: text at 10 or 17 characters per inch,
// bit-image bands, line feeds and form feeds, sheet by sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/hardcopy/ignored_codes.h"

namespace hardcopy {

// Paper, in inches and in the printer's feed unit of 1/216 inch.
constexpr double SheetWidthInches = 8.5;
constexpr double LeftMarginInches = 0.25;
constexpr double PrintLineInches = 8.0;   // 80 characters at 10 per inch, 136 condensed
constexpr int FeedUnitsPerInch = 216;
constexpr int SheetFeedUnits = 11 * FeedUnitsPerInch;
constexpr int DotFeedUnits = FeedUnitsPerInch / 72;   // one needle row of a bit image
// A stream of form feeds must not become a PDF of a million blank pages.
constexpr size_t MaxSheets = 10000;

// Characters printed side by side at one pitch, from x (inches from the left
// end of the print line) on the line whose top is y (feed units from the top
// of the sheet).
struct PrintedText {
    double x = 0;
    int y = 0;
    int charactersPerInch = 10;
    std::vector<uint8_t> characters;   // code page 437
};

// Bit-image dots: columns of dots at dotsPerInch across, rows 1/72 inch apart
// down from y; dots[row * columns + column] is 1 where a needle struck.
// Bands printed one under the other at the same place form one picture.
struct PrintedImage {
    double x = 0;
    int y = 0;
    int dotsPerInch = 80;
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> dots;
};

struct PrintedSheet {
    std::vector<PrintedText> texts;
    std::vector<PrintedImage> images;
};

struct PrintedOutput {
    // Every sheet up to the last one with something on it, at most MaxSheets.
    std::vector<PrintedSheet> sheets;
    // Control bytes and escape sequences the printer does not know; they
    // print nothing.
    IgnoredCodes unknown;
    // Empty, or how the input ended in the middle of a command.
    std::string truncation;
    // Whether anything was printed past the last sheet kept (MaxSheets).
    bool beyondLastSheet = false;
};

// Feeds the bytes through the printer, starting with the paper where the
// listings expect it.
PrintedOutput PrintBytes(const std::string& bytes);

}  // namespace hardcopy
