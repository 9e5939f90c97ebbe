// The command-line companion as a user runs it: the built vardo program on
// copies of the example jobs and on small hand-written models, its exit
// codes, its files against the program's own under the headless session.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/headless/headless_session.h"
#include "host/text/cp437.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/named_cases.h"
#include "support/companion_run.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using test::PrintTo;
using Bytes = std::vector<uint8_t>;
using test::CopyExample;
using test::Example;
using test::Examples;
using test::Outcome;
using test::FileBytes;
using test::FileText;
using test::Vardo;
using test::WriteText;

// The program under the headless session, typing keys in dir.
headless::HeadlessResult Program(const std::string& program, const fs::path& dir, const std::string& keys)
{
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = dir.string();
    options.keys = keys;
    options.clock = "1989-03-05 09:05:00";
    const StructureTypeProfile* profile = FindProfile(program);
    auto result = headless::RunHeadless(options, [profile] { return MainProgram(*profile); });
    ResetProgramState();
    return result;
}

// Opens the job, analyses it (the check's prompt and the analysis window
// each wait for a key) and leaves the program.
std::string AnalyseKeys(const std::string& job, const fs::path& dir)
{
    return "<Esc>FO" + job + "<Enter><Enter><Enter>A<Enter>{screen " + (dir / "analysis.txt").string() + "}<Enter><Esc>";
}

class CompanionExamples : public ::testing::TestWithParam<Example> {};

TEST_P(CompanionExamples, AnalyseWritesTheProgramsResultsAndEveryCaseIsInEquilibrium)
{
    const Example& e = GetParam();
    test::TempDirectory mine, theirs;
    CopyExample(e, mine.path);
    CopyExample(e, theirs.path);

    const Outcome run = Vardo(mine, std::string("analyse ") + e.job);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto program = Program(e.program, theirs.path, AnalyseKeys(e.job, theirs.path));
    ASSERT_EQ(program.exitCode, 0);
    ASSERT_NE(FileText(theirs.path / "analysis.txt").find("Finish = "), std::string::npos);
    const std::string results = std::string(e.job) + ".R1";
    EXPECT_EQ(FileBytes(mine.path / results), FileBytes(theirs.path / results));
    EXPECT_EQ(FileBytes(mine.path / (std::string(e.job) + ".G1"))[237], 1) << "results valid";

    EXPECT_TRUE(test::InEquilibrium(run.out));
    EXPECT_GE(test::EquilibriumRatios(run.out).size(), 2u) << run.out;
}

// A cantilever fixed at node 1 and loaded at its free end in every force and
// moment it can carry, one load case each: the reactions' moments balance
// the loads' only when every moment component is taken in the sign the
// program gives it.
struct Cantilever {
    const char* name;
    const char* program;
    const char* freeEnd;   // co-ordinate cells of node 2; node 1 at the origin
    const char* property;
    const char* ratios;
    const char* fixed;
    int components;        // node load cells
};

const Cantilever Cantilevers[] = {
    {"rigid3d_along_X", "rigid3d", R"("2","0","0")",
     R"("2.1E8","0.8E8","78.5","1E-2","1E-5","1E-4","","","","2E-4","","","")", R"("","","","")",
     R"("D","D","D","D","D","D")", 6},
    {"rigid3d_along_Y", "rigid3d", R"("0","2","0")",
     R"("2.1E8","0.8E8","78.5","1E-2","1E-5","1E-4","","","","2E-4","","","")", R"("","","","")",
     R"("D","D","D","D","D","D")", 6},
    {"grid2d_along_X", "grid2d", R"("2","0")", R"("2.1E8","0.8E8","78.5","1E-2","1E-5","1E-4","","","")",
     R"("","")", R"("D","D","D")", 3},
    {"grid2d_along_Y", "grid2d", R"("0","2")", R"("2.1E8","0.8E8","78.5","1E-2","1E-5","1E-4","","","")",
     R"("","")", R"("D","D","D")", 3},
    {"rigid2d_along_X", "rigid2d", R"("2","0")", R"("2.1E8","78.5","1E-2","1E-4","","","")", R"("","")",
     R"("D","D","D")", 3},
};

class CompanionCantilevers : public ::testing::TestWithParam<Cantilever> {};

