// Each layer includes only the layers below it: the engine and the job data
// reach no screen, menu, editor, drawing or device, the devices no screen,
// and the ground floor nothing above itself. Read from the sources, so that a new include that
// breaks it fails here with the file that has it.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/named_cases.h"

namespace {

namespace fs = std::filesystem;
using test::PrintTo;

struct LayerCase {
    const char* name;   // the folder under src/
    std::set<std::string> below;   // the folders its files may include, itself among them
};

const std::set<std::string> Engine{"platform", "common", "profiles", "job", "check", "analysis", "combine", "listing"};

std::set<std::string> CompanionOver(std::set<std::string> own)
{
    own.insert(Engine.begin(), Engine.end());
    own.insert("host");
    return own;
}

class LayerIncludes : public ::testing::TestWithParam<LayerCase> {};

// The project headers a source includes, as "folder/name.h".
std::vector<std::string> ProjectIncludes(const fs::path& file)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) found.push_back(m[1]);
    return found;
}

// The folder a header lives in: its first folder, and under the companion
// its folder of concern there as well, since those are layered among
// themselves.
std::string IncludedFolder(const std::string& header)
{
    const std::size_t first = header.find('/');
    if (header.compare(0, first, "companion") != 0) return header.substr(0, first);
    const std::size_t second = header.find('/', first + 1);
    return second == std::string::npos ? header.substr(0, first) : header.substr(0, second);
}

TEST_P(LayerIncludes, OnlyFromBelow)
{
    const LayerCase& layer = GetParam();
    const fs::path folder = fs::path(VARDO_SOURCE_DIR) / "src" / layer.name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    bool any = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        any = true;
        for (const std::string& header : ProjectIncludes(entry.path())) {
            const std::string from = IncludedFolder(header);
            EXPECT_TRUE(layer.below.count(from) == 1 && header.find('/') != std::string::npos)
                << entry.path().lexically_relative(VARDO_SOURCE_DIR).string() << " includes " << header;
        }
    }
    EXPECT_TRUE(any) << "no sources in " << folder;
}

// Devices sit below the screens: one that must report does so through the
// interface, as the engine does.
const LayerCase Layers[] = {
    {"profiles", {"profiles", "common"}},
    {"common", {"common", "platform"}},
    {"job", {"common", "profiles", "job", "platform"}},
    {"check", Engine},
    {"analysis", Engine},
    {"combine", Engine},
    {"listing", Engine},
    {"devices", {"devices", "common", "profiles", "platform"}},
    // The companion stands on the engine and its own host, never a screen;
    // its folders of concern each on those before it.
    {"companion/model", CompanionOver({"companion/model"})},
    {"companion/solve", CompanionOver({"companion/model", "companion/solve"})},
    {"companion/results", CompanionOver({"companion/model", "companion/solve", "companion/results"})},
    {"companion/draw", CompanionOver({"companion/model", "companion/solve", "companion/results", "companion/draw"})},
    {"companion/report",
     CompanionOver({"companion/model", "companion/solve", "companion/results", "companion/draw", "companion/report"})},
    {"companion/commands", CompanionOver({"companion/model", "companion/solve", "companion/results", "companion/draw",
                                          "companion/report", "companion/commands"})},
};

INSTANTIATE_TEST_SUITE_P(Layers, LayerIncludes, ::testing::ValuesIn(Layers), test::CaseName());

}  // namespace
