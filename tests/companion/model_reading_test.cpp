// A model's text read as it streams by: the model is the same whatever
// order the text gives its fields in, and of several faults the one told is
// the first in the reading's own order, not the text's: not JSON, then a key
// given twice, then the program, then the fields and rows as the reader
// takes them; at the programs' size a fault of capacity first of two at one
// place.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/model_generator.h"
#include "job/table_record.h"

namespace {

using Json = nlohmann::ordered_json;

// A cantilever of two members with a load case of each kind of load.
const char* Cantilever = R"({"format": "vardo-model", "version": 1, "program": "rigid2d",
  "header": {"jobName": "Cantilever", "jobNumber": "C-1", "inputUnchanged": 1},
  "units": {"force": "kN", "length": "m"},
  "nodes": [{"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["2", "0"]}, {"node": 3, "cells": ["4", "0"]}],
  "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1, "ratios": ["", ""]},
               {"element": 2, "node1": 2, "node2": 3, "property": 1, "family": 2, "ratios": ["", ""]}],
  "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "9.3E-03", "1.9E-04", "", "", ""]}],
  "supports": [{"node": 1, "cells": ["D", "D", "D"]}],
  "loadCases": [{"case": 2, "nodeLoads": [{"node": 3, "cells": ["0", "-10", "0"]}]},
                {"case": 3, "elementLoads": [{"element": 2, "cells": ["1", "-5", "", "", "", "", ""]}]}]})";

// Every object's fields in the opposite order: the program comes last, a
// row's cells before its number.
Json Reversed(const Json& value)
{
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) out.push_back(Reversed(element));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    std::vector<std::pair<std::string, Json>> items;
    for (const auto& item : value.items()) items.emplace_back(item.key(), item.value());
    for (auto it = items.rbegin(); it != items.rend(); ++it) out[it->first] = Reversed(it->second);
    return out;
}

TEST(ModelReading, TheFieldsInAnyOrderReadTheSameModel)
{
    JobModel given, reversed;
    std::string refusal;
    ASSERT_TRUE(ReadModel(Cantilever, given, refusal)) << refusal;
    const std::string text = Reversed(Json::parse(Cantilever)).dump();
    ASSERT_LT(text.find("\"nodes\""), text.find("\"program\""));
    ASSERT_TRUE(ReadModel(text, reversed, refusal)) << refusal;
    EXPECT_EQ(given.Profile, reversed.Profile);
    EXPECT_EQ(given.Tables, reversed.Tables);
    EXPECT_EQ(given.NodeLoads, reversed.NodeLoads);
    EXPECT_EQ(given.ElementLoads, reversed.ElementLoads);
    EXPECT_EQ(given.LoadCaseCount, 3);
    EXPECT_EQ(reversed.LoadCaseCount, 3);
    EXPECT_EQ(reversed.Header.JobName, "Cantilever");
    EXPECT_EQ(reversed.Header.InputUnchanged, 1);
    EXPECT_EQ(given.Tables[ElementTable][1], (std::vector<std::string>{"2", "3", "1", "2", "", ""}));
    EXPECT_EQ(given.ElementLoads[3][0][2], "-5");
}

struct TwoFaults {
    const char* name;
    std::vector<std::pair<std::string, Json>> changes;   // JSON pointer, new value (null: removed)
    std::string said;
};

// Each model holds two faults (or more); the text's fields run backwards,
// so that the fault told comes after the other in the text.
TEST(ModelReading, OfSeveralFaultsTheFirstInTheReadingOrderIsTold)
{
    const std::vector<TwoFaults> cases = {
        {"the header before the nodes",
         {{"/header/jobName", 5}, {"/nodes/1/cells/0", 1.5}},
         "header.jobName: not a text"},
        {"of two unknown fields the first in byte order",
         {{"/nodes/0/zeta", 1}, {"/nodes/0/alpha", 1}, {"/nodes/0/node", 7}},
         "nodes/0/alpha: not a field of a node"},
        {"a row's number before its cells",
         {{"/elements/1/element", 5}, {"/elements/1/node1", Json::array()}},
         "ELEM NODES row 2: its \"element\" must be 2"},
        {"an unknown field of the model before the format",
         {{"/format", "vardo-job"}, {"/extra", 1}},
         "extra: not a field of a model"},
        {"the load cases before the units",
         {{"/units/force", ""}, {"/loadCases/1/elementLoads/0/cells", Json::array({"1"})}},
         "ELEM LOADS of load case 3 row 1: has 1 cells where the table has 7"},
        {"an element's cells in order",
         {{"/elements/0/family", "A"}, {"/elements/0/node2", Json::object()}},
         "ELEM NODES row 1 cell 2 (Node 2): neither an integer nor a text"},
        {"a missing list of cells",
         {{"/supports/0/cells", nullptr}, {"/loadCases/0/case", 3}},
         "BOUN CONDS row 1: its cells are missing"},
    };
    for (const TwoFaults& c : cases) {
        Json model = Json::parse(Cantilever);
        for (const auto& [at, value] : c.changes) {
            const Json::json_pointer pointer(at);
            if (value.is_null()) model[pointer.parent_pointer()].erase(pointer.back());
            else model[pointer] = value;
        }
        JobModel read;
        std::string refusal;
        EXPECT_FALSE(ReadModel(Reversed(model).dump(), read, refusal, true)) << c.name;
        EXPECT_EQ(refusal, c.said) << c.name;
    }
}

