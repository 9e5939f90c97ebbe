// Drawings written to files: SVG text streamed into the file, PDF and PNG
// drawn on a cairo surface of the sheet's size. Each goes to a new file
// beside the one named and takes its name only when complete, so that no
// half-written drawing is ever left under it.
#pragma once

#include <cairo.h>

#include <functional>
#include <ostream>
#include <string>

namespace hardcopy {

enum class DrawingFormat { Svg, Pdf, Png };

// The format a file name asks for by its ending (.svg, .pdf, .png, in any
// case); false for any other.
bool DrawingFormatOf(const std::string& path, DrawingFormat& format);

// False, with why in error, when the file cannot be written.
bool WriteSvgFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& error);

// PDF: a page width by height points; PNG: width by height pixels.
bool WriteCairoFile(DrawingFormat format, const std::string& path, double width, double height,
                    const std::function<void(cairo_t*)>& draw, std::string& error);

}  // namespace hardcopy
