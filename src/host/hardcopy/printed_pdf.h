// The printed sheets as a PDF: one page a sheet, text in the fixed-pitch
// font at the pitch it was printed at, bit images at their dot pitch.
#pragma once

#include <string>

#include "host/hardcopy/dot_matrix_printer.h"
#include "host/hardcopy/monospace_font.h"

namespace hardcopy {

// False, with why in error, when the file cannot be written.
bool WritePrintedPdf(const PrintedOutput& printed, const MonospaceFont& font, const std::string& path,
                     std::string& error);

}  // namespace hardcopy
