// vardo draw as a user runs it, on every example and on JSON models: what
// each picture holds (a path per member, a symbol per support, an arrow per
// load, value labels equal to the results), the same drawing in the PDF's
// text and the PNG's pixels, and the refusals.
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardcopy/poppler_tools.h"
#include "profiles/profiles.h"
#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::Example;
using test::Examples;
using test::FileText;
using test::Outcome;
using test::PrintTo;
using test::Vardo;
using test::WriteText;

// One <g> of the SVG: its class, its item and what it holds.
struct Group {
    std::string Kind, Item, Body;
};

std::vector<Group> Groups(const std::string& svg)
{
    std::vector<Group> groups;
    const std::string open = "<g class=\"";
    for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        Group g;
        const size_t kindEnd = svg.find('"', at + open.size());
        g.Kind = svg.substr(at + open.size(), kindEnd - at - open.size());
        const size_t tagEnd = svg.find(">\n", kindEnd);
        const std::string item = " data-item=\"";
        const size_t itemAt = svg.find(item, kindEnd);
        if (itemAt != std::string::npos && itemAt < tagEnd)
            g.Item = svg.substr(itemAt + item.size(), svg.find('"', itemAt + item.size()) - itemAt - item.size());
        g.Body = svg.substr(tagEnd + 2, svg.find("</g>", tagEnd) - tagEnd - 2);
        groups.push_back(g);
    }
    return groups;
}

size_t Count(const std::vector<Group>& groups, const std::string& kind)
{
    size_t n = 0;
    for (const Group& g : groups) n += g.Kind == kind;
    return n;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// The text of a group's one label.
std::string LabelText(const Group& g)
{
    const size_t start = g.Body.find('>', g.Body.find("<text")) + 1;
    return g.Body.substr(start, g.Body.find("</text>") - start);
}

// The labels of the value groups by their item ("element 3 end 2 max").
std::map<std::string, std::string> ValueLabels(const std::string& svg)
{
    std::map<std::string, std::string> labels;
    for (const Group& g : Groups(svg))
        if (g.Kind == "value") labels[g.Item] = LabelText(g);
    return labels;
}

// A label's number is the value to the digits it shows.
void ExpectShows(const std::string& label, double value, const std::string& where)
{
    const double shown = std::strtod(label.c_str(), nullptr);
    const size_t point = label.find('.'), end = label.find_first_of(" e");
    const int decimals = point == std::string::npos || point > end ? 0 : static_cast<int>(end - point - 1);
    double tolerance = 0.5000001 * std::pow(10.0, -decimals);
    if (label.find('e') != std::string::npos) tolerance = 5e-4 * std::fabs(value);
    EXPECT_NEAR(shown, value, tolerance) << where << ": " << label;
}

Json JsonOf(const Outcome& run)
{
    EXPECT_EQ(run.code, 0) << run.err;
    return Json::parse(run.out, nullptr, false);
}

// The diagram of component name is labelled with each member's extremes
// along it in each set (an entry of the extremes table and the suffix of
// its labels; an envelope's maxima on " max", its minima on " min"), an
// extreme inside the span with its position; none negligible is labelled.
void ExpectDiagramLabels(const std::string& svg, const std::vector<std::pair<Json, std::string>>& sets, const std::string& name)
{
    const std::map<std::string, std::string> labels = ValueLabels(svg);
    double largest = 0;
    for (const auto& [entry, set] : sets)
        for (const Json& row : entry["extremes"])
            if (row["component"] == name)
                largest = std::max({largest, std::fabs(row["max"].get<double>()), std::fabs(row["min"].get<double>())});
    size_t compared = 0;
    for (const auto& [entry, set] : sets)
        for (const Json& row : entry["extremes"]) {
            if (row["component"] != name) continue;
            for (const std::string which : {"max", "min"}) {
                if ((set == " max" && which == "min") || (set == " min" && which == "max")) continue;
                const double value = row[which].get<double>(), at = row["x" + which].get<double>();
                if (which == "min" && set.empty() && value == row["max"].get<double>() && at == row["xmax"].get<double>())
                    continue;
                const std::string item = "element " + std::to_string(row["element"].get<int>()) + " " + which + set;
                const auto label = labels.find(item);
                if (std::fabs(value) <= 1e-6 * largest) {
                    EXPECT_EQ(label, labels.end()) << item << " is negligible yet labelled";
                    continue;
                }
                ASSERT_NE(label, labels.end()) << name << ": " << item << " is not labelled";
                ExpectShows(label->second, value, name + " " + item);
                const size_t position = label->second.find(" at ");
                if (position != std::string::npos) ExpectShows(label->second.substr(position + 4), at, name + " " + item + " position");
                ++compared;
            }
        }
    EXPECT_EQ(compared, labels.size()) << "only the extremes are labelled";
}

struct Png {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool Ink(int x, int y) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= static_cast<int>(width) || py >= static_cast<int>(height)) continue;
                const size_t at = (static_cast<size_t>(py) * width + static_cast<size_t>(px)) * 3;
                if (rgb[at] < 200 || rgb[at + 1] < 200 || rgb[at + 2] < 200) return true;
            }
        return false;
    }
};

