// The plotted A4 sheet as an SVG or a PDF file, at the plotter's own scale:
// each pen's strokes in its colour, each label as text.
#pragma once

#include <string>

#include "host/hardcopy/hpgl_plotter.h"
#include "host/hardcopy/monospace_font.h"

namespace hardcopy {

enum class PlotFile { Svg, Pdf };

// False, with why in error, when the file cannot be written.
bool WritePlotDrawing(const PlottedSheet& sheet, const MonospaceFont& font, PlotFile kind, const std::string& path,
                      std::string& error);

}  // namespace hardcopy
