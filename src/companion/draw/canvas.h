// What a picture is drawn on: lines, shapes, circles and labels in sheet
// units (y downwards), grouped by what they show. One canvas writes SVG
// text as it goes, another draws on a cairo context (PDF, PNG, or a
// surface a report gives), so one drawing serves every format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SheetPoint {
    double x = 0, y = 0;
};

struct Colour {
    double r = 0, g = 0, b = 0;
};

struct Stroke {
    Colour colour;
    double width = 1;
    double opacity = 1;
    bool dashed = false;
};

enum class TextAnchor { Start, Middle, End };

struct TextStyle {
    Colour colour;
    double size = 10;   // sheet units, the em
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // A group of what follows until EndGroup: kind names what it shows
    // ("member", "support", "load", ...), item which one ("element 3").
    virtual void BeginGroup(std::string_view kind, std::string_view item) = 0;
    virtual void EndGroup() = 0;
    // An open or closed run of lines.
    virtual void Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed = false) = 0;
    // A closed shape filled with fill, outlined with stroke when its width
    // is above 0.
    virtual void Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke) = 0;
    virtual void Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled) = 0;
    // UTF-8 text on the baseline through at.
    virtual void Text(SheetPoint at, std::string_view text, const TextStyle& style) = 0;
};
