/*
 * Closes a cairo drawing and turns the surface's last status into a result.
 */
#include "host/hardcopy/cairo_file.h"

namespace hardcopy {

bool FinishCairoFile(cairo_t* cr, cairo_surface_t* surface, const std::string& path, std::string& error)
{
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    // Finishing writes out what is still pending, so the status is read after it and before the
    // surface goes.
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
}

}  // namespace hardcopy