// The text's own faults come before any of the model's, wherever they are.
TEST(ModelReading, NotJsonThenAKeyGivenTwiceThenTheProgram)
{
    Json model = Json::parse(Cantilever);
    model["nodes"][0]["cells"][0] = 1.5;
    model["program"] = "frame";
    const std::string faulty = model.dump();
    const std::string twice = faulty.substr(0, faulty.size() - 1) + ",\"units\":{}}";
    const struct {
        std::string text, said;
    } cases[] = {
        {faulty, "program: not one of rigid3d, grid2d, rigid2d, pin3d, pin2d"},
        {twice, "units: given twice"},
        {twice.substr(0, twice.size() - 1), "not JSON"},
        {"[]", "program: not one of rigid3d, grid2d, rigid2d, pin3d, pin2d"},
        {"", "not JSON"},
    };
    for (const auto& c : cases) {
        JobModel read;
        std::string refusal;
        EXPECT_FALSE(ReadModel(c.text, read, refusal, true)) << c.said;
        EXPECT_EQ(refusal, c.said);
    }
}

// Text with the first from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Text with every line but the first indented by two blanks more, so
// that the indents no longer tell the depths.
std::string IndentedTwoMore(const std::string& text)
{
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return out;
}

// A large text's rows are read in runs on threads, cut here after every
// row, and the model is the one its reading whole gives, its faults of
// capacity told the same; any other fault, in a run or around them, and a
// text whose tables a scan of its brackets cannot be sure of, are read
// whole, so that what is told stays the same.
TEST(ModelReading, TheRowsReadInRunsOnThreadsAreTheModelReadWhole)
{
    Json model = GenerateModel({GeneratedKind::SpaceFrame, 2, 2, 3});
    model["properties"][0]["shearAreas"] = {{"y", 0.004}, {"z", 0.003}};
    model["elements"][5]["family"] = 40000;   // past the programs' 16 bits, in a run
    const std::string text = model.dump(1);
    const struct {
        const char* name;
        std::string text;
        bool inRuns;
    } cases[] = {
        {"as generated", text, true},
        {"on one line", model.dump(), true},
        {"its fields backwards", Reversed(model).dump(1), true},
        {"every line indented two more", IndentedTwoMore(text), true},
        {"a cell refused in a row of a run", Replaced(text, "\"3.5\"", "\"C\""), false},
        {"a key given twice in a row", Replaced(text, "\"element\": 3,", "\"element\": 3, \"element\": 3,"), false},
        {"a row not closed", Replaced(text, "\"node\": 4,", "\"node\": 4, {"), false},
        {"a list's last row followed by a comma", Replaced(text, "]\n  }\n ],\n \"elements\"", "]\n  },\n ],\n \"elements\""), false},
        {"a row that is no object", Replaced(text, "\"nodes\": [", "\"nodes\": [7,"), false},
        {"a line end inside a text", Replaced(text, "\"3.5\"", "\"3.\n5\""), false},
        {"a table's key with an escape", Replaced(text, "\"supports\"", "\"s\\u0075pports\""), false},
        {"a table's key on the line before its rows", Replaced(text, "\"elements\": [", "\"elements\":\n["), true},
        {"a table given twice", Replaced(text, "\"supports\": [", "\"supports\": [], \"supports\": ["), false},
    };
    // The shear areas are the first property's alone.
    JobModel generated;
    std::string said;
    ASSERT_TRUE(ReadModel(text, generated, said, true)) << said;
    EXPECT_TRUE(generated.Shear[0].Given());
    EXPECT_FALSE(generated.Shear[1].Given());

    ReadingSplit everyRow{0, 1, 4};
    size_t runs = 0;
    everyRow.Runs = &runs;
    const ReadingSplit whole{0, 1, 1};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.text != text || &c == &cases[0]) << c.name;
        for (const bool anySize : {true, false}) {
            JobModel inRuns, read;
            std::string refusal, past, wholeRefusal, wholePast;
            const bool taken = ReadModel(c.text, inRuns, refusal, anySize, &past, everyRow);
            EXPECT_EQ(runs > 1, c.inRuns) << c.name;
            EXPECT_EQ(ReadModel(c.text, read, wholeRefusal, anySize, &wholePast, whole), taken) << c.name;
            EXPECT_EQ(refusal, wholeRefusal) << c.name;
            EXPECT_EQ(past, wholePast) << c.name;
            EXPECT_EQ(inRuns.Profile, read.Profile) << c.name;
            EXPECT_EQ(inRuns.Header.JobName, read.Header.JobName) << c.name;
            EXPECT_EQ(inRuns.Tables, read.Tables) << c.name;
            EXPECT_EQ(inRuns.ElementLoads, read.ElementLoads) << c.name;
            EXPECT_EQ(inRuns.NodeLoads, read.NodeLoads) << c.name;
            EXPECT_EQ(inRuns.LoadCaseCount, read.LoadCaseCount) << c.name;
            ASSERT_EQ(inRuns.Shear.size(), read.Shear.size()) << c.name;
            for (size_t p = 0; p < read.Shear.size(); ++p)
                EXPECT_TRUE(inRuns.Shear[p].Y == read.Shear[p].Y && inRuns.Shear[p].Z == read.Shear[p].Z) << c.name;
        }
    }
}

