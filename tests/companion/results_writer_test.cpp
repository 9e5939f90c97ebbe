// The results schema's one writer: every example's results as the stored
// JSON holds them to the byte, the same numbers in CSV and in HDF5 (read
// back by h5py), numbers that read back to the same double, and -o that
// leaves a whole file or the old one.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/results/results_number.h"
#include "support/companion_run.h"
#include "support/named_cases.h"

namespace {

using test::Examples;
using test::FileText;
using test::Outcome;
using test::Vardo;
using test::WriteText;
namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Number(double x)
{
    char text[ResultNumberSize];
    return {text, ResultNumber(text, x)};
}

TEST(ResultNumber, LaidOutAsTheResultsJsonAlwaysWas)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},       {-0.0, "-0.0"},   {1.0, "1.0"},       {-12.5, "-12.5"},
        {1e-05, "1e-05"},   {0.0001, "0.0001"}, {0.1, "0.1"},       {123456789012345.0, "123456789012345.0"},
        {1e15, "1e+15"},    {2.5e16, "2.5e+16"}, {-3.25e-300, "-3.25e-300"}, {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {8.935262500017416, "8.935262500017416"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(Number(x), text) << x;
    EXPECT_EQ(Number(std::numeric_limits<double>::quiet_NaN()), "null");
}

// Every number reads back to itself, never longer than the JSON library's
// own text of it (whose digits are not always the shortest): where as
// long, the same text or other digits as close.
TEST(ResultNumber, ReadsBackToTheSameDoubleAndIsNeverLongerThanTheJsonLibrarys)
{
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 200000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = Number(x);
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, x) << text;
        const std::string library = Json(x).dump();
        ASSERT_LE(text.size(), library.size()) << text << " " << library;
        if (text.size() == library.size() && text != library) {
            ASSERT_EQ(Json::parse(library).get<double>(), x) << library;
            ASSERT_EQ(text.find('e') == std::string::npos, library.find('e') == std::string::npos) << text << " " << library;
        }
    }
}

// The example's job with its results, copied.
void CopyExampleWithResults(const test::Example& e, const fs::path& to)
{
    for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples" / e.program))
        if (entry.path().filename().string().rfind(std::string(e.job) + ".", 0) == 0) fs::copy_file(entry.path(), to / entry.path().filename());
}

std::string Expected(const test::Example& e)
{
    return FileText(fs::path(VARDO_SOURCE_DIR) / "tests/companion/expected" / (std::string(e.job) + ".results.json"));
}

// Debian's own Python, where python3-h5py installs, whatever python3 the
// path finds first.
constexpr const char* DebianPython = "/usr/bin/python3";

bool HaveH5py() { return std::system((std::string(DebianPython) + " -c 'import h5py' >/dev/null 2>&1").c_str()) == 0; }

// The stored files are the results of the examples' results files as the
// results were written before their writer was one: rewrite them with
// `vardo results JOB --format json` only when the examples' results change.
class ResultsWriterExamples : public ::testing::TestWithParam<test::Example> {};

TEST_P(ResultsWriterExamples, JsonIsTheStoredFileToTheByte)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExampleWithResults(e, dir.path);
    const Outcome run = Vardo(dir, std::string("results ") + e.job + " --format json");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, Expected(e));
    const Outcome toFile = Vardo(dir, std::string("results ") + e.job + " --format json -o results.json");
    ASSERT_EQ(toFile.code, 0) << toFile.err;
    EXPECT_EQ(FileText(dir.path / "results.json"), Expected(e));
}