TEST_P(CompanionCantilevers, EveryLoadComponentIsInEquilibriumWithTheReactions)
{
    const Cantilever& c = GetParam();
    std::string cases;
    for (int k = 0; k < c.components; ++k) {
        std::string cells;
        for (int j = 0; j < c.components; ++j) cells += std::string(j ? "," : "") + (j == k ? "\"10\"" : "\"\"");
        cases += std::string(k ? "," : "") + R"({"case":)" + std::to_string(k + 2) +
                 R"(,"nodeLoads":[{"node":2,"cells":[)" + cells + "]}]}";
    }
    const std::string origin = c.components == 6 ? R"("0","0","0")" : R"("0","0")";
    test::TempDirectory dir;
    WriteText(dir.path / "c.json",
              std::string(R"({"program":")") + c.program + R"(","nodes":[{"node":1,"cells":[)" + origin +
                  R"(]},{"node":2,"cells":[)" + c.freeEnd +
                  R"(]}],"elements":[{"element":1,"node1":1,"node2":2,"property":1,"family":1,"ratios":[)" +
                  c.ratios + R"(]}],"properties":[{"property":1,"cells":[)" + c.property +
                  R"(]}],"supports":[{"node":1,"cells":[)" + c.fixed + R"(]}],"loadCases":[)" + cases + "]}");
    const Outcome made = Vardo(dir, "import c.json C");
    ASSERT_EQ(made.code, 0) << made.err;
    const Outcome run = Vardo(dir, "analyse C");
    ASSERT_EQ(run.code, 0) << run.err;
    // A moment taken in the wrong sign would leave the whole of it unbalanced.
    EXPECT_TRUE(test::InEquilibrium(run.out));
    EXPECT_EQ(test::EquilibriumRatios(run.out).size(), static_cast<size_t>(c.components + 1)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Types, CompanionCantilevers, ::testing::ValuesIn(Cantilevers), test::CaseName());

// The records the header's counts name (record 0 included), and the axis
// points after the nodes.
std::vector<Bytes> CountedRecords(const fs::path& file, size_t recordSize, size_t records)
{
    const Bytes all = FileBytes(file);
    std::vector<Bytes> out;
    for (size_t r = 0; r < records && (r + 1) * recordSize <= all.size(); ++r)
        out.emplace_back(all.begin() + static_cast<long>(r * recordSize), all.begin() + static_cast<long>((r + 1) * recordSize));
    return out;
}

int16_t Count(const Bytes& header, size_t offset) { return static_cast<int16_t>(header[offset] | header[offset + 1] << 8); }

TEST_P(CompanionExamples, ExportThenImportGivesTheSameJob)
{
    const Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const Outcome exported = Vardo(dir, std::string("export ") + e.job + ".G1 > model.json");
    ASSERT_EQ(exported.code, 0) << exported.err;
    WriteText(dir.path / "model.json", exported.out);
    const Outcome imported = Vardo(dir, "import model.json COPY");
    ASSERT_EQ(imported.code, 0) << imported.err;

    const fs::path original = dir.path / e.job, copy = dir.path / "COPY";
    Bytes header = FileBytes(original.string() + ".G1");
    const Bytes copied = FileBytes(copy.string() + ".G1");
    ASSERT_EQ(header.size(), 259u);
    EXPECT_EQ(copied[237], 0) << "an imported job has no results";
    header[237] = 0;
    EXPECT_EQ(header, copied);

    const StructureTypeProfile* profile = FindProfile(e.program);
    UseProfile(*profile);
    const auto cells = [&](int kind) { return static_cast<size_t>(kind == 0 ? 27 : 9 * profile->TableColumns[kind]); };
    const std::pair<const char*, size_t> tables[] = {
        {".G2", static_cast<size_t>(Count(header, 112) + 1 + e.axisPoints)}, {".G3", static_cast<size_t>(Count(header, 114))},
        {".G4", static_cast<size_t>(Count(header, 116))}, {".G5", static_cast<size_t>(Count(header, 118))}};
    for (int kind = 0; kind < 4; ++kind) {
        const auto& [extension, count] = tables[kind];
        EXPECT_EQ(CountedRecords(original.string() + extension, cells(kind), count + 1),
                  CountedRecords(copy.string() + extension, cells(kind), count + 1))
            << extension;
    }
    for (int n = 2; n <= Count(header, 110); ++n) {
        const size_t elementLoads = static_cast<size_t>(Count(header, 120 + 2 * (n - 2)));
        const size_t nodeLoads = static_cast<size_t>(Count(header, 178 + 2 * (n - 2)));
        const std::string m = ".M" + std::to_string(n), l = ".N" + std::to_string(n);
        if (elementLoads > 0) {
            EXPECT_EQ(CountedRecords(original.string() + m, cells(4), elementLoads + 1),
                      CountedRecords(copy.string() + m, cells(4), elementLoads + 1)) << m;
        }
        if (nodeLoads > 0) {
            EXPECT_EQ(CountedRecords(original.string() + l, cells(5), nodeLoads + 1),
                      CountedRecords(copy.string() + l, cells(5), nodeLoads + 1)) << l;
        }
    }

    // Without its view the model is fitted as the program fitted it.
    nlohmann::json model = nlohmann::json::parse(exported.out);
    model["header"].erase("view");
    WriteText(dir.path / "fitted.json", model.dump());
    ASSERT_EQ(Vardo(dir, "import fitted.json FITTED").code, 0);
    EXPECT_EQ(FileBytes(dir.path / "FITTED.G1"), copied);
    EXPECT_EQ(CountedRecords(copy.string() + ".G2", 27, tables[0].second + 1),
              CountedRecords((dir.path / "FITTED").string() + ".G2", 27, tables[0].second + 1));
    ResetProgramState();
}

TEST_P(CompanionExamples, ExportedModelFollowsTheSchema)
{
    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with jsonschema is not installed";
    const Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const Outcome exported = Vardo(dir, std::string("export ") + e.job);
    ASSERT_EQ(exported.code, 0) << exported.err;
    WriteText(dir.path / "model.json", exported.out);
    const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                              "json.load(open(sys.argv[2])))' '" + dir.File("model.json") + "' '" VARDO_SOURCE_DIR
                              "/schemas/model.schema.json'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, CompanionExamples, ::testing::ValuesIn(Examples), test::CaseName());

// A two-bay portal frame typed by hand: columns 4 m, bays 5 m, fixed feet,
// a wind load at the top left and a uniform load on both beams. No view:
// the import fits it.
const char* const PortalModel = R"({
  "program": "rigid2d",
  "header": {"jobName": "Two-bay portal", "jobNumber": "P-2"},
  "nodes": [
    {"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["0", "4"]},
    {"node": 3, "cells": ["5", "4"]}, {"node": 4, "cells": ["5", "0"]},
    {"node": 5, "cells": ["10", "4"]}, {"node": 6, "cells": ["10", "0"]}],
  "elements": [
    {"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1, "ratios": ["", ""]},
    {"element": 2, "node1": 2, "node2": 3, "property": 2, "family": 2, "ratios": ["", ""]},
    {"element": 3, "node1": 4, "node2": 3, "property": 1, "family": 1, "ratios": ["", ""]},
    {"element": 4, "node1": 3, "node2": 5, "property": 2, "family": 2, "ratios": ["", ""]},
    {"element": 5, "node1": 6, "node2": 5, "property": 1, "family": 1, "ratios": ["", ""]}],
  "properties": [
    {"property": 1, "cells": ["2.1E8", "78.5", "9.3E-03", "1.1E-04", "", "", ""]},
    {"property": 2, "cells": ["2.1E8", "78.5", "6.5E-03", "1.4E-04", "", "", ""]}],
  "supports": [
    {"node": 1, "cells": ["D", "D", "D"]}, {"node": 4, "cells": ["D", "D", "D"]}, {"node": 6, "cells": ["D", "D", "D"]}],
  "loadCases": [
    {"case": 2, "elementLoads": [{"element": 2, "cells": ["-10", "", "", "", "", "", ""]},
                                 {"element": 4, "cells": ["-10", "", "", "", "", "", ""]}]},
    {"case": 3, "nodeLoads": [{"node": 2, "cells": ["12", "", ""]}]}]
})";

TEST(CompanionImport, HandWrittenPortalOpensChecksAndAnalysesInTheProgram)
{
    test::TempDirectory dir;
    WriteText(dir.path / "portal.json", PortalModel);
    const Outcome imported = Vardo(dir, "import portal.json TWOBAY.G1");
    ASSERT_EQ(imported.code, 0) << imported.err;
    const Bytes header = FileBytes(dir.path / "TWOBAY.G1");
    ASSERT_EQ(header.size(), 259u);
    EXPECT_NE(header[30], 0) << "the view is fitted: ModelSize is not 0";

    const auto program = Program("rigid2d", dir.path,
                                 "<Esc>FOTWOBAY<Enter><Enter><Enter>ID{screen " + dir.File("check.txt") +
                                     "}<Enter><Esc>A<Enter>{screen " + dir.File("analysis.txt") + "}<Enter><Esc>");
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_NE(FileText(dir.path / "check.txt").find("Data checked without errors"), std::string::npos);
    const std::string analysis = FileText(dir.path / "analysis.txt");
    EXPECT_NE(analysis.find("Finish = "), std::string::npos);
    EXPECT_EQ(analysis.find("ERROR"), std::string::npos);
    EXPECT_EQ(FileBytes(dir.path / "TWOBAY.G1")[237], 1) << "the program analysed it";
}

TEST(CompanionImport, RefusesWhatTheEditorWouldAndKeepsAnExistingJobWithoutForce)
{
    test::TempDirectory dir;
    const std::string model = PortalModel;
    const struct {
        std::string from, to, named;
    } refusals[] = {
        {"\"9.3E-03\"", "\"9.3E-0003\"", "ELEM PROPS row 1 cell 3 (A)"},
        {"\"D\", \"D\", \"D\"]}, {\"node\": 4", "\"D\", \"L\", \"D\"]}, {\"node\": 4", "BOUN CONDS row 1 cell 3"},
        {"\"2.1E8\", \"78.5\", \"9.3E-03\"", "\"\\\\UB\", \"78.5\", \"9.3E-03\"", "ELEM PROPS row 1 cell 1 (E)"},
        {"\"node\": 2, \"cells\": [\"0\", \"4\"]", "\"node\": 3, \"cells\": [\"0\", \"4\"]", "CO-ORDS row 2"},
    };
    for (const auto& r : refusals) {
        std::string bad = model;
        bad.replace(bad.find(r.from), r.from.size(), r.to);
        WriteText(dir.path / "bad.json", bad);
        const Outcome run = Vardo(dir, "import bad.json BAD");
        EXPECT_EQ(run.code, 2) << r.to;
        EXPECT_NE(run.err.find(r.named), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.path / "BAD.G1"));
    }

    WriteText(dir.path / "portal.json", model);
    ASSERT_EQ(Vardo(dir, "import portal.json JOB").code, 0);
    WriteText(dir.path / "JOB.M9", "left by earlier editing");
    const Bytes before = FileBytes(dir.path / "JOB.G2");
    const Outcome again = Vardo(dir, "import portal.json JOB");
    EXPECT_EQ(again.code, 4);
    EXPECT_NE(again.err.find("JOB.G1"), std::string::npos) << again.err;
    EXPECT_TRUE(fs::exists(dir.path / "JOB.M9"));
    EXPECT_EQ(Vardo(dir, "import portal.json JOB --force").code, 0);
    EXPECT_FALSE(fs::exists(dir.path / "JOB.M9")) << "--force erases the whole old set";
    EXPECT_EQ(FileBytes(dir.path / "JOB.G2"), before);
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_NE(entry.path().filename().string().rfind(".vardo", 0), 0u) << "a private folder was left behind";
}

struct ExitCase {
    const char* name;
    const char* model;       // imported as JOB first, when not empty
    const char* arguments;
    int code;
    const char* said;        // on standard error
};

// Replaces the first from in the portal model.
std::string Portal(const std::string& from, const std::string& to)
{
    std::string m = PortalModel;
    if (!from.empty()) m.replace(m.find(from), from.size(), to);
    return m;
}

class CompanionExits : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CompanionExits, ExitCodeAndMessage)
{
    const ExitCase& c = GetParam();
    test::TempDirectory dir;
    if (*c.model != '\0') {
        WriteText(dir.path / "model.json", c.model);
        ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    }
    const Outcome run = Vardo(dir, c.arguments);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
}

const std::string Clean = Portal("", "");
const std::string Duplicate = Portal("\"node1\": 4, \"node2\": 3", "\"node1\": 3, \"node2\": 3");
const std::string LongLoad = Portal("[\"-10\", \"\", \"\", \"\", \"\", \"\", \"\"]}]}", "[\"-10\", \"9\", \"\", \"\", \"\", \"\", \"\"]}]}");
// Only the first foot fixed, and only against moving: the frame swings.
const std::string Mechanism = Portal("{\"node\": 1, \"cells\": [\"D\", \"D\", \"D\"]}, {\"node\": 4, \"cells\": [\"D\", \"D\", \"D\"]}, {\"node\": 6, \"cells\": [\"D\", \"D\", \"D\"]}",
                                     "{\"node\": 1, \"cells\": [\"\", \"D\", \"\"]}");

const ExitCase ExitCases[] = {
    {"NoCommand", "", "", 1, ""},
    {"UnknownCommand", "", "solve JOB", 1, ""},
    {"MissingJobArgument", "", "check", 1, "JOB"},
    {"PatternNamesNoJob", "", "check 'J*'", 1, "names no one job"},
    {"MissingJobFile", "", "check NONE", 4, "NONE.G1"},
    {"UnreadableModel", "", "import nothing.json JOB", 4, "nothing.json"},
    {"CleanCheck", Clean.c_str(), "check JOB", 0, ""},
    {"DataErrorNamesTableRowAndCode", Duplicate.c_str(), "check JOB.G1", 2,
     "ELEM NODES row 3: Duplicate Node No (2022) Element 3"},
    {"WarningGoesOn", LongLoad.c_str(), "check JOB", 0, "ELEM LOADS of load case 2: Load dimensions out of range (2005)"},
    {"AnalyseStopsAtDataErrors", Duplicate.c_str(), "analyse JOB", 2, "Duplicate Node No (2022)"},
    {"SolutionFailure", Mechanism.c_str(), "analyse JOB", 3, "Pivot is zero (2036)"},
    // A model's name where only a job will do once opened the job of its base name.
    {"ResultsOfAModelName", Clean.c_str(), "results JOB.json", 1, "JOB.json: a JSON model, not a job; vardo analyse JOB.json"},
    {"ListingOfAModelName", Clean.c_str(), "listing JOB.json", 1, "a JSON model, not a job; vardo import JOB.json JOB"},
    {"ExportOfAModelName", Clean.c_str(), "export JOB.json", 1, "a JSON model, not a job"},
    {"ImportIntoAModelName", Clean.c_str(), "import model.json OTHER.json", 1, "OTHER.json: a JSON model, not a job"},
};

INSTANTIATE_TEST_SUITE_P(Exits, CompanionExits, ::testing::ValuesIn(ExitCases), test::CaseName());

TEST(CompanionAnalyse, AFailedSolutionLeavesNoResultsFile)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", Mechanism);
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    EXPECT_EQ(Vardo(dir, "analyse JOB").code, 3);
    EXPECT_FALSE(fs::exists(dir.path / "JOB.R1"));
    EXPECT_EQ(FileBytes(dir.path / "JOB.G1")[237], 0);
}