Png ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Png png;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) return {};
    png.width = image.width;
    png.height = image.height;
    return png;
}

// The middle of a member's line in the SVG, "M x y L x y".
bool Middle(const Group& member, double& x, double& y)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const size_t d = member.Body.find("d=\"M");
    if (d == std::string::npos || std::sscanf(member.Body.c_str() + d + 4, "%lf %lfL%lf %lf", &x1, &y1, &x2, &y2) != 4)
        return false;
    x = (x1 + x2) / 2;
    y = (y1 + y2) / 2;
    return true;
}

class DrawExample : public ::testing::TestWithParam<Example> {
protected:
    void SetUp() override
    {
        test::CopyExample(GetParam(), dir.path);
        ASSERT_EQ(Vardo(dir, std::string("analyse ") + GetParam().job).code, 0);
        model = JsonOf(Vardo(dir, std::string("export ") + GetParam().job));
    }
    Outcome Draw(const std::string& arguments, const std::string& file)
    {
        return Vardo(dir, std::string("draw ") + GetParam().job + " " + arguments + " -o " + file);
    }
    test::TempDirectory dir;
    Json model;
};

TEST_P(DrawExample, StructureAndLoadsInEveryFormat)
{
    ASSERT_EQ(Draw("--case 2 --labels nodes,elements", "loads.svg").code, 0);
    const std::string svg = FileText(dir.path / "loads.svg");
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    ASSERT_NE(svg.find("</svg>"), std::string::npos);
    const std::vector<Group> groups = Groups(svg);

    EXPECT_EQ(Count(groups, "member"), model["elements"].size());
    for (const Group& g : groups)
        if (g.Kind == "member") {
            EXPECT_EQ(Occurrences(g.Body, "<path"), 1u) << g.Item;
        }
    size_t supported = 0;
    for (const Json& row : model["supports"]) {
        bool held = false;
        for (const Json& cell : row["cells"]) held = held || (!cell.get<std::string>().empty() && cell.get<std::string>() != "F");
        supported += held;
    }
    EXPECT_EQ(Count(groups, "support"), supported);
    size_t loads = 0;
    const Json& second = model["loadCases"][0];
    loads += second.value("elementLoads", Json::array()).size();
    for (const Json& row : second.value("nodeLoads", Json::array()))
        for (const Json& cell : row["cells"]) loads += std::strtod(cell.get<std::string>().c_str(), nullptr) != 0;
    EXPECT_EQ(Count(groups, "load"), loads);
    for (const Group& g : groups)
        if (g.Kind == "load") {
            EXPECT_GE(Occurrences(g.Body, "<text"), 1u) << g.Item << " has its value";
        }
    // Every label is text, never glyph outlines.
    EXPECT_EQ(svg.find("<symbol"), std::string::npos);
    const std::string jobName = model["header"]["jobName"];
    EXPECT_NE(svg.find(">" + jobName + " — Job No: " + model["header"]["jobNumber"].get<std::string>() + "</text>"),
              std::string::npos);
    for (const Group& g : groups) {
        if (g.Kind == "node-labels") {
            EXPECT_EQ(Occurrences(g.Body, "<text"), model["nodes"].size());
        }
        if (g.Kind == "element-labels") {
            EXPECT_EQ(Occurrences(g.Body, "<text"), model["elements"].size());
        }
    }
    EXPECT_EQ(Count(groups, "node-labels") + Count(groups, "element-labels"), 2u);
    EXPECT_NE(svg.find(" kN"), std::string::npos);

    ASSERT_EQ(Draw("--case 2 --labels nodes,elements", "loads.pdf").code, 0);
    const std::string pdfText = test::BlanksNormalised(test::CommandOutput("pdftotext '" + dir.File("loads.pdf") + "' - | tr '\\n\\f' '  '"));
    EXPECT_NE(pdfText.find(jobName), std::string::npos) << pdfText;
    for (const Group& g : groups)
        if (g.Kind == "load") {
            EXPECT_NE(pdfText.find(LabelText(g)), std::string::npos) << LabelText(g);
        }
    EXPECT_NE(test::CommandOutput("pdfinfo '" + dir.File("loads.pdf") + "'").find("(A4)"), std::string::npos);

    // The PNG is the same drawing at 150 dots an inch: ink on every member.
    ASSERT_EQ(Draw("--case 2 --labels nodes,elements", "loads.png").code, 0);
    const Png png = ReadPng(dir.File("loads.png"));
    ASSERT_EQ(png.width, 1754u);
    ASSERT_EQ(png.height, 1240u);
    for (const Group& g : groups) {
        double x = 0, y = 0;
        if (g.Kind == "member" && Middle(g, x, y)) {
            EXPECT_TRUE(png.Ink(static_cast<int>(x * 150 / 72), static_cast<int>(y * 150 / 72))) << g.Item;
        }
    }
}