TEST_P(ResultsWriterExamples, CsvHoldsTheStoredNumbers)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExampleWithResults(e, dir.path);
    const Json expected = Json::parse(Expected(e));
    const std::pair<const char*, const char*> tables[] = {
        {"displacements", "displacements"}, {"forces", "endForces"}, {"reactions", "reactions"}};
    for (const auto& [option, key] : tables) {
        const Outcome run = Vardo(dir, std::string("results ") + e.job + " --format csv --table " + option);
        ASSERT_EQ(run.code, 0) << run.err;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        std::vector<std::string> columns;
        for (std::istringstream header(line); std::getline(header, line, ',');) columns.push_back(line);
        size_t rows = 0;
        for (const Json& set : expected["results"])
            for (const Json& row : set[key]) {
                ASSERT_TRUE(std::getline(lines, line)) << option;
                std::istringstream cells(line);
                std::string cell;
                std::getline(cells, cell, ',');
                EXPECT_EQ(cell, set["case"].get<std::string>());
                for (size_t c = 1; c < columns.size(); ++c) {
                    std::getline(cells, cell, ',');
                    EXPECT_EQ(std::stod(cell), row[columns[c]].get<double>()) << option << " " << columns[c] << " " << line;
                }
                ++rows;
            }
        EXPECT_FALSE(std::getline(lines, line)) << option << ": more rows than the JSON's " << rows;
    }
}

// h5py reads every dataset back to the stored JSON's numbers exactly, the
// case's text an attribute of its group and of each dataset.
TEST_P(ResultsWriterExamples, Hdf5ReadsBackWithH5pyToTheStoredNumbers)
{
    if (!HaveH5py()) GTEST_SKIP() << DebianPython << " with h5py (python3-h5py) is not installed";
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    CopyExampleWithResults(e, dir.path);
    const Outcome run = Vardo(dir, std::string("results ") + e.job + " --format hdf5 -o results.h5");
    ASSERT_EQ(run.code, 0) << run.err;
    WriteText(dir.path / "compare.py", R"(import json, sys, h5py
expected = json.load(open(sys.argv[1]))
f = h5py.File(sys.argv[2], "r")
for key in ("format", "program", "jobName", "jobNumber", "selfWeight"):
    assert f.attrs[key] == expected[key], key
assert f.attrs["version"] == 1
assert len(f["results"]) == len(expected["results"])
for s, entry in enumerate(expected["results"], 1):
    group = f["results/%d" % s]
    assert group.attrs["case"] == entry["case"]
    for table in ("displacements", "endForces", "reactions"):
        data = group[table][()]
        assert group[table].attrs["case"] == entry["case"]
        assert len(data) == len(entry[table]), table
        for record, row in zip(data, entry[table]):
            assert list(data.dtype.names) == list(row.keys()), (data.dtype.names, row.keys())
            for name in data.dtype.names:
                assert record[name] == row[name], (s, table, name, record[name], row[name])
print("same")
)");
    const std::string compare = std::string(DebianPython) + " '" + dir.File("compare.py") + "' '" VARDO_SOURCE_DIR "/tests/companion/expected/" +
                                e.job + ".results.json' '" + dir.File("results.h5") + "' > '" + dir.File("compared.txt") +
                                "' 2>&1";
    EXPECT_EQ(std::system(compare.c_str()), 0) << FileText(dir.path / "compared.txt");
    EXPECT_EQ(FileText(dir.path / "compared.txt"), "same\n");
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultsWriterExamples, ::testing::ValuesIn(Examples), test::CaseName());

