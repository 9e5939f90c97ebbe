// vardo report as a user runs it: the report of every example holds the
// numbers `vardo results` gives to the digits it prints, opens in a real
// browser without an error or a request and with every table and the 3D
// view drawn; its PDF is printed from the same HTML; models of any size and
// in other units, and what a report refuses.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/report/member_extremes.h"
#include "profiles/profiles.h"
#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using test::CopyExample;
using test::Example;
using test::Examples;
using test::FileText;
using test::Outcome;
using test::PrintTo;
using test::Vardo;
using test::WriteText;

const char* const Combination = "1*1.4+2*1.6";
const char* const EnvelopeOver = "1*1.4+2*1.6 1*1+2*-0.5";

// The cells of each row of the report's table named table: its rows, or
// for a large table the rows it keeps as JSON for the page to show.
std::vector<std::vector<std::string>> TableRows(const std::string& html, const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    static const std::regex start("<table data-table=\"([^\"]*)\"( data-rows=\"([^\"]*)\")?>");
    std::smatch found;
    for (auto at = html.cbegin(); std::regex_search(at, html.cend(), found, start); at = found[0].second) {
        if (found[1] != table) continue;
        if (found[3].matched) {
            const std::string open = "<script type=\"application/json\" id=\"" + found[3].str() + "\">";
            const size_t from = html.find(open) + open.size();
            const auto json = nlohmann::json::parse(html.substr(from, html.find("</script>", from) - from));
            for (const auto& row : json["rows"]) rows.push_back(row.get<std::vector<std::string>>());
            return rows;
        }
        const size_t from = static_cast<size_t>(found[0].second - html.cbegin());
        const size_t body = html.find("<tbody>", from), end = html.find("</table>", from);
        const std::string text = html.substr(body, end - body);
        static const std::regex row("<tr>(.*?)</tr>"), cell("<td[^>]*>([^<]*)</td>");
        for (std::sregex_iterator r(text.begin(), text.end(), row), none; r != none; ++r) {
            const std::string cells = (*r)[1];
            std::vector<std::string> values;
            for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != none; ++c) values.push_back((*c)[1]);
            rows.push_back(values);
        }
        return rows;
    }
    return rows;
}

std::string Printed(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", x);
    return text;
}

struct ReportedTable {
    const char* json;     // the results schema's key
    const char* report;   // the report's table name before the set
    size_t keys;          // cells before the values
};
const ReportedTable Tables[] = {{"displacements", "displacements", 1}, {"endForces", "forces", 3}, {"reactions", "reactions", 1}};

// Every value of the results' sets equals the report's table of the set
// with the key given, to the digits the report prints.
void ExpectSameNumbers(const std::string& html, const nlohmann::ordered_json& results, const std::vector<std::string>& keys)
{
    ASSERT_EQ(results["results"].size(), keys.size());
    for (size_t s = 0; s < keys.size(); ++s) {
        const nlohmann::ordered_json& set = results["results"][s];
        for (const ReportedTable& t : Tables) {
            const std::string name = std::string(t.report) + "-" + keys[s];
            const auto rows = TableRows(html, name);
            ASSERT_EQ(rows.size(), set[t.json].size()) << name;
            for (size_t r = 0; r < rows.size(); ++r) {
                std::vector<double> values;
                for (const auto& [key, value] : set[t.json][r].items())
                    if (key != "node" && key != "element" && key != "node1" && key != "node2") values.push_back(value);
                ASSERT_EQ(rows[r].size(), t.keys + values.size()) << name << " row " << r + 1;
                for (size_t q = 0; q < values.size(); ++q)
                    EXPECT_EQ(rows[r][t.keys + q], Printed(values[q])) << name << " row " << r + 1 << " value " << q + 1;
            }
        }
    }
}

