#include "companion/draw/cairo_canvas.h"

#include <cmath>
#include <string>

namespace {

bool SameStroke(const Stroke& a, const Stroke& b)
{
    return a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b && a.width == b.width &&
           a.opacity == b.opacity && a.dashed == b.dashed;
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : cr_(cr)
{
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

CairoCanvas::~CairoCanvas() { Flush(); }

void CairoCanvas::Flush()
{
    if (!gathering_) return;
    Use(gathered_);
    cairo_stroke(cr_);
    gathering_ = false;
}

void CairoCanvas::Path(const std::vector<SheetPoint>& points)
{
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
}

void CairoCanvas::Use(const Stroke& stroke)
{
    cairo_set_source_rgba(cr_, stroke.colour.r, stroke.colour.g, stroke.colour.b, stroke.opacity);
    cairo_set_line_width(cr_, stroke.width);
    if (stroke.dashed) {
        const double dashes[] = {stroke.width * 4, stroke.width * 3};
        cairo_set_dash(cr_, dashes, 2, 0);
    } else {
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
}

void CairoCanvas::Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed)
{
    if (points.size() < 2) return;
    if (gathering_ && !SameStroke(stroke, gathered_)) Flush();
    if (!gathering_) cairo_new_path(cr_);
    Path(points);
    if (closed) cairo_close_path(cr_);
    gathering_ = true;
    gathered_ = stroke;
}

void CairoCanvas::Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke)
{
    if (points.size() < 3) return;
    Flush();
    cairo_new_path(cr_);
    Path(points);
    cairo_close_path(cr_);
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, opacity);
    if (stroke.width <= 0) {
        cairo_fill(cr_);
        return;
    }
    cairo_fill_preserve(cr_);
    Use(stroke);
    cairo_stroke(cr_);
}

void CairoCanvas::Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled)
{
    Flush();
    cairo_new_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
    Use(stroke);
    if (filled) cairo_fill_preserve(cr_);
    cairo_stroke(cr_);
}

void CairoCanvas::Text(SheetPoint at, std::string_view text, const TextStyle& style)
{
    Flush();
    const std::string utf8(text);
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size);
    double x = at.x;
    if (style.anchor != TextAnchor::Start) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, utf8.c_str(), &extents);
        x -= style.anchor == TextAnchor::Middle ? extents.x_advance / 2 : extents.x_advance;
    }
    cairo_set_source_rgb(cr_, style.colour.r, style.colour.g, style.colour.b);
    cairo_move_to(cr_, x, at.y);
    cairo_show_text(cr_, utf8.c_str());
}
