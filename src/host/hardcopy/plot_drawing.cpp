/*
 * Draws a plotted sheet's strokes, circles and labels on one cairo page, as SVG or PDF.
 * WritePlotDrawing makes the surface and its context, Draw puts the items down through the Page
 * helpers, which turn plotter units into points, and FinishCairoFile takes both cairo objects and
 * gives the result. Draw sets the colour anew for each item, so none depends on the pen of the one
 * before.
 */
#include "host/hardcopy/plot_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <array>
#include <cmath>

#include "host/hardcopy/cairo_file.h"

namespace hardcopy {

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double SheetWidthMm = 297.0, SheetHeightMm = 210.0;   // A4 across
constexpr double PenWidthMm = 0.3;
// The sheet lies in the plotter with the P1-P2 rectangle in its middle.
constexpr double OriginXMm = (SheetWidthMm - (P2X - P1X) * PlotterUnitMm) / 2 - P1X * PlotterUnitMm;
// Taking P1 off puts the middle of the P1-P2 rectangle, not plotter zero, at the middle of the
// sheet.
constexpr double OriginYMm = (SheetHeightMm - (P2Y - P1Y) * PlotterUnitMm) / 2 - P1Y * PlotterUnitMm;

struct Colour {
    double r, g, b;
};

// The pens in the carousel, 1 to 8 (pen 0 draws nothing).
constexpr std::array<Colour, 9> PenColours = {{
    {0, 0, 0},
    {0, 0, 0},           // black
    {0.8, 0, 0},         // red
    {0, 0.55, 0},        // green
    {0, 0, 0.8},         // blue
    {0.6, 0, 0.6},       // violet
    {0.55, 0.27, 0.07},  // brown
    {0, 0.5, 0.6},       // turquoise
    {0.9, 0.45, 0},      // orange
}};

double PageX(double x) { return (OriginXMm + x * PlotterUnitMm) * PointsPerMm; }
// Plotter y grows upward and cairo's y downward, so y = 0 lands OriginYMm above the bottom edge.
double PageY(double y) { return (SheetHeightMm - OriginYMm - y * PlotterUnitMm) * PointsPerMm; }
double PageLength(double units) { return units * PlotterUnitMm * PointsPerMm; }

void SetPen(cairo_t* cr, int pen) {
    // The cast turns a negative pen into a huge index, so -1 and 9 both fall back to entry 1,
    // while 0 to 8 take their own.
    const Colour& c = PenColours[static_cast<size_t>(pen) < PenColours.size() ? pen : 1];
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void Draw(cairo_t* cr, const PlottedSheet& sheet, const MonospaceFont& font) {
    cairo_set_line_width(cr, PenWidthMm * PointsPerMm);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One stroked path for each run of the pen down, as the pen drew it.
    for (const PenStroke& stroke : sheet.strokes) {
        SetPen(cr, stroke.pen);
        // The path starts at the first point, so a stroke must hold at least one.
        cairo_move_to(cr, PageX(stroke.points.front().x), PageY(stroke.points.front().y));
        for (size_t i = 1; i < stroke.points.size(); ++i)
            cairo_line_to(cr, PageX(stroke.points[i].x), PageY(stroke.points[i].y));
        cairo_stroke(cr);
    }
    for (const PenCircle& circle : sheet.circles) {
        SetPen(cr, circle.pen);
        // cairo_arc joins a current point to the start of the arc with a line; a new sub-path
        // makes sure there is none.
        cairo_new_sub_path(cr);
        cairo_arc(cr, PageX(circle.centre.x), PageY(circle.centre.y), PageLength(circle.radius), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    for (const PenLabel& label : sheet.labels) {
        if (label.text.empty()) continue;
        SetPen(cr, label.pen);
        ShowFixedPitch(cr, font, PageX(label.origin.x), PageY(label.origin.y), PageLength(LabelAdvance),
                       PageLength(LabelCapHeight), label.text);
    }
}

}  // namespace

bool WritePlotDrawing(const PlottedSheet& sheet, const MonospaceFont& font, PlotFile kind, const std::string& path,
                      std::string& error) {
    // 297 by 210 mm comes to about 841.9 by 595.3 points, the unit both surface calls take.
    const double width = SheetWidthMm * PointsPerMm, height = SheetHeightMm * PointsPerMm;
    cairo_surface_t* surface = kind == PlotFile::Svg ? cairo_svg_surface_create(path.c_str(), width, height)
                                                     : cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, sheet, font);
    cairo_show_page(cr);
    return FinishCairoFile(cr, surface, path, error);
}

}  // namespace hardcopy
