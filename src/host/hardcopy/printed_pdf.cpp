/*
 * Lays printed output on PDF pages, one for each sheet. WritePrintedPdf draws a sheet's images
 * first and its texts after them, so that text lies over the dots, then ends the page;
 * FinishCairoFile takes the context and the surface at the end and gives the result. Places across
 * come in inches from the left margin and places down in feed units.
 */
#include "host/hardcopy/printed_pdf.h"

#include <cairo-pdf.h>

#include <string>
#include <vector>

#include "host/hardcopy/cairo_file.h"

namespace hardcopy {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double PointsPerFeedUnit = PointsPerInch / FeedUnitsPerInch;
// A capital is seven needle rows high and stands on the seventh row from the
// top of the line, as the printer's nine-needle characters do.
constexpr double CapHeightPoints = 7.0;
constexpr double BaselinePoints = 7.5;

double PageX(double inchesOnLine) { return (LeftMarginInches + inchesOnLine) * PointsPerInch; }

void DrawText(cairo_t* cr, const MonospaceFont& font, const PrintedText& text) {
    // text.y is the top of the line, so the baseline is added to it. At 10 characters an inch the
    // advance is 72 / 10 = 7.2 points.
    ShowFixedPitch(cr, font, PageX(text.x), text.y * PointsPerFeedUnit + BaselinePoints,
                   PointsPerInch / text.charactersPerInch, CapHeightPoints, text.characters);
}

void DrawImage(cairo_t* cr, const PrintedImage& image) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, image.columns, image.rows);
    // A failed creation gives an error surface, not null. The image is then left out and the page
    // goes on.
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return;
    }
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int row = 0; row < image.rows; ++row) {
        for (int column = 0; column < image.columns; ++column) {
            // dots has no padding between rows, but mask rows lie stride bytes apart, which may be
            // more than columns. With 480 columns, row 2, column 3 is dot 2 * 480 + 3 = 963.
            const bool struck = image.dots[static_cast<size_t>(row) * image.columns + column] != 0;
            data[row * stride + column] = struck ? 0xFF : 0x00;
        }
    }
    // Cairo has to be told of pixels written behind its back before it uses them.
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // Moving before scaling keeps the position in points rather than in dots.
    cairo_translate(cr, PageX(image.x), image.y * PointsPerFeedUnit);
    // One dot is 1/dpi inch across and one needle row, 1/72 inch, down.
    cairo_scale(cr, PointsPerInch / image.dotsPerInch, DotFeedUnits * PointsPerFeedUnit);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    // Nearest keeps the dots hard-edged where smoothing would blend neighbours.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

bool WritePrintedPdf(const PrintedOutput& printed, const MonospaceFont& font, const std::string& path,
                     std::string& error) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), SheetWidthInches * PointsPerInch,
                                                        SheetFeedUnits * PointsPerFeedUnit);
    cairo_t* cr = cairo_create(surface);
    for (const PrintedSheet& sheet : printed.sheets) {
        for (const PrintedImage& image : sheet.images) DrawImage(cr, image);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const PrintedText& text : sheet.texts) DrawText(cr, font, text);
        cairo_show_page(cr);
    }
    return FinishCairoFile(cr, surface, path, error);
}

}  // namespace hardcopy
