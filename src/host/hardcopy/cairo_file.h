// The end of every file the hard-copy tools draw with cairo: the surface
// finished and what cairo said of writing it.
#pragma once

#include <cairo.h>

#include <string>

namespace hardcopy {

// Finishes and destroys cr and surface. False, with error naming path,
// when the file could not be written.
bool FinishCairoFile(cairo_t* cr, cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace hardcopy
