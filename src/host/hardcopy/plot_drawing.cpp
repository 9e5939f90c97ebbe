/*
 * Turns a plotted sheet into a one-page A4 landscape SVG or PDF through cairo. A Placement carries
 * the whole mapping from plotter units to page points, so the drawing code is the same for both
 * scales: true scale uses its defaults, while fitting first measures the extent of everything
 * drawn and derives a new scale and origin from it. Strokes are painted first, then circles, then
 * labels, so later kinds lie on top where they overlap.
 */
#include "host/hardcopy/plot_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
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
// Upwards, 7200 units make 180 mm, leaving 15 mm below P1; P1 itself is 13.025 mm above the
// plotter's origin, so the origin lies at 1.975 mm.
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

constexpr double FitMarginMm = 10.0;

// Where plotter units land on the sheet: millimetres per unit and the
// sheet position of the plotter's origin.
struct Placement {
    double mmPerUnit = PlotterUnitMm;
    double originXMm = OriginXMm, originYMm = OriginYMm;

    double PageX(double x) const { return (originXMm + x * mmPerUnit) * PointsPerMm; }
    // Plotter y grows upwards and cairo's downwards, hence the subtraction: at true scale y = 521
    // lands 210 - 1.975 - 13.025 = 195 mm from the top.
    double PageY(double y) const { return (SheetHeightMm - originYMm - y * mmPerUnit) * PointsPerMm; }
    double PageLength(double units) const { return units * mmPerUnit * PointsPerMm; }
};

// Starts inside out, so the first point added sets all four sides, and right stays below left
// while nothing has been added.
struct Extent {
    double left = HUGE_VAL, bottom = HUGE_VAL, right = -HUGE_VAL, top = -HUGE_VAL;
    void Add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// Everything the pen drew, labels with the cells of their characters.
Extent DrawnExtent(const PlottedSheet& sheet)
{
    Extent e;
    for (const PenStroke& stroke : sheet.strokes)
        for (const PlotPoint& p : stroke.points) e.Add(p.x, p.y);
    for (const PenCircle& c : sheet.circles) {
        e.Add(c.centre.x - c.radius, c.centre.y - c.radius);
        e.Add(c.centre.x + c.radius, c.centre.y + c.radius);
    }
    for (const PenLabel& label : sheet.labels) {
        if (label.text.empty()) continue;
        // The 0.3 leaves room for descenders. Four characters at x = 1000 reach to 1000 + 4 *
        // 112.5 = 1450.
        e.Add(label.origin.x, label.origin.y - 0.3 * LabelCapHeight);
        e.Add(label.origin.x + LabelAdvance * static_cast<double>(label.text.size()), label.origin.y + LabelCapHeight);
    }
    return e;
}

// The drawing scaled to fill the sheet inside its margin, its aspect kept
// and its middle on the sheet's.
Placement FittedPlacement(const PlottedSheet& sheet)
{
    const Extent e = DrawnExtent(sheet);
    Placement p;
    // With nothing drawn there is no extent to fit, and the true-scale defaults stand.
    if (!(e.right >= e.left)) return p;
    const double width = SheetWidthMm - 2 * FitMarginMm, height = SheetHeightMm - 2 * FitMarginMm;
    const double across = e.right - e.left, up = e.top - e.bottom;
    // A flat drawing leaves its zero direction unlimited, so the other decides; a single point
    // leaves both infinite and takes the plotter's own scale below. For 10000 by 7200 units, 277 /
    // 10000 = 0.0277 and 190 / 7200 = 0.0264, so the height limits.
    const double byWidth = across > 0 ? width / across : HUGE_VAL, byHeight = up > 0 ? height / up : HUGE_VAL;
    p.mmPerUnit = std::min(byWidth, byHeight);
    if (!std::isfinite(p.mmPerUnit)) p.mmPerUnit = PlotterUnitMm;
    p.originXMm = SheetWidthMm / 2 - p.mmPerUnit * (e.left + e.right) / 2;
    p.originYMm = SheetHeightMm / 2 - p.mmPerUnit * (e.bottom + e.top) / 2;
    return p;
}

// The cast turns a negative pen into a huge index, so one comparison catches both ends; pens
// outside the table draw in black.
void SetPen(cairo_t* cr, int pen) {
    const Colour& c = PenColours[static_cast<size_t>(pen) < PenColours.size() ? pen : 1];
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void Draw(cairo_t* cr, const PlottedSheet& sheet, const MonospaceFont& font, const Placement& place) {
    // The width ignores the placement, so lines stay 0.3 mm thick however far the drawing is
    // scaled.
    cairo_set_line_width(cr, PenWidthMm * PointsPerMm);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One stroked path for each run of the pen down, as the pen drew it.
    for (const PenStroke& stroke : sheet.strokes) {
        SetPen(cr, stroke.pen);
        // Each stroke must hold at least one point, since front() is read unchecked.
        cairo_move_to(cr, place.PageX(stroke.points.front().x), place.PageY(stroke.points.front().y));
        for (size_t i = 1; i < stroke.points.size(); ++i)
            cairo_line_to(cr, place.PageX(stroke.points[i].x), place.PageY(stroke.points[i].y));
        cairo_stroke(cr);
    }
    for (const PenCircle& circle : sheet.circles) {
        SetPen(cr, circle.pen);
        cairo_new_sub_path(cr);
        cairo_arc(cr, place.PageX(circle.centre.x), place.PageY(circle.centre.y), place.PageLength(circle.radius), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    for (const PenLabel& label : sheet.labels) {
        if (label.text.empty()) continue;
        SetPen(cr, label.pen);
        ShowFixedPitch(cr, font, place.PageX(label.origin.x), place.PageY(label.origin.y), place.PageLength(LabelAdvance),
                       place.PageLength(LabelCapHeight), label.text);
    }
}

}  // namespace

bool WritePlotDrawing(const PlottedSheet& sheet, const MonospaceFont& font, PlotFile kind, PlotScale scale,
                      const std::string& path, std::string& error) {
    const double width = SheetWidthMm * PointsPerMm, height = SheetHeightMm * PointsPerMm;
    // Cairo returns an error object rather than null when creation fails, and later calls on it do
    // nothing, so drawing needs no check here.
    cairo_surface_t* surface = kind == PlotFile::Svg ? cairo_svg_surface_create(path.c_str(), width, height)
                                                     : cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, sheet, font, scale == PlotScale::TrueScale ? Placement{} : FittedPlacement(sheet));
    cairo_show_page(cr);
    return FinishCairoFile(cr, surface, path, error);
}

}  // namespace hardcopy
