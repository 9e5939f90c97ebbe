// The plotted A4 sheet as an SVG or a PDF file: each pen's strokes in its
// colour, each label as text; everything drawn fitted to the sheet, or at
// the plotter's own scale, where the programs draw part of a picture off
// the sheet.
#pragma once

#include <string>

#include "host/hardcopy/hpgl_plotter.h"
#include "host/hardcopy/monospace_font.h"

namespace hardcopy {

enum class PlotFile { Svg, Pdf };
enum class PlotScale { FitSheet, TrueScale };

// False, with why in error, when the file cannot be written.
bool WritePlotDrawing(const PlottedSheet& sheet, const MonospaceFont& font, PlotFile kind, PlotScale scale,
                      const std::string& path, std::string& error);

}  // namespace hardcopy
