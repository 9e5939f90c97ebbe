// A JSON model is read whole or not at all: a field the schema does not
// know, or a key given twice, is refused with its path by every command that
// reads a model file, and the schema file refuses what the reader refuses.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using test::CopyExample;
using test::Example;
using test::Examples;
using test::Outcome;
using test::Vardo;
using test::WriteText;
using Json = nlohmann::ordered_json;

struct Mutant {
    std::string text;   // the model's JSON
    std::string said;   // what the refusal says after the file's name
    // Tried on every command that reads a model, not on import alone: the
    // commands share one reader, so the two faults found in use stand for all.
    bool everyCommand = false;
};

// Text with the first from replaced by to; empty when from is not there.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos) return {};
    std::string out = text;
    out.replace(at, from.size(), to);
    return out;
}

// The misspelt or misplaced fields a hand-edited model is likely to hold,
// one in each kind of object the model has, and keys given twice.
std::vector<Mutant> MutantsOf(const Json& model)
{
    struct Field {
        std::string at, key, what;
    };
    std::vector<Field> fields = {
        {"", "nodeLoads", "a model"},          {"/units", "mass", "the units"},
        {"/header", "jobname", "the header"},
        {"/header/view", "zoom", "the view"},  {"/nodes/0", "z", "a node"},
        {"/elements/0", "ratio", "an element"}, {"/properties/0", "section", "a property"},
        {"/supports/0", "fixed", "a support"}, {"/loadCases/0", "nodeload", "a load case"},
    };
    const Json& cases = model["loadCases"];
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string at = "/loadCases/" + std::to_string(i);
        if (!cases[i]["elementLoads"].empty()) fields.push_back({at + "/elementLoads/0", "load", "an element load"});
        if (!cases[i]["nodeLoads"].empty()) fields.push_back({at + "/nodeLoads/0", "values", "a node load"});
    }
    std::vector<Mutant> mutants;
    for (const Field& f : fields) {
        Json bad = model;
        bad[Json::json_pointer(f.at)][f.key] = "";
        const std::string path = f.at.empty() ? f.key : f.at.substr(1) + "/" + f.key;
        mutants.push_back({bad.dump(), path + ": not a field of " + f.what, f.key == "nodeload"});
    }
    Json format = model, version = model;
    format["format"] = "vardo-job";
    version["version"] = 2;
    mutants.push_back({format.dump(), "format: not \"vardo-model\""});
    mutants.push_back({version.dump(), "version: not 1"});
    // A row short of its table's cells, and the end ratios left out where
    // the program has them: each program's tables have their own counts.
    Json shortRow = model;
    Json& cells = shortRow["nodes"][0]["cells"];
    cells.erase(cells.size() - 1);
    const std::string title = model["program"] == "pin3d" ? "CO_ORDS" : "CO-ORDS";   // pin3d's own title
    mutants.push_back({shortRow.dump(), title + " row 1: has " + std::to_string(cells.size()) + " cells where the table has " +
                                            std::to_string(cells.size() + 1)});
    if (!model["elements"][0]["ratios"].empty()) {
        Json noRatios = model;
        noRatios["elements"][0].erase("ratios");
        mutants.push_back({noRatios.dump(), "ELEM NODES row 1: its cells are missing"});
    }

    const std::string text = model.dump();
    const std::string program = "\"program\":" + model["program"].dump();
    const std::string other = model["program"] == "pin2d" ? "\"program\":\"rigid3d\"," : "\"program\":\"pin2d\",";
    mutants.push_back({Replaced(text, program, other + program), "program: given twice", true});
    mutants.push_back({Replaced(text, "{\"node\":1,", "{\"node\":1,\"node\":1,"), "nodes/0/node: given twice"});
    mutants.push_back({Replaced(text, "{\"case\":2,", "{\"case\":2,\"case\":2,"), "loadCases/0/case: given twice"});
    return mutants;
}

