// A canvas that draws on a cairo context: the labels in DejaVu Sans
// through fontconfig (cairo's own sans face where it is missing).
#pragma once

#include <cairo.h>

#include "companion/draw/canvas.h"

class CairoCanvas final : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr);

    void BeginGroup(std::string_view, std::string_view) override {}
    void EndGroup() override {}
    void Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed) override;
    void Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke) override;
    void Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled) override;
    void Text(SheetPoint at, std::string_view text, const TextStyle& style) override;

private:
    void Path(const std::vector<SheetPoint>& points);
    void Use(const Stroke& stroke);

    cairo_t* cr_;
};
