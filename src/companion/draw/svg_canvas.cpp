/*
 * Turns drawing calls into SVG text, written to the stream in the order the calls arrive. The
 * constructor writes the opening tag and a white background and the destructor the closing tag, so
 * the document is complete only once the canvas is gone, and the stream must outlive it. The
 * shapes share Points for path data and StrokeAttributes for line style. Groups are not counted,
 * so the caller must pair each BeginGroup with an EndGroup.
 */
#include "companion/draw/svg_canvas.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

void Hex(std::ostream& out, Colour c)
{
    // Room for '#', six digits and the terminating zero. Clamping to 0..1 keeps each channel at
    // two digits: 0.5 gives 127.5, rounded to 128 and written 80, while 1.7 gives ff.
    char text[8];
    const auto byte = [](double v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    out << text;
}

void Escaped(std::ostream& out, std::string_view text)
{
    // A single pass, so the ampersands of the replacements are not escaped again. The double quote
    // is included because BeginGroup puts the result inside a quoted attribute.
    for (const char c : text) {
        switch (c) {
            case '&': out << "&amp;"; break;
            case '<': out << "&lt;"; break;
            case '>': out << "&gt;"; break;
            case '"': out << "&quot;"; break;
            default: out << c;
        }
    }
}

}  // namespace

SvgCanvas::SvgCanvas(std::ostream& out, double width, double height, bool standalone) : out_(out)
{
    if (standalone) out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    Number(width);
    out_ << "\" height=\"";
    Number(height);
    out_ << "\" viewBox=\"0 0 ";
    Number(width);
    out_ << ' ';
    Number(height);
    out_ << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

SvgCanvas::~SvgCanvas() { out_ << "</svg>\n"; }

// Two decimals: a hundredth of a point is far below what any sheet shows,
// and short numbers keep a large model's file small.
void SvgCanvas::Number(double x)
{
    char text[32];
    const double rounded = std::round(x * 100) / 100;
    // A small negative such as -0.001 rounds to minus zero, which the comparison turns into plain
    // 0. Whole values drop their decimals: 12.0 is written 12, but 12.5 is written 12.50. to_chars
    // ignores the locale, so the decimal sign stays a point.
    const auto [end, error] = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, rounded == std::round(rounded) ? 0 : 2);
    out_.write(text, error == std::errc{} ? end - text : 0);
}

void SvgCanvas::Points(const std::vector<SheetPoint>& points)
{
    for (size_t i = 0; i < points.size(); ++i) {
        out_ << (i == 0 ? 'M' : 'L');
        Number(points[i].x);
        out_ << ' ';
        Number(points[i].y);
    }
}

void SvgCanvas::StrokeAttributes(const Stroke& stroke)
{
    out_ << " stroke=\"";
    Hex(out_, stroke.colour);
    out_ << "\" stroke-width=\"";
    Number(stroke.width);
    out_ << '"';
    if (stroke.opacity < 1) {
        out_ << " stroke-opacity=\"";
        Number(stroke.opacity);
        out_ << '"';
    }
    if (stroke.dashed) {
        out_ << " stroke-dasharray=\"";
        // Dashes scale with the line: width 0.5 gives 2 on and 1.50 off. The round caps set on the
        // root lengthen each dash by half a width at both ends, so the visible gap is two widths,
        // not three.
        Number(stroke.width * 4);
        out_ << ' ';
        Number(stroke.width * 3);
        out_ << '"';
    }
}

void SvgCanvas::BeginGroup(std::string_view kind, std::string_view item)
{
    out_ << "<g class=\"" << kind << '"';
    if (!item.empty()) {
        out_ << " data-item=\"";
        Escaped(out_, item);
        out_ << '"';
    }
    out_ << ">\n";
}

void SvgCanvas::EndGroup() { out_ << "</g>\n"; }

void SvgCanvas::Polyline(const std::vector<SheetPoint>& points, const Stroke& stroke, bool closed)
{
    if (points.size() < 2) return;
    out_ << "<path d=\"";
    Points(points);
    if (closed) out_ << 'Z';
    out_ << "\" fill=\"none\"";
    StrokeAttributes(stroke);
    out_ << "/>\n";
}

void SvgCanvas::Polygon(const std::vector<SheetPoint>& points, Colour fill, double opacity, const Stroke& stroke)
{
    if (points.size() < 3) return;
    out_ << "<path d=\"";
    Points(points);
    out_ << "Z\" fill=\"";
    Hex(out_, fill);
    out_ << '"';
    if (opacity < 1) {
        out_ << " fill-opacity=\"";
        Number(opacity);
        out_ << '"';
    }
    // Without a stroke attribute SVG draws no outline, so a width of zero leaves the fill alone.
    if (stroke.width > 0) StrokeAttributes(stroke);
    out_ << "/>\n";
}

void SvgCanvas::Circle(SheetPoint centre, double radius, const Stroke& stroke, bool filled)
{
    out_ << "<circle cx=\"";
    Number(centre.x);
    out_ << "\" cy=\"";
    Number(centre.y);
    out_ << "\" r=\"";
    Number(radius);
    out_ << "\" fill=\"";
    if (filled) Hex(out_, stroke.colour);
    else out_ << "none";
    out_ << '"';
    StrokeAttributes(stroke);
    out_ << "/>\n";
}

void SvgCanvas::Text(SheetPoint at, std::string_view text, const TextStyle& style)
{
    out_ << "<text x=\"";
    Number(at.x);
    out_ << "\" y=\"";
    Number(at.y);
    out_ << "\" font-size=\"";
    Number(style.size);
    out_ << "\" fill=\"";
    Hex(out_, style.colour);
    out_ << '"';
    // Any other anchor adds no attribute, which SVG reads as start.
    if (style.anchor == TextAnchor::Middle) out_ << " text-anchor=\"middle\"";
    if (style.anchor == TextAnchor::End) out_ << " text-anchor=\"end\"";
    if (style.bold) out_ << " font-weight=\"bold\"";
    out_ << '>';
    Escaped(out_, text);
    out_ << "</text>\n";
}