TEST_P(DrawExample, DiagramLabelsAreTheResults)
{
    const Json results =
            JsonOf(Vardo(dir, std::string("results ") + GetParam().job + " --combination 1*1.35+2*1.5 --table extremes --format json"));
    const Json& entry = results["results"][0];
    const StructureTypeProfile* profile = FindProfile(GetParam().program);
    for (int k = 0; k < profile->ForcesPerEnd; ++k) {
        std::string name = std::string(profile->ForceHeadings[static_cast<size_t>(k)]);
        name.erase(name.find_last_not_of(" 1") + 1);
        ASSERT_EQ(Draw("--combination 1*1.35+2*1.5 --value-labels 100000 --diagram " + name, "d.svg").code, 0) << name;
        const std::string svg = FileText(dir.path / "d.svg");
        EXPECT_EQ(Count(Groups(svg), "diagram"), model["elements"].size());
        ExpectDiagramLabels(svg, {{entry, ""}}, name);
    }
    // The PDF holds the same labels as text.
    const std::string name = profile->Element == ElementType::Pin2d || profile->Element == ElementType::Pin3d ? "Fx" : "My";
    ASSERT_EQ(Draw("--combination 1*1.35+2*1.5 --diagram " + name, "d.pdf").code, 0);
    ASSERT_EQ(Draw("--combination 1*1.35+2*1.5 --diagram " + name, "d.svg").code, 0);
    const std::string pdfText = test::CommandOutput("pdftotext '" + dir.File("d.pdf") + "' - | tr '\\n\\f' '  '");
    for (const auto& [item, label] : ValueLabels(FileText(dir.path / "d.svg")))
        EXPECT_NE(pdfText.find(label.substr(0, label.find(' '))), std::string::npos) << item << " " << label;
}