// A model in memory goes through the same writer: the sparse solution of an
// example written as JSON lays its numbers out as the job's results do, and
// every stage has its line of figures.
TEST(ResultsWriterModels, TheSparsePathWritesTheSameSchemaWithEveryStageInTheFigures)
{
    test::TempDirectory dir;
    const test::Example& portal = Examples[2];
    CopyExampleWithResults(portal, dir.path);
    const Outcome exported = Vardo(dir, "export PORTAL");
    ASSERT_EQ(exported.code, 0) << exported.err;
    WriteText(dir.path / "portal.json", exported.out);
    const Outcome sparse = Vardo(dir, "analyse portal.json --solver sparse -o sparse.json");
    ASSERT_EQ(sparse.code, 0) << sparse.err;
    for (const char* stage : {"reading", "data check", "assembly", "ordering", "factorisation", "solution", "end forces",
                              "writing"})
        EXPECT_NE(sparse.err.find("\n  " + std::string(stage) + " "), std::string::npos) << stage << "\n" << sparse.err;
    const Json frontal = Json::parse(Expected(portal)), mine = Json::parse(FileText(dir.path / "sparse.json"));
    ASSERT_EQ(mine["results"].size(), frontal["results"].size());
    // The layout of every line but the numbers' is the job's.
    const std::string text = FileText(dir.path / "sparse.json");
    EXPECT_NE(text.find("\n    {\n      \"case\": \"1\",\n      \"displacements\": [\n        {\n          \"node\": 1,\n"),
              std::string::npos)
        << text.substr(0, 400);
}

// The rule the weight was taken by is a file attribute, as it heads the JSON.
TEST(ResultsWriterModels, Hdf5SaysTheSelfWeightRuleOfTheAnalysis)
{
    if (!HaveH5py()) GTEST_SKIP() << DebianPython << " with h5py (python3-h5py) is not installed";
    test::TempDirectory dir;
    CopyExampleWithResults(Examples[2], dir.path);
    const Outcome run = Vardo(dir, "analyse PORTAL --self-weight members --format hdf5 -o members.h5");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string read = std::string(DebianPython) + " -c 'import sys, h5py; print(h5py.File(sys.argv[1], \"r\").attrs[\"selfWeight\"])' '" +
                             dir.File("members.h5") + "' > '" + dir.File("rule.txt") + "' 2>&1";
    EXPECT_EQ(std::system(read.c_str()), 0) << FileText(dir.path / "rule.txt");
    EXPECT_EQ(FileText(dir.path / "rule.txt"), "members\n");
}

TEST(ResultsWriterModels, Hdf5WithoutAFileAndAFileThatCannotBeMadeAreRefused)
{
    test::TempDirectory dir;
    CopyExampleWithResults(Examples[2], dir.path);
    const Outcome noFile = Vardo(dir, "results PORTAL --format hdf5");
    EXPECT_EQ(noFile.code, 1);
    EXPECT_NE(noFile.err.find("HDF5 results need a file"), std::string::npos) << noFile.err;
    for (const char* format : {"json", "hdf5"}) {
        const Outcome nowhere = Vardo(dir, std::string("results PORTAL --format ") + format + " -o missing/results.out");
        EXPECT_EQ(nowhere.code, 4) << format;
        EXPECT_NE(nowhere.err.find("missing/results.out: cannot be written"), std::string::npos) << nowhere.err;
    }
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
}

// vardo analyse -o killed at moments through its run: the file that was
// there stays whole, or the new one is whole.
TEST(ResultsWriterModels, AKilledRunLeavesTheOldFileOrTheNewOneWhole)
{
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate spaceframe --storeys 21 --bays 5 --cases 10 > frame.json");
    ASSERT_EQ(generated.code, 0);
    WriteText(dir.path / "frame.json", generated.out);
    const std::string old = "{\"old\": true}\n";
    for (const int milliseconds : {50, 150, 250, 400}) {
        WriteText(dir.path / "results.json", old);
        const pid_t child = fork();
        if (child == 0) {
            const int none = open("/dev/null", O_WRONLY);
            dup2(none, STDOUT_FILENO);
            dup2(none, STDERR_FILENO);
            if (chdir(dir.path.c_str()) != 0) _exit(127);
            execl(VARDO_COMPANION, VARDO_COMPANION, "analyse", "frame.json", "-o", "results.json", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string text = FileText(dir.path / "results.json");
        if (text != old) {
            const Json written = Json::parse(text, nullptr, false);
            ASSERT_FALSE(written.is_discarded()) << "part of a file at " << milliseconds << " ms";
            EXPECT_EQ(written["results"].size(), 10u);
        }
    }
}

}  // namespace