// The report's extremes of each member are those of vardo results --table
// extremes over its sets (each set's results in order, their short labels
// beside), the first set kept where two give the same value.
void ExpectSameExtremes(const std::string& html, const std::vector<nlohmann::ordered_json>& sets,
                        const std::vector<std::string>& labels)
{
    const auto rows = TableRows(html, "extremes");
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> components;
    for (const auto& row : sets.front()["results"][0]["extremes"])
        if (row["element"] == 1 && row["component"].get<std::string>()[0] != 'd') components.push_back(row["component"]);
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 1 + 4 * components.size()) << "row " << r + 1;
        for (size_t c = 0; c < components.size(); ++c) {
            double most = 0, least = 0, mostAt = 0, leastAt = 0;
            std::string mostSet, leastSet;
            bool first = true;
            for (size_t s = 0; s < sets.size(); ++s)
                for (const auto& entry : sets[s]["results"])
                    for (const auto& row : entry["extremes"]) {
                        if (row["element"] != r + 1 || row["component"] != components[c]) continue;
                        const std::string label = labels[s] == "case" ? entry["case"].get<std::string>() : labels[s];
                        const std::string set = labels[s] == "E" ? label + " " + entry["case"].get<std::string>() : label;
                        if (first || row["max"].get<double>() > most)
                            most = row["max"], mostAt = row["xmax"], mostSet = set;
                        if (first || row["min"].get<double>() < least)
                            least = row["min"], leastAt = row["xmin"], leastSet = set;
                        first = false;
                    }
            const auto where = [](const std::string& set, double at) {
                char text[24];
                std::snprintf(text, sizeof text, " @%.4g", at);
                return set + text;
            };
            const std::string item = "element " + std::to_string(r + 1) + " " + components[c];
            EXPECT_EQ(rows[r][1 + 4 * c], Printed(most)) << item;
            EXPECT_EQ(rows[r][2 + 4 * c], where(mostSet, mostAt)) << item;
            EXPECT_EQ(rows[r][3 + 4 * c], Printed(least)) << item;
            EXPECT_EQ(rows[r][4 + 4 * c], where(leastSet, leastAt)) << item;
        }
    }
}

// A command other than vardo in dir, its streams kept.
Outcome Shell(const test::TempDirectory& dir, const std::string& command)
{
    const std::string out = dir.File("shell-out.txt"), err = dir.File("shell-err.txt");
    const int status = std::system(("cd '" + dir.path.string() + "' && " + command + " >'" + out + "' 2>'" + err + "'").c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}

nlohmann::ordered_json ResultsJson(const test::TempDirectory& dir, const std::string& arguments)
{
    const Outcome run = Vardo(dir, "results " + arguments + " --format json");
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::ordered_json::parse(run.out);
}

// Debian's python3 with the websocket and PIL modules the browser check
// uses, and Chromium; empty when either is missing.
std::string BrowserCheck()
{
    const char* named = std::getenv("VARDO_CHROMIUM");
    const std::string chromium = named != nullptr ? named : "chromium";
    if (std::system(("command -v '" + chromium + "' >/dev/null 2>&1").c_str()) != 0) return {};
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import websocket, PIL' >/dev/null 2>&1").c_str()) == 0)
            return std::string(python) + " '" VARDO_SOURCE_DIR "/tests/report/browser_check.py' '" + chromium + "'";
    return {};
}

class ReportExamples : public ::testing::TestWithParam<Example> {};

TEST_P(ReportExamples, HoldTheNumbersOfVardoResultsAndOpenInABrowserWithEveryTableAndTheViewDrawn)
{
    const Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    ASSERT_EQ(Vardo(dir, std::string("analyse ") + e.job).code, 0);
    const Outcome run = Vardo(dir, std::string("report ") + e.job + " -o report.html --combination " + Combination +
                                       " --envelope " + EnvelopeOver);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = FileText(dir.path / "report.html");

    const nlohmann::ordered_json cases = ResultsJson(dir, e.job);
    std::vector<std::string> caseKeys;
    for (size_t lc = 1; lc <= cases["results"].size(); ++lc) caseKeys.push_back("case-" + std::to_string(lc));
    ExpectSameNumbers(html, cases, caseKeys);
    ExpectSameNumbers(html, ResultsJson(dir, std::string(e.job) + " --combination " + Combination), {"combination-1"});
    ExpectSameNumbers(html, ResultsJson(dir, std::string(e.job) + " --envelope " + EnvelopeOver),
                      {"envelope-max", "envelope-min"});
    ExpectSameExtremes(html,
                       {ResultsJson(dir, std::string(e.job) + " --table extremes"),
                        ResultsJson(dir, std::string(e.job) + " --combination " + Combination + " --table extremes"),
                        ResultsJson(dir, std::string(e.job) + " --envelope " + EnvelopeOver + " --table extremes")},
                       {"case", "C1", "E"});

    const std::string browser = BrowserCheck();
    if (browser.empty()) GTEST_SKIP() << "chromium, or python3 with websocket and PIL, is not installed";
    std::string tables = "nodes,members,properties,supports,check,equilibrium,view,pictures,extremes";
    for (std::string key : caseKeys) tables += ",displacements-" + key + ",forces-" + key + ",reactions-" + key;
    for (const char* key : {"combination-1", "envelope-max", "envelope-min"})
        tables += std::string(",forces-") + key + ",displacements-" + key + ",reactions-" + key;
    const Outcome opened = Shell(dir, browser + " report.html --tables " + tables);
    EXPECT_EQ(opened.code, 0) << opened.out << opened.err;
}

INSTANTIATE_TEST_SUITE_P(Examples, ReportExamples, ::testing::ValuesIn(Examples), test::CaseName());

TEST(Report, PdfIsTheHtmlPrintedWithItsTablesOverPages)
{
    if (BrowserCheck().empty()) GTEST_SKIP() << "chromium is not installed";
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    test::TempDirectory dir;
    CopyExample(Examples[0], dir.path);
    ASSERT_EQ(Vardo(dir, "analyse FRAME").code, 0);
    const Outcome run = Vardo(dir, "report FRAME -o 'the report.pdf'");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(FileText(dir.path / "the report.pdf").substr(0, 5), "%PDF-");
    const Outcome text = Shell(dir, "pdftotext -layout 'the report.pdf' -");
    const nlohmann::ordered_json results = ResultsJson(dir, "FRAME");
    const double reaction = results["results"][1]["reactions"][0]["Rz"];
    for (const std::string& expected : {std::string("Extremes of each member"), std::string("Data checked without errors"),
                                       std::string("Reactions, Load case 2"), Printed(reaction)})
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected;
    EXPECT_GT(std::count(text.out.begin(), text.out.end(), '\f'), 2) << "pages";
}

// A model's report: analysed first, labelled in the units it names.
TEST(Report, OfAModelIsAnalysedFirstAndLabelledInItsUnits)
{
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate planeframe --storeys 2 --bays 2 --cases 2");
    ASSERT_EQ(generated.code, 0);
    nlohmann::json model = nlohmann::json::parse(generated.out);
    model["units"] = {{"force", "N"}, {"length", "mm"}};
    WriteText(dir.path / "frame.json", model.dump());
    const Outcome run = Vardo(dir, "report frame.json -o frame.html");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = FileText(dir.path / "frame.html");
    for (const char* label : {"<th>x (mm)</th>", "<th>E (N/mm²)</th>", "<th>Fx1 (N)</th>", "<th>My1 (Nmm)</th>",
                              "<th>δx (mm)</th>", "<th>Θy (rad)</th>"})
        EXPECT_NE(html.find(label), std::string::npos) << label;
    EXPECT_FALSE(TableRows(html, "reactions-case-2").empty());

    model["units"] = {{"force", 3}};
    WriteText(dir.path / "bad.json", model.dump());
    const Outcome refused = Vardo(dir, "report bad.json -o bad.html");
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("units.force"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir.path / "bad.html"));
}