TEST_P(DrawExample, EnvelopeAndDeflectedShape)
{
    const std::string combos = " --envelope 1*1.35+2*1.5 1*1+3*1.5";
    const Json results = JsonOf(Vardo(dir, std::string("results ") + GetParam().job + combos + " --table extremes --format json"));
    const std::string name = GetParam().program[0] == 'p' ? "Fx" : "My";
    ASSERT_EQ(Draw(combos + " --value-labels 100000 --diagram " + name, "e.svg").code, 0);
    const std::string svg = FileText(dir.path / "e.svg");
    EXPECT_EQ(Count(Groups(svg), "diagram"), 2 * model["elements"].size());
    ExpectDiagramLabels(svg, {{results["results"][0], " max"}, {results["results"][1], " min"}}, name);

    const Outcome shape = Draw("--case 2 --results", "shape.png");
    ASSERT_EQ(shape.code, 0) << shape.err;
    ASSERT_EQ(Draw("--case 2 --results --value-labels 1", "shape.svg").code, 0);
    const std::string deflected = FileText(dir.path / "shape.svg");
    const std::vector<Group> groups = Groups(deflected);
    EXPECT_EQ(Count(groups, "deflected"), model["elements"].size());
    EXPECT_EQ(Count(groups, "member"), model["elements"].size()) << "the undeformed structure beneath";
    EXPECT_EQ(Count(groups, "load"), 0u);
    // The one label is the largest movement along the members, where the
    // drawing has its stations.
    const Json one =
            JsonOf(Vardo(dir, std::string("results ") + GetParam().job + " --combination 2*1 --table along --stations 21 --format json"));
    double largest = 0;
    for (const Json& row : one["results"][0]["along"]) {
        double sum = 0;
        for (const auto& [key, value] : row.items())
            if (key.size() == 2 && key[0] == 'd') sum += value.get<double>() * value.get<double>();
        largest = std::max(largest, std::sqrt(sum));
    }
    const std::map<std::string, std::string> labels = ValueLabels(deflected);
    ASSERT_EQ(labels.size(), 1u);
    ExpectShows(labels.begin()->second, largest, labels.begin()->first);
    EXPECT_NE(deflected.find("times their size"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, DrawExample, ::testing::ValuesIn(Examples), test::CaseName());

// The portal as a JSON model with its own units, drawn from a results file
// and from an analysis run first.
class DrawModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::CopyExample(Examples[2], dir.path);
        Json model = JsonOf(Vardo(dir, "export PORTAL"));
        model["units"] = {{"force", "N"}, {"length", "mm"}};
        WriteText(dir.path / "portal.json", model.dump());
    }
    test::TempDirectory dir;
};

TEST_F(DrawModel, UnitsResultsFileAndAnalysisGiveTheSameLabels)
{
    ASSERT_EQ(Vardo(dir, "analyse portal.json -o r.json").code, 0);
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const std::string combos = " --envelope 2*1 1*1.2+3*1.5 --value-labels 100000 --diagram My";
    const Json expected =
            JsonOf(Vardo(dir, "results PORTAL" + std::string(" --envelope 2*1 1*1.2+3*1.5 --table extremes --format json")));
    for (const std::string from : {"--results-file r.json", "--results"}) {
        const Outcome run = Vardo(dir, "draw portal.json " + from + combos + " -o m.svg");
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string svg = FileText(dir.path / "m.svg");
        ExpectDiagramLabels(svg, {{expected["results"][0], " max"}, {expected["results"][1], " min"}}, "My");
        EXPECT_NE(svg.find(" N·mm</text>"), std::string::npos) << from;
        EXPECT_EQ(svg.find(" kN"), std::string::npos) << from;
    }
    ASSERT_EQ(Vardo(dir, "draw portal.json --case 2 -o loads.svg").code, 0);
    EXPECT_NE(FileText(dir.path / "loads.svg").find("Units: N and mm."), std::string::npos);
}

