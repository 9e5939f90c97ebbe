#include "companion/draw/drawing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "companion/draw/cairo_canvas.h"
#include "companion/draw/picture.h"
#include "companion/draw/svg_canvas.h"
#include "companion/model/cell_text.h"

using namespace picture;

std::vector<std::string> DiagramComponents(const StructureTypeProfile& profile)
{
    // The end-1 headings ("Fx1" ...) without their end number.
    std::vector<std::string> names;
    for (int k = 0; k < profile.ForcesPerEnd && static_cast<size_t>(k) < profile.ForceHeadings.size(); ++k) {
        std::string name;
        for (const char c : profile.ForceHeadings[static_cast<size_t>(k)])
            if (c != ' ' && c != '1') name += c;
        names.push_back(name);
    }
    return names;
}

namespace {

int ComponentNumber(const StructureTypeProfile& profile, const std::string& name)
{
    const std::vector<std::string> names = DiagramComponents(profile);
    for (size_t k = 0; k < names.size(); ++k)
        if (names[k] == name) return static_cast<int>(k) + 1;
    return 0;
}

bool Plane(const LargeModel& model) { return model.Profile->Deflection == DeflectionRule::InPlane; }

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// What the picture shows, for its second title line.
std::string Subject(const Picture& p)
{
    std::string subject = p.Results == nullptr ? "Structure" : p.Options.Diagram.empty() ? "Deflected shape" : "Diagram of " + p.Options.Diagram;
    if (p.Results != nullptr) subject += ", " + p.Results->Caption;
    if (p.Options.LoadCase > 0) subject += p.Results == nullptr ? ", loads of load case " + std::to_string(p.Options.LoadCase)
                                                               : "; loads of load case " + std::to_string(p.Options.LoadCase);
    return subject;
}

void Title(Picture& p)
{
    const double left = p.Area.Left, size = p.TextSize();
    std::string job = Cp437ToUtf8Text(p.Model.JobName);
    if (job.empty()) job = "(no job name)";
    // SVG folds runs of blanks into one: a dash keeps the two apart.
    if (!p.Model.JobNumber.empty()) job += " — Job No: " + Cp437ToUtf8Text(p.Model.JobNumber);
    p.Out.BeginGroup("title", "");
    p.Out.Text({left, 14 * p.Unit + size}, job, TextStyle{Black, size * 1.35, TextAnchor::Start, true});
    p.Out.Text({left, 14 * p.Unit + size * 2.8}, Subject(p), TextStyle{Black, size * 1.1});
    std::string counts = std::to_string(p.Model.Nodes.size()) + " nodes, " + std::to_string(p.Model.Elements.size()) +
                         " members. Units: " + ForceUnit(p.Model) + " and " + LengthUnit(p.Model) + ".";
    p.Out.Text({left, 14 * p.Unit + size * 4.2}, counts, TextStyle{Grey, size});
    p.Out.Text({p.Options.Width - left, 14 * p.Unit + size}, std::string(p.Model.Profile->ProgramName),
               TextStyle{Grey, size, TextAnchor::End});
    p.Out.EndGroup();
}

void Members(Picture& p)
{
    const bool faint = p.Results != nullptr;
    const Stroke faintStroke{Grey, p.LineWidth() * 0.7, 0.6, p.Options.Diagram.empty()};
    for (size_t e = 0; e < p.Model.Elements.size(); ++e) {
        const CheckedElement& element = p.Model.Elements[e];
        p.Out.BeginGroup("member", "element " + std::to_string(e + 1));
        const Stroke stroke = faint && p.Options.Diagram.empty()
                                  ? faintStroke
                                  : Stroke{FamilyColour(element.Family), p.LineWidth() * (faint ? 0.8 : 1.0)};
        p.Out.Polyline({p.At(NodePosition(p.Model, element.Nodes[1])), p.At(NodePosition(p.Model, element.Nodes[2]))},
                       stroke);
        p.Out.EndGroup();
    }
}

void NodeAndElementLabels(Picture& p)
{
    const TextStyle style{Black, p.SmallTextSize()};
    if (p.Options.NodeLabels) {
        p.Out.BeginGroup("node-labels", "");
        for (size_t n = 0; n < p.Model.Nodes.size(); ++n) {
            const SheetPoint at = p.At(NodePosition(p.Model, static_cast<int32_t>(n + 1)));
            p.Out.Circle(at, 1.2 * p.Unit, Stroke{Black, 0.5 * p.Unit}, true);
            p.Out.Text({at.x - 2 * p.Unit, at.y - 2.5 * p.Unit}, std::to_string(n + 1),
                       TextStyle{Black, p.SmallTextSize(), TextAnchor::End});
        }
        p.Out.EndGroup();
    }
    if (p.Options.ElementLabels) {
        p.Out.BeginGroup("element-labels", "");
        for (size_t e = 0; e < p.Model.Elements.size(); ++e) {
            const CheckedElement& element = p.Model.Elements[e];
            const SheetPoint a = p.At(NodePosition(p.Model, element.Nodes[1]));
            const SheetPoint b = p.At(NodePosition(p.Model, element.Nodes[2]));
            TextStyle boxed = style;
            boxed.anchor = TextAnchor::Middle;
            boxed.colour = FamilyColour(element.Family);
            p.Out.Text({(a.x + b.x) / 2, (a.y + b.y) / 2 - 2 * p.Unit}, std::to_string(e + 1), boxed);
        }
        p.Out.EndGroup();
    }
}

// The families in the key, and the axis symbol beside it.
void Key(Picture& p)
{
    std::map<int32_t, size_t> families;
    for (const CheckedElement& e : p.Model.Elements) ++families[e.Family];
    const double y = p.Options.Height - 12 * p.Unit, size = p.SmallTextSize();
    double x = p.Area.Left;
    p.Out.BeginGroup("key", "");
    int shown = 0;
    for (const auto& [family, count] : families) {
        if (++shown > 12) {
            p.Out.Text({x, y}, "and " + std::to_string(families.size() - 12) + " more families", TextStyle{Black, size});
            break;
        }
        p.Out.Polyline({{x, y - size * 0.35}, {x + 14 * p.Unit, y - size * 0.35}}, Stroke{FamilyColour(family), 1.6 * p.Unit});
        const std::string text = "family " + std::to_string(family);
        p.Out.Text({x + 17 * p.Unit, y}, text, TextStyle{Black, size});
        x += 17 * p.Unit + size * 0.62 * static_cast<double>(text.size()) + 10 * p.Unit;
    }
    p.Out.EndGroup();

    // The axes, their longest drawn 22 points long.
    const SheetPoint origin{p.Options.Width - p.Area.Left - 30 * p.Unit, p.Options.Height - 16 * p.Unit};
    const bool plane = Plane(p.Model);
    const char* letters[] = {"x", "y", "z"};
    SheetPoint axes[3];
    double longest = 0;
    for (int k = 0; k < 3; ++k) {
        Vector3 d{};
        d[static_cast<size_t>(k)] = 1;
        axes[k] = p.View.Along(d);
        longest = std::max(longest, std::hypot(axes[k].x, axes[k].y));
    }
    p.Out.BeginGroup("axes", "");
    for (int k = 0; k < 3; ++k) {
        if (plane && k == 1) continue;
        const SheetPoint end = Offset(origin, axes[k], 22 * p.Unit / std::max(longest, 1e-12));
        Arrow(p, origin, end, Black, 0.6 * p.Unit, 3.5 * p.Unit);
        const SheetPoint past = Offset(end, UnitOf(axes[k]), 5 * p.Unit);
        p.Out.Text({past.x, past.y + size * 0.35}, letters[k], TextStyle{Black, size, TextAnchor::Middle});
    }
    p.Out.EndGroup();
}

void Draw(const LargeModel& model, const PictureResults* results, const DrawOptions& options, Canvas& canvas)
{
    Picture p{model, results, options, canvas, SheetView(Plane(model), options.Azimuth, options.Elevation), 1, {}};
    p.Unit = std::min(options.Width, options.Height) / 595.0;
    const double margin = 18 * p.Unit;
    p.Area = {margin, 14 * p.Unit + p.TextSize() * 5.5, options.Width - margin, options.Height - 30 * p.Unit};
    // Room round the structure for what stands out of it: supports, load
    // arrows, diagrams and the deflected shape.
    const double room = p.Reach() + 10 * p.Unit;
    for (size_t n = 0; n < model.Nodes.size(); ++n) p.View.Extend(NodePosition(model, static_cast<int32_t>(n + 1)));
    p.View.Fit({p.Area.Left + room, p.Area.Top + room, p.Area.Right - room, p.Area.Bottom - room});

    Title(p);
    Members(p);
    DrawSupports(p);
    if (options.LoadCase > 0) DrawLoads(p, options.LoadCase);
    if (results != nullptr && options.Diagram.empty()) DrawDeflectedShape(p);
    if (results != nullptr && !options.Diagram.empty()) DrawDiagram(p, ComponentNumber(*model.Profile, options.Diagram));
    NodeAndElementLabels(p);
    Key(p);
}

}  // namespace

