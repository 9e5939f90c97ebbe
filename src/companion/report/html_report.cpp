#include "companion/report/html_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <tuple>

#include "companion/draw/drawing.h"
#include "companion/draw/member_stations.h"
#include "companion/draw/model_geometry.h"
#include "companion/model/cell_text.h"
#include "companion/report/column_units.h"
#include "companion/report/member_extremes.h"
#include "companion/report/viewer_script.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

enum ResultTableKind { DisplacementRows, EndForceRows, ReactionRows };

// The pictures below the window are not laid out until they are scrolled
// to (content-visibility), so that a large model's report opens at once.
const char* const Style = R"(
body{font:14px/1.4 "DejaVu Sans",sans-serif;margin:1.5em;color:#111}
h1{font-size:1.5em;margin:0 0 .2em}h2{font-size:1.2em;margin:1.6em 0 .4em;border-bottom:1px solid #999}
h3{font-size:1.05em;margin:1.2em 0 .3em}p.note{color:#444;font-size:.9em;margin:.3em 0}
nav a{margin-right:1em}
.scroll{max-height:32em;overflow:auto;border:1px solid #ccc;display:inline-block;max-width:100%}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
caption{text-align:left;font-weight:bold;padding:.2em 0}
th,td{padding:.1em .6em;border-bottom:1px solid #e4e4e4;text-align:right;white-space:nowrap}
thead th{position:sticky;top:0;background:#eef;border-bottom:1px solid #99a}
td.set{color:#666;font-size:.85em;text-align:left;padding-left:0}
ul.findings li.warning{color:#850}ul.findings li.error{color:#a00}
#view3d{position:relative;width:100%;max-width:60em}
#view3d canvas{width:100%;height:30em;border:1px solid #ccc;display:block}
figure{margin:.6em 0;content-visibility:auto;contain-intrinsic-size:auto 40em}figure[data-picture]{min-height:30em}figure svg{width:100%;max-width:60em;height:auto;border:1px solid #ccc}
@media print{
 body{margin:0;font-size:9pt}nav,#view3d-controls{display:none}
 .scroll{max-height:none;overflow:visible;border:none;display:block}
 thead{display:table-header-group}tr{break-inside:avoid}h2,h3{break-after:avoid}
 thead th{position:static}
}
)";

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// text as a JSON string inside a script element: "<" escaped, so that no
// text can end the element.
std::string JsonText(const std::string& text)
{
    if (text.find_first_of("\"\\<") == std::string::npos &&
        std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "\"" + text + "\"";
    std::string json = nlohmann::json(text).dump();
    for (size_t at = json.find('<'); at != std::string::npos; at = json.find('<', at)) json.replace(at, 1, "\\u003c");
    return json;
}

// Turns the rows a large table keeps as JSON into rows, a part at a time as
// its box is scrolled to the end, and a large model's pictures kept as text
// into pictures as they come into view; all of them for printing.
const char* const LazyScript = R"(<script>
for (const table of document.querySelectorAll("table[data-rows]")) {
  const data = JSON.parse(document.getElementById(table.dataset.rows).textContent);
  const body = table.tBodies[0], box = table.parentElement;
  let shown = 0;
  const more = (count) => {
    const part = document.createDocumentFragment();
    for (const end = Math.min(data.rows.length, shown + count); shown < end; ++shown) {
      const row = document.createElement("tr");
      data.rows[shown].forEach((text, i) => {
        const cell = row.insertCell();
        cell.textContent = text;
        if (data.classes[i]) cell.className = data.classes[i];
      });
      part.appendChild(row);
    }
    body.appendChild(part);
  };
  more(200);
  box.addEventListener("scroll", () => { if (box.scrollTop + box.clientHeight > box.scrollHeight - 400) more(500); });
  window.addEventListener("beforeprint", () => more(data.rows.length));
}
const pictures = document.querySelectorAll("figure[data-picture]");
const show = (figure) => {
  if (!figure.dataset.picture) return;
  figure.innerHTML = document.getElementById(figure.dataset.picture).textContent;
  delete figure.dataset.picture;
};
const seen = new IntersectionObserver((entries) => entries.forEach((entry) => {
  if (entry.isIntersecting) { show(entry.target); seen.unobserve(entry.target); }
}), { rootMargin: "400px" });
pictures.forEach((figure) => seen.observe(figure));
window.addEventListener("beforeprint", () => pictures.forEach(show));
</script>
)";

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string Heading(std::string_view cp437) { return Cp437ToUtf8Text(Trimmed(cp437)); }

// A heading with its unit: "x (m)", or the heading alone.
std::string WithUnit(const std::string& heading, const ModelUnits& units)
{
    const std::string unit = UnitOf(heading, units);
    return unit.empty() ? heading : heading + " (" + unit + ")";
}

double MemberLength(const LargeModel& model, const CheckedElement& element)
{
    const auto point = [&](int32_t node) {
        return node >= 1 && static_cast<size_t>(node) <= model.Nodes.size() ? model.Nodes[static_cast<size_t>(node - 1)]
                                                                            : std::array<double, 3>{};
    };
    const std::array<double, 3> a = point(element.Nodes[1]), b = point(element.Nodes[2]);
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
}

class Writer {
public:
    Writer(const ReportData& data, const std::set<std::string>& tables, bool forPrint, std::ostream& out)
        : d_(data), tables_(tables), out_(out), forPrint_(forPrint)
    {
    }

    void Write()
    {
        const std::string name = Cp437ToUtf8Text(d_.Model.JobName);
        out_ << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
             << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
             << "<title>" << Escape(name) << " - VARDO report</title>\n<style>" << Style << "</style></head>\n<body>\n";
        Header(name);
        if (Shown("nodes") || Shown("members") || Shown("properties") || Shown("supports") || Shown("loads")) Model();
        if (Shown("check")) Check();
        if (!d_.NoResults.empty() && Shown("pictures")) Pictures(false);
        if (d_.NoResults.empty()) {
            if (Shown("equilibrium")) Equilibrium();
            if (Shown("view")) View();
            if (Shown("pictures")) Pictures(true);
            if (Shown("displacements") || Shown("forces") || Shown("reactions")) Results();
            if (Shown("extremes")) Extremes();
        } else {
            out_ << "<h2 id=\"results\">Results</h2>\n<p class=\"note\" data-no-results>" << Escape(d_.NoResults) << "</p>\n";
        }
        if (lazyTables_ > 0 || lazyPictures_ > 0) out_ << LazyScript;
        out_ << "</body></html>\n";
    }

private:
    bool Shown(const char* table) const { return tables_.count(table) > 0; }

    void Header(const std::string& name)
    {
        out_ << "<h1>" << Escape(name) << "</h1>\n<p>Job No " << Escape(Cp437ToUtf8Text(d_.Model.JobNumber)) << " &middot; "
             << Escape(Cp437ToUtf8Text(std::string(Profile->ProfileTitle))) << " (" << Profile->ProgramName << ") &middot; "
             << d_.Model.Nodes.size() << " nodes, " << d_.Model.Elements.size() << " members, "
             << d_.Model.Supports.size() << " supports, " << d_.Model.LoadCaseCount << " load cases</p>\n"
             << "<p class=\"note\">From " << Escape(d_.Source) << ". Forces in " << Escape(d_.Model.Units.Force) << ", lengths in "
             << Escape(d_.Model.Units.Length) << ", angles in radians; every number is printed to 5 significant digits.</p>\n<nav>";
        const bool results = d_.NoResults.empty();
        const bool model = Shown("nodes") || Shown("members") || Shown("properties") || Shown("supports") || Shown("loads");
        const bool resultTables = !results || Shown("displacements") || Shown("forces") || Shown("reactions");
        const std::tuple<const char*, const char*, bool> parts[] = {
            {"model", "Model", model},
            {"check", "Data check", Shown("check")},
            {"equilibrium", "Equilibrium", results && Shown("equilibrium")},
            {"view", "3D view", results && Shown("view")},
            {"pictures", "Pictures", Shown("pictures")},
            {"results", "Results", resultTables},
            {"extremes", "Extremes", results && Shown("extremes")}};
        for (const auto& [id, title, shown] : parts)
            if (shown) out_ << "<a href=\"#" << id << "\">" << title << "</a>";
        out_ << "</nav>\n";
    }

    // A table's head: its name, caption and column headings. A table of
    // more than LazyRows rows, unless for print, keeps its rows as JSON that
    // the page turns into rows as the table is scrolled, so that a large
    // report opens at once.
    void Begin(const std::string& table, const std::string& caption, const std::vector<std::string>& headings, size_t rows)
    {
        lazy_ = !forPrint_ && rows > LazyRows;
        firstRow_ = true;
        rowCells_ = 0;
        classes_.clear();
        out_ << "<div class=\"scroll\"><table data-table=\"" << Escape(table) << "\"";
        if (lazy_) out_ << " data-rows=\"rows-" << ++lazyTables_ << "\"";
        out_ << "><caption>" << Escape(caption) << "</caption><thead><tr>";
        for (const std::string& h : headings) out_ << "<th>" << Escape(h) << "</th>";
        out_ << "</tr></thead><tbody>";
        if (!lazy_) {
            out_ << "\n";
            return;
        }
        out_ << "</tbody></table></div>\n<p class=\"note\">" << rows
             << " rows, shown as the table is scrolled.</p>\n<script type=\"application/json\" id=\"rows-" << lazyTables_
             << "\">{\"rows\":[";
    }

    // A cell of the row being written, its text as it is shown.
    void Cell(const std::string& text, const char* cssClass = "")
    {
        if (lazy_) {
            out_ << (rowCells_ == 0 ? (firstRow_ ? "\n[" : ",\n[") : ",") << JsonText(text);
            if (firstRow_) classes_.emplace_back(cssClass);
        } else {
            if (rowCells_ == 0) out_ << "<tr>";
            out_ << (*cssClass != '\0' ? "<td class=\"" + std::string(cssClass) + "\">" : std::string("<td>")) << Escape(text)
                 << "</td>";
        }
        ++rowCells_;
    }
    void Cell(double x) { Cell(ReportNumber(x)); }
    void Cell(size_t n) { Cell(std::to_string(n)); }
    void Cell(int32_t n) { Cell(std::to_string(n)); }
    void EndRow()
    {
        out_ << (lazy_ ? "]" : "</tr>\n");
        firstRow_ = false;
        rowCells_ = 0;
    }
    void End()
    {
        if (!lazy_) {
            out_ << "</tbody></table></div>\n";
            return;
        }
        out_ << "],\n\"classes\":[";
        for (size_t c = 0; c < classes_.size(); ++c) out_ << (c > 0 ? "," : "") << JsonText(classes_[c]);
        out_ << "]}</script>\n";
    }

    // The column headings of an input table, its key column first.
    std::vector<std::string> InputHeadings(int kind, bool units) const
    {
        const TextList block = Profile->TableHeadingBlock[static_cast<size_t>(kind)];
        const int cells = Profile->TableColumns[static_cast<size_t>(kind)];
        std::vector<std::string> headings;
        const size_t last = std::min(block.size(), static_cast<size_t>(3 + cells - (kind <= PropertyTable ? 0 : 1)));
        for (size_t i = 2; i < last; ++i) {
            const std::string h = Heading(block[i]);
            headings.push_back(units && i > 2 ? WithUnit(h, d_.Model.Units) : h);
        }
        return headings;
    }

    void InputRows(int kind, const CellRows& rows, bool numbered, bool lengths = false)
    {
        const int cells = Profile->TableColumns[static_cast<size_t>(kind)];
        for (size_t r = 0; r < rows.size(); ++r) {
            if (numbered) Cell(r + 1);
            for (int c = 0; c < cells && static_cast<size_t>(c) < rows[r].size(); ++c)
                Cell(Cp437ToUtf8Text(rows[r][static_cast<size_t>(c)]));
            if (lengths) Cell(MemberLength(d_.Model, d_.Model.Elements[r]));
            EndRow();
        }
    }

    void Model()
    {
        out_ << "<h2 id=\"model\">Model</h2>\n<p class=\"note\">The cells as typed.</p>\n";
        if (Shown("nodes")) {
            Begin("nodes", "Nodes", InputHeadings(CoordinateTable, true), d_.Cells.Tables[CoordinateTable].size());
            InputRows(CoordinateTable, d_.Cells.Tables[CoordinateTable], true);
            End();
        }
        if (Shown("members")) {
            std::vector<std::string> headings = InputHeadings(ElementTable, false);
            headings.push_back("Length (" + d_.Model.Units.Length + ")");
            Begin("members", "Members", headings, d_.Cells.Tables[ElementTable].size());
            InputRows(ElementTable, d_.Cells.Tables[ElementTable], true, true);
            End();
            if (Profile->StiffnessRatioCount > 0)
                out_ << "<p class=\"note\">sr: end stiffness ratios, 1 (or blank) rigid, 0 pinned.</p>\n";
        }
        if (Shown("properties")) {
            Begin("properties", "Properties", InputHeadings(PropertyTable, true), d_.Cells.Tables[PropertyTable].size());
            InputRows(PropertyTable, d_.Cells.Tables[PropertyTable], true);
            End();
        }
        if (Shown("supports")) {
            Begin("supports", "Supports", InputHeadings(SupportTable, false), d_.Cells.Tables[SupportTable].size());
            InputRows(SupportTable, d_.Cells.Tables[SupportTable], false);
            End();
            out_ << "<p class=\"note\">Conditions as typed: D held, F free, a number a prescribed movement, "
                    "S and a number a spring (the manual's section on supports).</p>\n";
        }
        if (Shown("loads")) Loads();
    }

    void Loads()
    {
        out_ << "<h3>Loads</h3>\n<p class=\"note\">Load case 1 is the self weight of every member. Member loads: "
             << "q1 to q6 are intensities (" << Escape(d_.Model.Units.Force) << "/" << Escape(d_.Model.Units.Length)
             << ") and lengths along the member (" << Escape(d_.Model.Units.Length)
             << ") as the load's shape takes them (the manual's section on member loads).</p>\n";
        for (int lc = 2; lc <= d_.Cells.LoadCaseCount && lc <= LoadCaseLimit; ++lc) {
            const auto at = static_cast<size_t>(lc);
            const std::string suffix = "-case-" + std::to_string(lc);
            if (d_.Cells.ElementLoads[at].empty() && d_.Cells.NodeLoads[at].empty())
                out_ << "<p>Load case " << lc << " has no loads.</p>\n";
            if (!d_.Cells.ElementLoads[at].empty()) {
                Begin("member-loads" + suffix, "Member loads of load case " + std::to_string(lc),
                      InputHeadings(ElementLoadTable, true), d_.Cells.ElementLoads[at].size());
                InputRows(ElementLoadTable, d_.Cells.ElementLoads[at], false);
                End();
            }
            if (!d_.Cells.NodeLoads[at].empty()) {
                Begin("node-loads" + suffix, "Node loads of load case " + std::to_string(lc), InputHeadings(NodeLoadTable, true),
                      d_.Cells.NodeLoads[at].size());
                InputRows(NodeLoadTable, d_.Cells.NodeLoads[at], false);
                End();
            }
        }
    }

    void Check()
    {
        out_ << "<h2 id=\"check\">Data check</h2>\n<ul class=\"findings\" data-table=\"check\">\n";
        for (const std::string& finding : d_.Findings)
            out_ << "<li class=\"" << (finding.rfind("Warning: ", 0) == 0 ? "warning" : "error") << "\">" << Escape(finding)
                 << "</li>\n";
        if (d_.CheckPassed) out_ << "<li>Data checked without errors</li>\n";
        out_ << "</ul>\n";
    }

    void Equilibrium()
    {
        out_ << "<h2 id=\"equilibrium\">Equilibrium</h2>\n<p class=\"note\">Per load case, the resultant of the loads "
                "(node loads, member loads and self weight as the analysis applies them at the nodes) and of the "
                "support reactions, in global axes about the origin; their sum is what the solution leaves.</p>\n";
        std::vector<std::string> headings{"Load case", ""};
        for (const char* name : {"Fx", "Fy", "Fz"}) headings.push_back(std::string(name) + " (" + d_.Model.Units.Force + ")");
        for (const char* name : {"Mx", "My", "Mz"})
            headings.push_back(std::string(name) + " (" + d_.Model.Units.Force + d_.Model.Units.Length + ")");
        Begin("equilibrium", "Equilibrium", headings, 3 * static_cast<size_t>(d_.Results.Cases));
        for (int lc = 1; lc <= d_.Results.Cases; ++lc) {
            const Resultant& applied = d_.Applied[static_cast<size_t>(lc)].Sum;
            const Resultant& reactions = d_.Reactions[static_cast<size_t>(lc)].Sum;
            Resultant residual{};
            for (size_t k = 0; k < 6; ++k) residual[k] = applied[k] + reactions[k];
            const std::pair<const char*, const Resultant*> lines[] = {
                {"loads", &applied}, {"reactions", &reactions}, {"sum", &residual}};
            for (const auto& [what, r] : lines) {
                Cell(std::to_string(lc));
                Cell(what);
                for (const double v : *r) Cell(v);
                EndRow();
            }
        }
        End();
    }

    std::vector<std::string> ResultHeadings(TextList names) const
    {
        std::vector<std::string> headings;
        for (const std::string_view n : names) headings.push_back(WithUnit(Heading(n), d_.Model.Units));
        return headings;
    }

    // Row r of a table of set: node r + 1's displacements, element r + 1's
    // end forces, support row r + 1's reactions.
    static const double* RowOf(const ResultSet& set, int kind, size_t r)
    {
        const auto perNode = static_cast<size_t>(Profile->DofPerNode), perEnd = static_cast<size_t>(Profile->ForcesPerEnd);
        if (kind == DisplacementRows) return &set.Displacements[r * perNode];
        if (kind == EndForceRows) return &set.EndForces[r * 2 * perEnd];
        return &set.Reactions[r * perEnd];
    }

    void ResultTable(const ReportSet& set, int kind, const char* table, const char* title, std::vector<std::string> keys,
                     TextList names)
    {
        const std::vector<std::string> columns = ResultHeadings(names);
        keys.insert(keys.end(), columns.begin(), columns.end());
        const size_t count = kind == DisplacementRows ? d_.Model.Nodes.size()
                             : kind == EndForceRows   ? d_.Model.Elements.size()
                                                      : d_.Model.Supports.size();
        Begin(std::string(table) + "-" + set.Key, std::string(title) + ", " + set.Label, keys, count);
        for (size_t r = 0; r < count; ++r) {
            if (kind == DisplacementRows) Cell(r + 1);
            if (kind == EndForceRows) {
                const CheckedElement& e = d_.Model.Elements[r];
                Cell(r + 1);
                Cell(e.Nodes[1]);
                Cell(e.Nodes[2]);
            }
            if (kind == ReactionRows) Cell(d_.Model.Supports[r].Node);
            const double* values = RowOf(set.Values, kind, r);
            for (size_t q = 0; q < names.size(); ++q) Cell(values[q]);
            EndRow();
        }
        End();
    }

    void Results()
    {
        out_ << "<h2 id=\"results\">Results</h2>\n<p class=\"note\">Displacements and reactions in global axes; end "
                "forces are what the nodes exert on the member, in its local axes.</p>\n";
        if (!d_.EnvelopeTexts.empty()) {
            out_ << "<p>Envelope over";
            for (const std::string& text : d_.EnvelopeTexts) out_ << " " << Escape(text);
            out_ << ": the maxima and the minima of each component.</p>\n";
        }
        for (const ReportSet& set : d_.Sets) {
            out_ << "<h3 id=\"" << Escape(set.Key) << "\">" << Escape(set.Label) << "</h3>\n";
            if (Shown("displacements"))
                ResultTable(set, DisplacementRows, "displacements", "Displacements", {"Node"}, Profile->DisplacementHeadings);
            if (Shown("forces"))
                ResultTable(set, EndForceRows, "forces", "End forces", {"Elem", "n1", "n2"}, Profile->ForceHeadings);
            if (Shown("reactions"))
                ResultTable(set, ReactionRows, "reactions", "Reactions", {"Node"}, Profile->ReactionHeadings);
        }
    }

    // The extremes of member e (from 0) in set, component by component.
    std::vector<ComponentExtreme> ExtremesOf(const ReportSet& set, size_t e) const
    {
        std::vector<ComponentExtreme> extremes;
        for (int c = 1; c <= Profile->ForcesPerEnd; ++c)
            extremes.push_back(ExtremeAlong(d_.Model, set.Values, static_cast<int32_t>(e + 1), c));
        return extremes;
    }

    static std::string ShortLabel(const ReportSet& set)
    {
        if (set.Key.rfind("case-", 0) == 0) return set.Key.substr(5);
        if (set.Key.rfind("combination-", 0) == 0) return "C" + set.Key.substr(12);
        return set.Key == "envelope-max" ? "E max" : "E min";
    }

    // The set a value comes from and where along the member: "2 @3".
    static std::string Where(const std::string& set, double at)
    {
        char text[24];
        std::snprintf(text, sizeof text, " @%.4g", at);
        return set + text;
    }

    void Extremes()
    {
        const std::vector<std::string> names = DiagramComponents(*Profile);
        out_ << "<h2 id=\"extremes\">Extremes of each member</h2>\n<p class=\"note\">The largest and the smallest value "
                "of each force along the member over every set above (load cases by number, C1... the combinations, E "
                "the envelope) and where along the member (@ its distance from node 1, in "
             << Escape(d_.Model.Units.Length)
             << "), as vardo results --table extremes gives them: the force of the part towards node 2 on the part "
                "towards node 1, in the member's local axes (at node 1 minus the end force, at node 2 the end "
                "force).</p>\n";
        std::vector<std::string> headings{"Elem"};
        for (const std::string& n : names) {
            const std::string h = WithUnit(n, d_.Model.Units);
            for (const char* which : {"max ", "min "}) {
                headings.push_back(which + h);
                headings.emplace_back();
            }
        }
        Begin("extremes", "Extremes of each member", headings, d_.Model.Elements.size());
        std::vector<std::string> labels;
        for (const ReportSet& set : d_.Sets) labels.push_back(ShortLabel(set));
        std::vector<ComponentExtreme> best(names.size());
        std::vector<size_t> maxSet(names.size()), minSet(names.size());
        for (size_t e = 0; e < d_.Model.Elements.size(); ++e) {
            for (size_t s = 0; s < d_.Sets.size(); ++s) {
                const std::vector<ComponentExtreme> extremes = ExtremesOf(d_.Sets[s], e);
                for (size_t c = 0; c < names.size(); ++c) {
                    if (s == 0 || extremes[c].Max > best[c].Max) {
                        best[c].Max = extremes[c].Max;
                        best[c].MaxAt = extremes[c].MaxAt;
                        maxSet[c] = s;
                    }
                    if (s == 0 || extremes[c].Min < best[c].Min) {
                        best[c].Min = extremes[c].Min;
                        best[c].MinAt = extremes[c].MinAt;
                        minSet[c] = s;
                    }
                }
            }
            Cell(e + 1);
            for (size_t c = 0; c < names.size(); ++c) {
                Cell(best[c].Max);
                Cell(Where(labels[maxSet[c]], best[c].MaxAt), "set");
                Cell(best[c].Min);
                Cell(Where(labels[minSet[c]], best[c].MinAt), "set");
            }
            EndRow();
        }
        End();
    }

    // A picture inline; past LargeModelMembers, unless for print, kept as
    // text that the page makes a picture of when it is scrolled to, so that
    // a large model's report opens at once.
    void Picture(const PictureResults* results, const DrawOptions& options)
    {
        if (!DrawingRefusal(d_.Model, results, options).empty()) return;
        if (forPrint_ || d_.Model.Elements.size() <= LargeModelMembers) {
            out_ << "<figure>";
            DrawSvg(d_.Model, results, options, out_);
            out_ << "</figure>\n";
            return;
        }
        std::ostringstream svg;
        DrawSvg(d_.Model, results, options, svg);
        const std::string text = svg.str();
        // Its labels are escaped, so no "</script" can end the text early.
        if (text.find("</script") != std::string::npos) return;
        const std::string id = "picture-" + std::to_string(++lazyPictures_);
        out_ << "<figure data-picture=\"" << id << "\"></figure>\n<script type=\"text/plain\" id=\"" << id << "\">" << text
             << "</script>\n";
    }

    // The structure with its supports and, up to LargeModelMembers members,
    // the loads of each load case; with results, the deflected shape and
    // the diagram of the type's first component of every set (past
    // LargeModelMembers of the combinations and the envelope asked for, or
    // of the last load case), each labelling its 20 largest values.
    void Pictures(bool withResults)
    {
        out_ << "<h2 id=\"pictures\">Pictures</h2>\n<div data-table=\"pictures\">\n";
        const bool large = d_.Model.Elements.size() > LargeModelMembers;
        DrawOptions options;
        options.Standalone = false;
        Picture(nullptr, options);
        for (int lc = 2; !large && lc <= d_.Cells.LoadCaseCount && lc <= LoadCaseLimit; ++lc) {
            options.LoadCase = lc;
            if (!d_.Cells.ElementLoads[static_cast<size_t>(lc)].empty() || !d_.Cells.NodeLoads[static_cast<size_t>(lc)].empty())
                Picture(nullptr, options);
        }
        options.LoadCase = 0;
        const std::vector<std::string> components = DiagramComponents(*Profile);
        const std::string diagram = components[static_cast<size_t>(std::max(1, int{Profile->InitialForceComponent}) - 1)];
        for (size_t s = 0; withResults && s < d_.Sets.size(); ++s) {
            const ReportSet& set = d_.Sets[s];
            const bool combination = set.Key.rfind("combination-", 0) == 0, envelope = set.Key == "envelope-max";
            const bool lastCase = set.Key == "case-" + std::to_string(d_.Results.Cases) && d_.Sets.size() == static_cast<size_t>(d_.Results.Cases);
            if (set.Key == "envelope-min" || (large && !combination && !envelope && !lastCase)) continue;
            PictureResults results;
            results.Envelope = envelope;
            results.Caption = envelope ? "envelope" : combination ? "combination " + set.Label : "load case " + set.Key.substr(5);
            results.Sets.push_back(set.Values);
            if (envelope) results.Sets.push_back(d_.Sets[s + 1].Values);
            options.Diagram.clear();
            if (!envelope) Picture(&results, options);
            options.Diagram = diagram;
            Picture(&results, options);
        }
        out_ << "</div>\n";
    }

    void Short(double x, const char* format = "%.6g")
    {
        char text[32];
        std::snprintf(text, sizeof text, format, std::isfinite(x) ? x : 0.0);
        out_ << text;
    }

    // The view's data: the nodes in global axes, the members' node pairs,
    // and per set, at points along each member, its translations and the
    // value of each component.
    void ViewData()
    {
        out_ << "<script type=\"application/json\" id=\"vardo-view-data\">{\"nodes\":[";
        std::array<double, 3> low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (size_t n = 0; n < d_.Model.Nodes.size(); ++n) {
            const std::array<double, 3> p = ModelPoint(*d_.Model.Profile, d_.Model.Nodes[n]);
            for (size_t k = 0; k < 3; ++k) {
                out_ << (n + k > 0 ? "," : "");
                Short(p[k]);
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
        double diagonal = 0.0;
        for (size_t k = 0; k < 3 && !d_.Model.Nodes.empty(); ++k) diagonal += (high[k] - low[k]) * (high[k] - low[k]);
        diagonal = std::sqrt(diagonal);
        out_ << "],\"members\":[";
        for (size_t e = 0; e < d_.Model.Elements.size(); ++e) {
            const auto node = [&](int end) {
                const int32_t n = d_.Model.Elements[e].Nodes[static_cast<size_t>(end)];
                return n >= 1 && static_cast<size_t>(n) <= d_.Model.Nodes.size() ? n - 1 : 0;
            };
            out_ << (e > 0 ? "," : "") << node(1) << "," << node(2);
        }
        // Each member drawn through points equally spaced along it, picked
        // from the stations of its values along it: five pieces each, or
        // past a large model's size its two ends.
        const size_t points = d_.Model.Elements.size() > LargeModelMembers ? 2 : 6;
        out_ << "],\"points\":" << points << ",\"components\":[";
        const std::vector<std::string> names = DiagramComponents(*Profile);
        for (size_t c = 0; c < names.size(); ++c) out_ << (c > 0 ? "," : "") << nlohmann::json(names[c]).dump();
        out_ << "],\"initialComponent\":" << std::max(0, Profile->InitialForceComponent - 1) << ",\"sets\":[";
        for (size_t s = 0; s < d_.Sets.size(); ++s) {
            const ReportSet& set = d_.Sets[s];
            // The stations of every member at the points, the components'
            // values from the same stations.
            std::vector<Vector3> moved;
            std::vector<double> values;
            double largest = 0.0;
            moved.reserve(d_.Model.Elements.size() * points);
            for (size_t e = 0; e < d_.Model.Elements.size(); ++e) {
                std::vector<MemberLine> lines;
                for (size_t c = 1; c <= names.size(); ++c)
                    lines.push_back(MemberResultLine(d_.Model, set.Values, static_cast<int32_t>(e + 1), static_cast<int>(c)));
                const std::vector<MemberStation>& stations = lines.front().Stations;
                for (size_t k = 0; k < points; ++k) {
                    const double at = static_cast<double>(k) / static_cast<double>(points - 1);
                    size_t nearest = 0;
                    for (size_t i = 1; i < stations.size(); ++i)
                        if (std::fabs(stations[i].At - at) < std::fabs(stations[nearest].At - at)) nearest = i;
                    moved.push_back(stations[nearest].Translation);
                    for (size_t q = 0; q < 3; ++q) largest = std::max(largest, std::fabs(moved.back()[q]));
                    for (const MemberLine& line : lines) values.push_back(line.Stations[nearest].Value);
                }
            }
            out_ << (s > 0 ? "," : "") << "{\"label\":" << nlohmann::json(set.Label).dump() << ",\"deflection\":[";
            for (size_t i = 0; i < moved.size(); ++i)
                for (size_t k = 0; k < 3; ++k) {
                    out_ << (i + k > 0 ? "," : "");
                    Short(moved[i][k], "%.4g");
                }
            // Drawn as the programs draw it: the largest movement a 25th of
            // the model's diagonal.
            const double scale = largest > 0.0 ? diagonal / (25.0 * largest) : 1.0;
            out_ << "],\"scale\":";
            Short(scale);
            out_ << ",\"scaleText\":\"";
            Short(scale, "%.3g");
            out_ << "\",\"values\":[";
            for (size_t i = 0; i < values.size(); ++i) {
                out_ << (i > 0 ? "," : "");
                Short(values[i], "%.4g");
            }
            out_ << "]}";
        }
        out_ << "]}</script>\n";
    }

    void View()
    {
        out_ << "<h2 id=\"view\">3D view</h2>\n<p class=\"note\">Drag to turn, wheel to zoom, right drag to move. "
                "Members coloured by the component chosen, red its largest positive value, blue its most negative; "
                "the deflected shape in black.</p>\n"
                "<div id=\"view3d-controls\"><label>Set <select id=\"view3d-set\"></select></label> "
                "<label>Component <select id=\"view3d-component\"></select></label> "
                "<label><input type=\"checkbox\" id=\"view3d-deflected\" checked> deflected shape</label> "
                "<span id=\"view3d-scale\"></span></div>\n"
                "<div id=\"view3d\" data-table=\"view\"><canvas></canvas></div>\n";
        ViewData();
        out_ << "<script>" << ViewerScript() << "</script>\n";
    }

    const ReportData& d_;
    const std::set<std::string>& tables_;
    std::ostream& out_;
    bool forPrint_;
    // The table being written.
    bool lazy_ = false, firstRow_ = true;
    int rowCells_ = 0, lazyTables_ = 0, lazyPictures_ = 0;
    std::vector<std::string> classes_;
};

}  // namespace

const std::vector<std::string>& ReportTableNames()
{
    static const std::vector<std::string> names{"nodes",    "members",       "properties", "supports",  "loads",
                                                "check",    "equilibrium",   "view",       "pictures",  "displacements",
                                                "forces",   "reactions",     "extremes"};
    return names;
}

std::set<std::string> DefaultReportTables(const ReportData& data)
{
    if (data.Model.Elements.size() > LargeModelMembers) return {"check", "equilibrium", "extremes", "view", "pictures"};
    return {ReportTableNames().begin(), ReportTableNames().end()};
}

std::string ReportNumber(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", x);
    return text;
}

void WriteHtmlReport(const ReportData& data, const std::set<std::string>& tables, bool forPrint, std::ostream& out)
{
    Writer(data, tables, forPrint, out).Write();
}
