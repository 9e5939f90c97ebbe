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
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using test::PrintTo;
using Bytes = std::vector<uint8_t>;

struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes FileBytes(const fs::path& file)
{
    const std::string s = Slurp(file);
    return {s.begin(), s.end()};
}

// vardo with the arguments (quoted by the caller), its streams kept.
Outcome Vardo(const test::TempDirectory& dir, const std::string& arguments)
{
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    const std::string command = "cd '" + dir.path.string() + "' && '" VARDO_COMPANION "' " + arguments + " >'" + out +
                                "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct Example {
    const char* name;
    const char* program;
    const char* job;
    int axisPoints;
};

const Example Examples[] = {
    {"rigid3d_FRAME", "rigid3d", "FRAME", 3}, {"grid2d_GRID", "grid2d", "GRID", 3},
    {"rigid2d_PORTAL", "rigid2d", "PORTAL", 2}, {"rigid2d_BEAM", "rigid2d", "BEAM", 2},
    {"pin3d_TOWER", "pin3d", "TOWER", 3},     {"pin2d_TRUSS", "pin2d", "TRUSS", 2},
};

// The example's job files, without their results.
void CopyExample(const Example& e, const fs::path& to)
{
    for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples" / e.program)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(e.job) + ".", 0) == 0 && name != std::string(e.job) + ".R1")
            fs::copy_file(entry.path(), to / name);
    }
}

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
    ASSERT_NE(Slurp(theirs.path / "analysis.txt").find("Finish = "), std::string::npos);
    const std::string results = std::string(e.job) + ".R1";
    EXPECT_EQ(FileBytes(mine.path / results), FileBytes(theirs.path / results));
    EXPECT_EQ(FileBytes(mine.path / (std::string(e.job) + ".G1"))[237], 1) << "results valid";

    const std::regex ratio("residual ratio ([0-9.E+-]+)");
    int cases = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), ratio); it != std::sregex_iterator(); ++it) {
        ++cases;
        EXPECT_LT(std::stod((*it)[1]), 1e-6) << run.out;
    }
    EXPECT_GE(cases, 2) << run.out;
}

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
    EXPECT_NE(Slurp(dir.path / "check.txt").find("Data checked without errors"), std::string::npos);
    const std::string analysis = Slurp(dir.path / "analysis.txt");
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
    {"WarningGoesOn", LongLoad.c_str(), "check JOB", 0, "Load dimensions out of range (2005)"},
    {"AnalyseStopsAtDataErrors", Duplicate.c_str(), "analyse JOB", 2, "Duplicate Node No (2022)"},
    {"SolutionFailure", Mechanism.c_str(), "analyse JOB", 3, "Pivot is zero (2036)"},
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