std::string DrawingRefusal(const LargeModel& model, const PictureResults* results, const DrawOptions& options)
{
    if (model.Profile == nullptr) return "the model names no structure type";
    if (!(options.Width >= 100 && options.Height >= 100 && options.Width <= 20000 && options.Height <= 20000))
        return "the sheet must be between 100 and 20000 units each way";
    if (options.LoadCase < 0 || options.LoadCase > model.LoadCaseCount)
        return "the model has no load case " + std::to_string(options.LoadCase) + " (it has 1 to " +
               std::to_string(model.LoadCaseCount) + ")";
    if (!options.Diagram.empty() && ComponentNumber(*model.Profile, options.Diagram) == 0)
        return "no component " + options.Diagram + " in " + std::string(model.Profile->ProgramName) + ": one of " +
               Joined(DiagramComponents(*model.Profile));
    if (!options.Diagram.empty() && results == nullptr) return "a diagram needs results";
    if (model.Nodes.empty()) return "the model has no nodes";
    return "";
}

void DrawSvg(const LargeModel& model, const PictureResults* results, const DrawOptions& options, std::ostream& out)
{
    SvgCanvas canvas(out, options.Width, options.Height, options.Standalone);
    Draw(model, results, options, canvas);
}

void DrawOnCairo(const LargeModel& model, const PictureResults* results, const DrawOptions& options, cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, options.Width, options.Height);
    cairo_fill(cr);
    CairoCanvas canvas(cr);
    Draw(model, results, options, canvas);
    cairo_restore(cr);
}