// Past 2000 members the report lists the extremes only unless --tables
// asks for more.
TEST(Report, OfALargeModelListsTheExtremesUnlessTablesAreChosen)
{
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate spaceframe --storeys 5 --bays 12");
    ASSERT_EQ(generated.code, 0) << generated.err;
    WriteText(dir.path / "large.json", generated.out);
    ASSERT_EQ(Vardo(dir, "report large.json -o large.html").code, 0);
    const std::string html = FileText(dir.path / "large.html");
    const size_t members = TableRows(html, "extremes").size();
    EXPECT_GT(members, 2000u);
    EXPECT_TRUE(TableRows(html, "nodes").empty());
    EXPECT_TRUE(TableRows(html, "forces-case-1").empty());
    EXPECT_FALSE(TableRows(html, "equilibrium").empty());
    EXPECT_NE(html.find("id=\"vardo-view-data\""), std::string::npos);
    EXPECT_NE(html.find("<figure data-picture="), std::string::npos) << "pictures kept for the page to show";

    ASSERT_EQ(Vardo(dir, "report large.json -o chosen.html --tables nodes,forces").code, 0);
    const std::string chosen = FileText(dir.path / "chosen.html");
    EXPECT_FALSE(TableRows(chosen, "nodes").empty());
    EXPECT_EQ(TableRows(chosen, "forces-case-1").size(), members);
    EXPECT_TRUE(TableRows(chosen, "extremes").empty());
}