// A number past the programs' 16 bits is a fault of capacity: a read at
// any size takes it, and tells what the programs' size would refuse.
TEST(ModelReading, AFaultOfCapacityAtTheProgramsSizeAlone)
{
    const std::string capacity = "ELEM NODES row 2 cell 4 (Fam No): beyond the 16-bit integers";
    const struct {
        const char* name;
        std::vector<std::pair<std::string, Json>> changes;
        std::string anySize, programsSize;
    } cases[] = {
        {"read at any size", {{"/elements/1/family", 40000}}, "", capacity},
        {"an earlier fault first", {{"/elements/1/family", 40000}, {"/elements/0/ratios/0", "C"}},
         "ELEM NODES row 1 cell 5 (sr1): the table editor does not take \"C\": a command letter ends the edit",
         "ELEM NODES row 1 cell 5 (sr1): the table editor does not take \"C\": a command letter ends the edit"},
        {"a later fault after it", {{"/elements/1/family", 40000}, {"/supports/0/cells/0", 1.5}},
         "BOUN CONDS row 1 cell 2 (δx): neither an integer nor a text", capacity},
        {"past 64 bits", {{"/elements/1/family", 18446744073709551615ULL}},
         "ELEM NODES row 2 cell 4 (Fam No): beyond the 32-bit integers", capacity},
    };
    for (const auto& c : cases) {
        Json model = Json::parse(Cantilever);
        for (const auto& [at, value] : c.changes) model[Json::json_pointer(at)] = value;
        const std::string text = model.dump();
        JobModel read;
        std::string refusal, programs;
        EXPECT_EQ(ReadModel(text, read, refusal, true, &programs), c.anySize.empty()) << c.name;
        EXPECT_EQ(refusal, c.anySize) << c.name;
        EXPECT_EQ(programs, c.programsSize) << c.name;
        EXPECT_FALSE(ReadModel(text, read, refusal)) << c.name;
        EXPECT_EQ(refusal, c.programsSize) << c.name;
    }
    JobModel read;
    std::string refusal, programs = "unchanged";
    Json model = Json::parse(Cantilever);
    model["elements"][1]["family"] = 40000;
    ASSERT_TRUE(ReadModel(model.dump(), read, refusal, true));
    EXPECT_EQ(read.Tables[ElementTable][1][3], "40000");
    ASSERT_TRUE(ReadModel(Cantilever, read, refusal, true, &programs));
    EXPECT_EQ(programs, "");
}

}  // namespace
