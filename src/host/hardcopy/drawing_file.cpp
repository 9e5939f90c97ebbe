/*
 * Turns a file name into a drawing format and writes drawings through callbacks that supply the
 * content. Both writers work on a hidden sibling of the target and finish in Rename, which puts it
 * in place; a failure they detect removes the sibling and sets error.
 */
#include "host/hardcopy/drawing_file.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/hardcopy/cairo_file.h"

namespace hardcopy {

namespace {

namespace fs = std::filesystem;

// Only name is lowercased, so suffix must be given in lower case. "A.SVG" matches ".svg", but a
// string that is nothing more than the ending does not.
bool EndsWith(std::string name, const std::string& suffix)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The new file beside path that becomes path once complete.
std::string Beside(const std::string& path)
{
    // "out/plot.svg" gives "out/.plot.svg.part"; staying in the same folder lets a plain rename
    // finish the job.
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".part")).string();
}

bool Rename(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code failed;
    fs::rename(from, to, failed);
    if (!failed) return true;
    // This reuses failed, so the rename's own cause is lost and error names only the target.
    fs::remove(from, failed);
    error = "cannot write " + to;
    return false;
}

}  // namespace

bool DrawingFormatOf(const std::string& path, DrawingFormat& format)
{
    if (EndsWith(path, ".svg")) format = DrawingFormat::Svg;
    else if (EndsWith(path, ".pdf")) format = DrawingFormat::Pdf;
    else if (EndsWith(path, ".png")) format = DrawingFormat::Png;
    else return false;
    return true;
}

bool WriteSvgFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& error)
{
    const std::string part = Beside(path);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
        write(out);
        // Buffered text may fail only when it is written out, so the flush comes before the state
        // is tested.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(part, ignored);
            error = "cannot write " + path;
            return false;
        }
    }
    return Rename(part, path, error);
}

bool WriteCairoFile(DrawingFormat format, const std::string& path, double width, double height,
                    const std::function<void(cairo_t*)>& draw, std::string& error)
{
    const std::string part = Beside(path);
    // A PDF keeps fractional points, while image sizes are rounded: a width of 799.6 makes 800
    // pixels. The image starts out black, so draw must paint any other background itself.
    cairo_surface_t* surface = format == DrawingFormat::Pdf
                                   ? cairo_pdf_surface_create(part.c_str(), width, height)
                                   : cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width)),
                                                                static_cast<int>(std::lround(height)));
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_show_page(cr);
    if (format == DrawingFormat::Png) {
        cairo_surface_flush(surface);
        // The PNG is encoded from the finished pixels, so surface must live until this returns.
        const cairo_status_t written = cairo_surface_write_to_png(surface, part.c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        if (written != CAIRO_STATUS_SUCCESS) {
            std::error_code ignored;
            fs::remove(part, ignored);
            error = "cannot write " + path + ": " + cairo_status_to_string(written);
            return false;
        }
        return Rename(part, path, error);
    }
    // This call destroys cr and surface even when it fails and fills in error, which leaves only
    // the part file to remove.
    if (!FinishCairoFile(cr, surface, path, error)) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return false;
    }
    return Rename(part, path, error);
}

}  // namespace hardcopy