// Each support by what it holds: a clamp, a pin, a roller, a spring with its
// stiffness and a prescribed movement written beside the node.
TEST_F(DrawModel, SupportsByKind)
{
    Json model = Json::parse(FileText(dir.path / "portal.json"));
    model["supports"] = {{{"node", 1}, {"cells", {"S2000", "D-0.01", "D"}}},
                         {{"node", 2}, {"cells", {"", "", "D"}}},
                         {{"node", 5}, {"cells", {"D", "D", ""}}}};
    WriteText(dir.path / "springs.json", model.dump());
    const Outcome run = Vardo(dir, "draw springs.json -o s.svg");
    ASSERT_EQ(run.code, 0) << run.err;
    std::map<std::string, std::string> supports;
    for (const Group& g : Groups(FileText(dir.path / "s.svg")))
        if (g.Kind == "support") supports[g.Item] = g.Body;
    ASSERT_EQ(supports.size(), 3u);
    EXPECT_NE(supports["node 1"].find(">kδx = 2000 N/mm</text>"), std::string::npos) << supports["node 1"];
    EXPECT_NE(supports["node 1"].find(">δz = -0.01000 mm</text>"), std::string::npos) << supports["node 1"];
    // The rotation held alone: a square round the node; the roller against
    // z: a triangle on two wheels; the pin: a triangle.
    EXPECT_NE(supports["node 2"].find("Z\" fill=\"none\""), std::string::npos) << supports["node 2"];
    EXPECT_EQ(Occurrences(supports["node 1"], "<circle"), 2u) << "the roller against z";
    EXPECT_EQ(Occurrences(supports["node 5"], "<circle"), 0u);
    EXPECT_EQ(Occurrences(supports["node 5"], "<path"), 8u) << "a triangle and its hatched ground";
}

// Past 200 loads in a case every load is still an arrow, each value
// written once.
// A simply supported beam of one member under a uniform load: its moment
// drawn as a curve with wL²/8 labelled at mid-span, its deflected shape
// sagging between the nodes, which do not move, 5wL⁴/384EI labelled there.
TEST(DrawBeam, SagsBetweenItsEndsWithTheClosedFormsLabelledAtMidSpan)
{
    test::TempDirectory dir;
    const Json model = {
            {"program", "rigid2d"},
            {"nodes", {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"6", "0"}}}}},
            {"elements", {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}}},
            {"properties", {{{"property", 1}, {"cells", {"2.1E8", "78.5", "9.3E-03", "1.1E-04", "", "", ""}}}}},
            {"supports", {{{"node", 1}, {"cells", {"D", "D", ""}}}, {{"node", 2}, {"cells", {"", "D", ""}}}}},
            {"loadCases", {{{"case", 2}, {"elementLoads", {{{"element", 1}, {"cells", {"-10", "", "", "", "", "", ""}}}}}}}}};
    WriteText(dir.path / "beam.json", model.dump());
    const double w = 10, L = 6, EI = 2.1E8 * 1.1E-4;
    ASSERT_EQ(Vardo(dir, "draw beam.json --results --case 2 --diagram My -o m.svg").code, 0);
    const std::string moments = FileText(dir.path / "m.svg");
    std::map<std::string, std::string> labels = ValueLabels(moments);
    ASSERT_EQ(labels.size(), 1u) << "the ends' moments are 0";
    EXPECT_EQ(labels.begin()->first, "element 1 max");
    ExpectShows(labels.begin()->second, w * L * L / 8, "wL²/8");
    EXPECT_NE(labels.begin()->second.find(" at 3.000 m"), std::string::npos) << labels.begin()->second;
    const std::vector<Group> groups = Groups(moments);
    const auto diagram = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.Kind == "diagram"; });
    ASSERT_NE(diagram, groups.end());
    EXPECT_GT(Occurrences(diagram->Body, "L"), 20u) << "a curve through the stations, not a chord";
    EXPECT_NE(moments.find("Curves through the values along the members."), std::string::npos);

    ASSERT_EQ(Vardo(dir, "draw beam.json --results --case 2 -o d.svg").code, 0);
    labels = ValueLabels(FileText(dir.path / "d.svg"));
    ASSERT_EQ(labels.size(), 1u) << "the nodes do not move";
    EXPECT_EQ(labels.begin()->first, "element 1");
    ExpectShows(labels.begin()->second, 5 * w * std::pow(L, 4) / (384 * EI), "5wL⁴/384EI");
    EXPECT_NE(labels.begin()->second.find(" at 3.000 m"), std::string::npos) << labels.begin()->second;
}