// Each file's verdict of the schema, "valid" or "invalid", a line each; a
// key given twice is invalid, as no schema sees it in the parsed value.
std::vector<std::string> SchemaVerdicts(const test::TempDirectory& dir, const std::vector<std::string>& files)
{
    const char* const script =
        "import json, sys, jsonschema\n"
        "def once(pairs):\n"
        "    keys = [k for k, _ in pairs]\n"
        "    if len(keys) != len(set(keys)): raise ValueError('a key given twice')\n"
        "    return dict(pairs)\n"
        "schema = json.load(open(sys.argv[1]))\n"
        "for name in sys.argv[2:]:\n"
        "    try:\n"
        "        jsonschema.validate(json.load(open(name), object_pairs_hook=once), schema)\n"
        "        print('valid')\n"
        "    except (ValueError, jsonschema.ValidationError):\n"
        "        print('invalid')\n";
    WriteText(dir.path / "verdicts.py", script);
    std::string command = "python3 '" + dir.File("verdicts.py") + "' '" VARDO_SOURCE_DIR "/schemas/model.schema.json'";
    for (const std::string& file : files) command += " '" + dir.File(file) + "'";
    command += " > '" + dir.File("verdicts.txt") + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<std::string> verdicts;
    std::istringstream lines(test::FileText(dir.path / "verdicts.txt"));
    for (std::string line; std::getline(lines, line);) verdicts.push_back(line);
    return verdicts;
}

class CompanionModelFields : public ::testing::TestWithParam<Example> {};

TEST_P(CompanionModelFields, TheReaderAndTheSchemaTakeTheExampleAndRefuseEachMutant)
{
    const Example& e = GetParam();
    test::TempDirectory dir;
    CopyExample(e, dir.path);
    const Outcome exported = Vardo(dir, std::string("export ") + e.job);
    ASSERT_EQ(exported.code, 0) << exported.err;
    WriteText(dir.path / "model.json", exported.out);
    ASSERT_EQ(Vardo(dir, "import model.json TAKEN").code, 0);

    const std::vector<Mutant> mutants = MutantsOf(Json::parse(exported.out));
    std::vector<std::string> files = {"model.json"};
    for (size_t m = 0; m < mutants.size(); ++m) {
        const Mutant& mutant = mutants[m];
        ASSERT_FALSE(mutant.text.empty()) << mutant.said;
        const std::string file = "mutant" + std::to_string(m) + ".json";
        files.push_back(file);
        WriteText(dir.path / file, mutant.text);
        const std::string refusal = "vardo: " + file + ": " + mutant.said + "\n";
        std::vector<std::string> commands = {"import " + file + " REFUSED"};
        if (mutant.everyCommand)
            commands.insert(commands.end(), {"check " + file, "analyse " + file, "analyse " + file + " --solver sparse",
                                             "draw " + file + " -o refused.svg", "report " + file + " -o refused.html"});
        for (const std::string& command : commands) {
            const Outcome run = Vardo(dir, command);
            EXPECT_EQ(run.code, 2) << command;
            EXPECT_EQ(run.err, refusal) << command;
        }
        EXPECT_FALSE(fs::exists(dir.path / "REFUSED.G1")) << mutant.said;
        EXPECT_FALSE(fs::exists(dir.path / "refused.svg")) << mutant.said;
        EXPECT_FALSE(fs::exists(dir.path / "refused.html")) << mutant.said;
    }

    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with jsonschema is not installed";
    const std::vector<std::string> verdicts = SchemaVerdicts(dir, files);
    ASSERT_EQ(verdicts.size(), files.size());
    EXPECT_EQ(verdicts[0], "valid");
    for (size_t m = 0; m < mutants.size(); ++m) EXPECT_EQ(verdicts[m + 1], "invalid") << mutants[m].said;
}

INSTANTIATE_TEST_SUITE_P(Examples, CompanionModelFields, ::testing::ValuesIn(Examples), test::CaseName());

}  // namespace

namespace {

// The schema describes models of any size, as the in-memory path reads
// them; only import holds a model to what a job can hold.
TEST(CompanionModelSchema, AModelPastAJobsCapacityIsValid)
{
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate spaceframe --storeys 12 --bays 10 --cases 2");
    ASSERT_EQ(generated.code, 0) << generated.err;
    WriteText(dir.path / "large.json", generated.out);
    EXPECT_EQ(Vardo(dir, "check large.json").code, 0);
    const Outcome imported = Vardo(dir, "import large.json LARGE");
    EXPECT_EQ(imported.code, 2);
    EXPECT_NE(imported.err.find("elements: 4092 rows, more than 3000 the programs can hold"), std::string::npos) << imported.err;

    if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with jsonschema is not installed";
    EXPECT_EQ(SchemaVerdicts(dir, {"large.json"}), std::vector<std::string>{"valid"});
}

}  // namespace
