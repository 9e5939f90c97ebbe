// A canvas that draws on a cairo context: the labels in DejaVu Sans
// through fontconfig (cairo's own sans face where it is missing).
#pragma once

#include <cairo.h>

#include "companion/draw/canvas.h"

// Runs of lines one after the other in the same stroke are stroked as one
// path: a large model's thousands of members then cost a few strokes.
class CairoCanvas final : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void BeginGroup(std::string_view, std::string_view) override {}
    void EndGroup() override {}
    void Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed) override;
    void Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke) override;
    void Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled) override;
    void Text(SheetPoint at, std::string_view text, const TextStyle& style) override;

private:
    void Path(const std::vector<SheetPoint>& points);
    void Use(const Stroke& stroke);
    // Strokes the lines gathered so far.
    void Flush();

    cairo_t* cr_;
    bool gathering_ = false;
    Stroke gathered_;
};