TEST(DrawLargeModel, ManyLoadsEachValueWrittenOnce)
{
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate planeframe --storeys 10 --bays 25");
    ASSERT_EQ(generated.code, 0);
    WriteText(dir.path / "frame.json", generated.out);
    const Json model = Json::parse(generated.out);
    ASSERT_EQ(Vardo(dir, "draw frame.json --case 2 -o f.svg").code, 0);
    const std::string svg = FileText(dir.path / "f.svg");
    const Json& second = model["loadCases"][0];
    EXPECT_EQ(Count(Groups(svg), "load"), second["elementLoads"].size() + second["nodeLoads"].size());
    std::map<std::string, int> written;
    for (const Group& g : Groups(svg))
        if (g.Kind == "load" && g.Body.find("<text") != std::string::npos) ++written[LabelText(g)];
    EXPECT_EQ(written, (std::map<std::string, int>{{"2.000 kN", 1}, {"2.000 kN/m", 1}}));
    EXPECT_NE(svg.find(" loads: each value is written once."), std::string::npos);
}

TEST_F(DrawModel, RefusesWhatItCannotDraw)
{
    ASSERT_EQ(Vardo(dir, "analyse portal.json -o r.json").code, 0);
    Json other = Json::parse(FileText(dir.path / "r.json"));
    other["program"] = "pin2d";
    WriteText(dir.path / "other.json", other.dump());
    Json badUnits = Json::parse(FileText(dir.path / "portal.json"));
    badUnits["units"]["force"] = 1;
    WriteText(dir.path / "badunits.json", badUnits.dump());
    const struct {
        std::string arguments;
        int code;
        std::string says;
    } refusals[] = {
        {"draw portal.json -o p.gif", 1, ".svg, .pdf or .png"},
        {"draw portal.json --diagram Mz --results -o p.svg", 1, "one of Fx, Fz, My"},
        {"draw portal.json --case 9 -o p.svg", 1, "no load case 9"},
        {"draw portal.json --size 10by20 -o p.svg", 1, "not a sheet size"},
        {"draw portal.json --view nan,20 -o p.svg", 1, "AZIMUTH,ELEVATION"},
        {"draw portal.json --size 9000x9000 -o p.png", 1, "at most 8000 pixels"},
        {"draw portal.json --results -o p.svg", 2, "say which results"},
        {"draw portal.json --results-file other.json --case 2 -o p.svg", 2, "results of pin2d"},
        {"draw portal.json --combination 7*1 -o p.svg", 2, "combination \"7*1\""},
        {"draw badunits.json -o p.svg", 2, "units.force: not a text"},
        {"draw PORTAL --case 2 --results -o p.svg", 4, "PORTAL.R1: File not found"},
    };
    for (const auto& r : refusals) {
        const Outcome run = Vardo(dir, r.arguments);
        EXPECT_EQ(run.code, r.code) << r.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << r.arguments << ": " << run.err;
        EXPECT_FALSE(fs::exists(dir.path / "p.svg") || fs::exists(dir.path / "p.png")) << r.arguments;
    }
}

}  // namespace