TEST(CompanionReadOnly, CheckAndExportReadAJobTheyCannotWrite)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", PortalModel);
    ASSERT_EQ(Vardo(dir, "import model.json JOB").code, 0);
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind("JOB.", 0) == 0)
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Bytes header = FileBytes(dir.path / "JOB.G1");
    EXPECT_EQ(Vardo(dir, "check JOB").code, 0);
    EXPECT_EQ(Vardo(dir, "export JOB").code, 0);
    EXPECT_EQ(FileBytes(dir.path / "JOB.G1"), header);
}

}  // namespace

namespace {

// The rows of the result table a {screen} file shows: the numbers inside
// the table window's frame, one vector per row under the heading.
std::vector<std::vector<double>> ShownTable(const std::string& screen)
{
    const std::string side = "\xE2\x94\x82";
    std::vector<std::vector<double>> rows;
    bool inTable = false;
    size_t start = 0;
    for (size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = screen.substr(start, end - start);
        const size_t left = line.find(side);
        if (left == std::string::npos) continue;
        const size_t right = line.find(side, left + side.size());
        const std::string inside = line.substr(left + side.size(), right - left - side.size());
        if (inside.find("Node") != std::string::npos || inside.find("Elem n1") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        std::istringstream numbers(inside);
        std::vector<double> row;
        for (double x; numbers >> x;) row.push_back(x);
        if (row.empty()) break;
        rows.push_back(row);
    }
    return rows;
}

// The CSV rows of vardo results, without the case column.
std::vector<std::vector<double>> CsvTable(const std::string& csv)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);   // the header
    while (std::getline(lines, line)) {
        std::istringstream cells(line.substr(line.find(',') + 1));
        std::vector<double> row;
        for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

struct CombinationCase {
    const char* name;
    const char* menuKeys;    // from the results menu to the table on the screen
    const char* arguments;   // of vardo results
    bool forces;             // the member force table (Ctrl-PgDn from the first)
};

const CombinationCase CombinationCases[] = {
    {"FactoredSum", "L1*1.5+2*1.5<Enter>OS", "--combination '1*1.5+2*1.5'", false},
    {"FactoredSumForces", "L1*1.5+2*1.5<Enter>OS<Ctrl-PgDn>", "--combination 1*1.5+2*1.5 --table forces", true},
    {"Reversed", "L2*-1<Enter>OS<Ctrl-PgDn>", "--combination 2*-1 --table forces", true},
    {"EnvelopeMaxima", "E1*1<Enter>2*-1<Enter>3*1.2<Enter><Enter>OS<Ctrl-PgDn>", "--envelope 1*1 2*-1 3*1.2 --table forces", true},
};

class CompanionCombinations : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(CompanionCombinations, AgreeWithTheProgramsTablesToTheirDigits)
{
    const CombinationCase& c = GetParam();
    const Example portal = Examples[2];
    test::TempDirectory dir;
    CopyExample(portal, dir.path);
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const auto program = Program("rigid2d", dir.path,
                                 std::string("<Esc>FOPORTAL<Enter><Enter><Enter>R") + c.menuKeys + "{screen " +
                                     dir.File("table.txt") + "}<Esc><Esc><Esc>");
    ASSERT_EQ(program.exitCode, 0);
    const auto shown = ShownTable(FileText(dir.path / "table.txt"));
    const Outcome run = Vardo(dir, std::string("results PORTAL --format csv ") + c.arguments);
    ASSERT_EQ(run.code, 0) << run.err;
    auto computed = CsvTable(run.out);
    if (c.forces) computed.resize(shown.size());   // an envelope's minima follow its maxima
    ASSERT_EQ(shown.size(), computed.size()) << run.out;
    ASSERT_FALSE(shown.empty());
    const size_t keys = c.forces ? 3 : 1;
    for (size_t r = 0; r < shown.size(); ++r) {
        ASSERT_LE(shown[r].size(), computed[r].size());
        for (size_t i = 0; i < shown[r].size(); ++i) {
            if (i < keys) EXPECT_EQ(shown[r][i], computed[r][i]);
            else EXPECT_NEAR(shown[r][i], computed[r][i], 0.00005 + 1e-12) << "row " << r + 1 << " column " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Portal, CompanionCombinations, ::testing::ValuesIn(CombinationCases), test::CaseName());

TEST(CompanionCombinations, RejectsWhatTheResultsMenuRejectsWithItsCode)
{
    test::TempDirectory dir;
    CopyExample(Examples[2], dir.path);   // PORTAL: load cases 1 to 3
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const std::string ten = "1*1+1*1+1*1+1*1+1*1+1*1+1*1+1*1+1*1+1*1";
    const std::string eleven = ten + "+1*1";
    for (const std::string& text : std::vector<std::string>{"1*0", "0*1", "1*", "*1", "1*1+", "1*1,5", "1*1-2*1", "1* 1",
                                                            "4*1", "1", "1*1.5e2", eleven}) {
        const Outcome run = Vardo(dir, "results PORTAL --combination '" + text + "'");
        EXPECT_EQ(run.code, 2) << text;
        EXPECT_NE(run.err.find("Load case combination error (2004)"), std::string::npos) << text << ": " << run.err;
    }
    EXPECT_EQ(Vardo(dir, "results PORTAL --format csv --combination '" + ten + "'").code, 0);
    EXPECT_EQ(Vardo(dir, "results PORTAL --envelope 1*1 '2*-1' 9*1").code, 2);
}

TEST(CompanionResults, EveryLoadCaseByDefaultAndNoneWithoutAnAnalysis)
{
    test::TempDirectory dir;
    CopyExample(Examples[2], dir.path);
    Bytes header = FileBytes(dir.path / "PORTAL.G1");
    header[237] = 0;   // as after an edit of the input
    WriteText(dir.path / "PORTAL.G1", std::string(header.begin(), header.end()));
    const Outcome before = Vardo(dir, "results PORTAL");
    EXPECT_EQ(before.code, 2);
    EXPECT_NE(before.err.find("Analysis not carried out (2009)"), std::string::npos) << before.err;
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const Outcome csv = Vardo(dir, "results PORTAL --format csv --table reactions");
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "case,node,Rx,Rz,My");
    const Outcome third = Vardo(dir, "results PORTAL --format csv --table reactions --combination 3*1");
    // Case 3 alone gives the rows every case gives for it, the same numbers.
    std::istringstream rows(third.out);
    std::string row;
    std::getline(rows, row);
    while (std::getline(rows, row)) EXPECT_NE(csv.out.find("\n3" + row.substr(3) + "\n"), std::string::npos) << row;

    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with jsonschema is not installed";
    const Outcome json = Vardo(dir, "results PORTAL --format json --envelope 1*1 2*1 > results.json");
    ASSERT_EQ(json.code, 0);
    WriteText(dir.path / "results.json", json.out);
    const std::string check = "python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                              "json.load(open(sys.argv[2])))' '" + dir.File("results.json") + "' '" VARDO_SOURCE_DIR
                              "/schemas/results.schema.json'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST(CompanionListing, TheProgramsPrintedListingsAsPlainText)
{
    test::TempDirectory dir;
    CopyExample(Examples[2], dir.path);
    ASSERT_EQ(Vardo(dir, "analyse PORTAL").code, 0);
    const auto program = Program("rigid2d", dir.path,
                                 "<Esc>FOPORTAL<Enter><Enter><Enter>IO<Esc>RL1*1.5+2*1.5<Enter>OP<Esc><Esc>");
    ASSERT_EQ(program.exitCode, 0);
    // The printer's bytes as plain text, the heading's date and time aside.
    std::string printed;
    for (const char c : program.printer)
        if (c != '\r' && c != '\x0F') printed += c;
    for (size_t at; (at = printed.find("\x1B@")) != std::string::npos;) printed.erase(at, 2);
    const std::regex clock("(Date|Time)   :  [0-9/:]+ +");
    printed = std::regex_replace(printed, clock, "$1");
    std::string utf8;
    for (const char c : printed) utf8 += c == '\n' ? "\n" : hosttext::Cp437ToUtf8(static_cast<uint8_t>(c));
    printed = utf8;

    const Outcome data = Vardo(dir, "listing PORTAL.G1");
    ASSERT_EQ(data.code, 0) << data.err;
    ASSERT_EQ(Vardo(dir, "listing PORTAL --results --combination 1*1.5+2*1.5 -o results.txt").code, 0);
    const std::string listed = std::regex_replace(data.out + FileText(dir.path / "results.txt"), clock, "$1");
    EXPECT_EQ(listed, printed);
}

}  // namespace

namespace {

TEST(CompanionOpen, AHeaderWhoseCountsTheFormatCannotHoldOpensNoJob)
{
    test::TempDirectory dir;
    CopyExample(Examples[5], dir.path);   // TRUSS
    Bytes header = FileBytes(dir.path / "TRUSS.G1");
    header[112] = 0xFF;   // NodeCount 32767
    header[113] = 0x7F;
    WriteText(dir.path / "TRUSS.G1", std::string(header.begin(), header.end()));
    for (const char* command : {"check", "analyse", "export", "results", "listing"}) {
        const Outcome run = Vardo(dir, std::string(command) + " TRUSS");
        EXPECT_EQ(run.code, 2) << command;
        EXPECT_NE(run.err.find("TRUSS.G1: Data error (2008) Nodes = 32767"), std::string::npos) << run.err;
    }
    EXPECT_EQ(FileBytes(dir.path / "TRUSS.G1"), header);
}

}  // namespace