// What a report refuses, and the report of data that has no results: the
// model and the findings, with the exit code of the failure.
TEST(Report, RefusalsAndDataWithoutResults)
{
    test::TempDirectory dir;
    CopyExample(Examples[4], dir.path);   // pin3d TOWER, its results file left out
    const Outcome generated = Vardo(dir, "generate truss --storeys 2");
    ASSERT_EQ(generated.code, 0);
    nlohmann::json model = nlohmann::json::parse(generated.out);
    model["elements"][0]["node2"] = 999;
    WriteText(dir.path / "broken.json", model.dump());
    struct Case {
        std::string arguments;
        int code;
        const char* told;
        const char* report;   // what the report written says, or nullptr for none
    };
    const Case cases[] = {
        {"report TOWER -o r.txt", 1, "written as .html or .pdf", nullptr},
        {"report TOWER -o r.html --tables nodes,bridges", 1, "\"bridges\" is none of", nullptr},
        {"report NOSUCH -o r.html", 4, "NOSUCH", nullptr},
        {"report TOWER -o r.html", 2, "The results file cannot be read", "The results file cannot be read"},
        {"report broken.json -o r.html", 2, "The data check failed", "999"},
    };
    for (const Case& c : cases) {
        fs::remove(dir.path / "r.html");
        const Outcome run = Vardo(dir, c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << c.arguments << ": " << run.err;
        ASSERT_EQ(fs::exists(dir.path / "r.html"), c.report != nullptr) << c.arguments;
        if (c.report == nullptr) continue;
        const std::string html = FileText(dir.path / "r.html");
        EXPECT_NE(html.find(c.report), std::string::npos) << c.arguments;
        EXPECT_FALSE(TableRows(html, "nodes").empty()) << c.arguments;
    }

    ASSERT_EQ(Vardo(dir, "analyse TOWER").code, 0);
    const Outcome rejected = Vardo(dir, "report TOWER -o r2.html --combination 9*1.5");
    EXPECT_EQ(rejected.code, 2);
    EXPECT_NE(rejected.err.find("9*1.5"), std::string::npos) << rejected.err;
    EXPECT_FALSE(fs::exists(dir.path / "r2.html"));
}

// The findings are the check's and the analysis' own reports: a warning
// listed with its code and told on the error stream, the report written.
TEST(Report, FindingsAreTheReportsOfTheCheckAndTheAnalysis)
{
    test::TempDirectory dir;
    const nlohmann::json model = {
            {"program", "rigid2d"},
            {"nodes", {{{"node", 1}, {"cells", {"0", "0"}}}, {{"node", 2}, {"cells", {"6", "0"}}}}},
            {"elements", {{{"element", 1}, {"node1", 1}, {"node2", 2}, {"property", 1}, {"family", 1}, {"ratios", {"", ""}}}}},
            {"properties", {{{"property", 1}, {"cells", {"2.1E8", "78.5", "9.3E-03", "1.1E-04", "", "", ""}}}}},
            {"supports", {{{"node", 1}, {"cells", {"D", "D", ""}}}, {{"node", 2}, {"cells", {"", "D", ""}}}}},
            // 30 m of load from 1 m along a member of 6 m.
            {"loadCases", {{{"case", 2}, {"elementLoads", {{{"element", 1}, {"cells", {"-10", "1", "30", "", "", "", ""}}}}}}}}};
    WriteText(dir.path / "long.json", model.dump());
    const Outcome run = Vardo(dir, "report long.json -o long.html");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("vardo: warning: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(2005)"), std::string::npos) << run.err;
    const std::string html = FileText(dir.path / "long.html");
    const size_t listed = html.find("Warning: Load dimensions out of range (2005)");
    ASSERT_NE(listed, std::string::npos);
    EXPECT_EQ(html.find("Warning: ", listed + 1), std::string::npos) << "listed once";
}

// Where a set holds no values along the members, the extremes are those of
// the two ends in the sign of the values along: end 1's force reversed.
TEST(Report, MemberExtremesWithoutValuesAlongAreTheEnds)
{
    LargeModel model;
    model.Profile = &Rigid2dProfile;
    model.Nodes = {{0, 0, 0}, {5, 0, 0}};
    CheckedElement member;
    member.Nodes = {0, 1, 2};
    model.Elements = {member};
    ResultSet set;
    set.Displacements.assign(6, 0.0);
    set.EndForces = {-3.0, 4.0, -10.0, /* end 2 */ 3.0, 6.0, 2.0};
    const auto along = [&](int component) { return ExtremeAlong(model, set, 1, component); };
    EXPECT_EQ(along(1).Max, 3.0);   // a constant axial force
    EXPECT_EQ(along(1).Min, 3.0);
    EXPECT_EQ(along(2).Max, 6.0);
    EXPECT_EQ(along(2).MaxAt, 5.0);
    EXPECT_EQ(along(2).Min, -4.0);
    EXPECT_EQ(along(3).Max, 10.0);
    EXPECT_EQ(along(3).MaxAt, 0.0);
    EXPECT_EQ(along(3).Min, 2.0);
}

}  // namespace
