// A canvas that writes SVG text to a stream as it is drawn: each group a
// <g> with its kind as class, each label a <text> element.
#pragma once

#include <ostream>

#include "companion/draw/canvas.h"

class SvgCanvas final : public Canvas {
public:
    // Opens the <svg> element of a sheet width by height (and the XML
    // declaration when standalone); the destructor closes it.
    SvgCanvas(std::ostream& out, double width, double height, bool standalone);
    ~SvgCanvas() override;
    SvgCanvas(const SvgCanvas&) = delete;
    SvgCanvas& operator=(const SvgCanvas&) = delete;

    void BeginGroup(std::string_view kind, std::string_view item) override;
    void EndGroup() override;
    void Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed) override;
    void Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke) override;
    void Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled) override;
    void Text(SheetPoint at, std::string_view text, const TextStyle& style) override;

private:
    void Number(double x);
    void Points(const std::vector<SheetPoint>& points);
    void StrokeAttributes(const Stroke& stroke);

    std::ostream& out_;
};
